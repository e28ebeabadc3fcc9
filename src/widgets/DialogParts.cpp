// SPDX-License-Identifier: GPL-3.0-or-later
// DialogParts: the OK/Cancel band, its layouts, and what a dialog sets when it opens.
#include "DialogParts.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace DialogParts {

namespace {
// Minimum width of every band button, so OK, Cancel and Close line up.
constexpr int ButtonWidth = 90;
} // namespace

ButtonBand buttonBand(QDialog* dialog, int sideMargin, int height) {
    return buttonBand(dialog, sideMargin, sideMargin, height);
}

ButtonBand buttonBand(QDialog* dialog, int leftMargin, int rightMargin, int height) {
    ButtonBand b;
    // The dialog owns the band through its parent; the caller places it in a layout.
    b.band = new QWidget(dialog);
    b.band->setFixedHeight(height);
    b.bevel = new QFrame(b.band);
    b.bevel->setObjectName(QStringLiteral("Bevel1"));
    b.bevel->setFrameShape(QFrame::HLine);
    b.bevel->setFrameShadow(QFrame::Sunken);
    b.ok = new QPushButton(QStringLiteral("&Ok"), b.band);
    b.ok->setObjectName(QStringLiteral("ButtonOk"));
    b.cancel = new QPushButton(QStringLiteral("A&nnuler"), b.band);
    b.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {b.ok, b.cancel})
        button->setMinimumWidth(ButtonWidth);
    QObject::connect(b.ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(b.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    // addToBandStart() looks this layout up by its object name.
    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("BandButtons"));
    buttons->setContentsMargins(leftMargin, 0, rightMargin, 0);
    // The stretch before the buttons pushes OK and Cancel to the right.
    buttons->addStretch(1);
    buttons->addWidget(b.ok);
    buttons->addWidget(b.cancel);
    auto* layout = new QVBoxLayout(b.band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(b.bevel);
    // The stretches above and below centre the buttons vertically in the fixed-height band under
    // the bevel.
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return b;
}

void addToBandStart(const ButtonBand& band, QWidget* button) {
    // Index 0 places the button before the stretch, at the band's left edge. A band without a
    // layout of this name gets nothing added.
    if (auto* buttons = band.band->findChild<QHBoxLayout*>(QStringLiteral("BandButtons")))
        buttons->insertWidget(0, button);
}

QWidget* closeBand(QDialog* dialog, int result, Qt::Alignment alignment, int sideMargin) {
    auto* band = new QWidget(dialog);
    band->setFixedHeight(BandHeight);
    auto* bevel = new QFrame(band);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* close = new QPushButton(QStringLiteral("&Fermer"), band);
    close->setObjectName(QStringLiteral("ButtonClose"));
    close->setMinimumWidth(ButtonWidth);
    // Not auto-default, so Enter in a field does not close the dialog through this button.
    close->setAutoDefault(false);
    // done() closes the dialog with the caller's result code. Using the dialog as context ends the
    // connection when the dialog is destroyed.
    QObject::connect(close, &QPushButton::clicked, dialog, [dialog, result] { dialog->done(result); });
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(sideMargin, 0, sideMargin, 0);
    buttons->addWidget(close, 0, alignment);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bevel);
    layout->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    return band;
}

QVBoxLayout* stackAboveBand(QDialog* dialog, QLayout* fields, QWidget* band) {
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The fields get all the extra height; the band keeps its fixed height.
    layout->addLayout(fields, 1);
    layout->addWidget(band);
    return layout;
}

void chainTabs(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    // Links each widget to the next in the given order; a list of fewer than two widgets sets no
    // order.
    for (QWidget* next : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void setDefaultButtons(QPushButton* ok, QPushButton* cancel) {
    // Enter presses OK. Cancel is not auto-default, so it does not take over Enter when it has the
    // focus.
    ok->setAutoDefault(true);
    ok->setDefault(true);
    cancel->setAutoDefault(false);
}

ButtonBand layOutFormAndBand(QDialog* dialog, QFormLayout* form) {
    // The 16-pixel side margins match the band's button margins, so the fields and the buttons
    // share the same edges.
    form->setContentsMargins(16, 12, 16, 12);
    const ButtonBand band = buttonBand(dialog, 16);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(form, 1);
    layout->addWidget(band.band);
    // Done last, once both buttons exist in the band.
    setDefaultButtons(band.ok, band.cancel);
    return band;
}

void showTextBeginnings(QWidget* dialog) {
    // Cursor at 0 makes a long text show its beginning instead of its end.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        edit->setCursorPosition(0);
}

int widthForTitle(const QString& title) {
    // A fixed allowance added to the width of the title, measured in the application's font in
    // bold.
    constexpr int TitleBarExtras = 160;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    return QFontMetrics(titleFont).horizontalAdvance(title) + TitleBarExtras;
}

} // namespace DialogParts
