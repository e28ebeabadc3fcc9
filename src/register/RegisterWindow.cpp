// The "Carnet de tir" window: its tabs, the print command and the refresh when the logbook
// changes.
#include "RegisterWindow.h"

#include "data/Logbook.h"
#include "register/RegisterText.h"
#include "widgets/Icons.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

RegisterWindow::RegisterWindow(Logbook& logbook, QWidget* parent)
    : QWidget(parent, Qt::Window), logbook_(logbook) {
    setObjectName(QStringLiteral("FormCarnet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(RegisterText::Caption);
    setWindowIcon(Icons::get("carnet-de-tir"));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabsCarnet"));
    printButton_ = new QPushButton(RegisterText::Print, this);
    printButton_->setObjectName(QStringLiteral("ButtonImprimerReleve"));
    connect(printButton_, &QPushButton::clicked, this, &RegisterWindow::printRecord);
    closeButton_ = new QPushButton(RegisterText::Close, this);
    closeButton_->setObjectName(QStringLiteral("ButtonFermerCarnet"));
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(980, 640);
    refresh();
}

void RegisterWindow::refresh() {}

void RegisterWindow::printRecord() {}
