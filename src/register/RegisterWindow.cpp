// SPDX-License-Identifier: GPL-3.0-or-later
// The "Carnet de tir" window: its tabs, the print command and the refresh after each write.
#include "RegisterWindow.h"

#include "ControlledSessionsPrint.h"
#include "FirstApplicationPanel.h"
#include "RegisterChecks.h"
#include "RenewalPanel.h"
#include "RulesPanel.h"
#include "ShooterPanel.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "register/PrintPeriodDialog.h"
#include "register/RegisterText.h"
#include "widgets/Controls.h"
#include "widgets/Icons.h"
#include "widgets/Seam.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace Text = RegisterText;

// Builds the panels before the tabs, so refresh can reach all of them. It ends with one refresh,
// so each tab shows the logbook as it stands when the window opens.
RegisterWindow::RegisterWindow(Logbook& logbook, const WeaponsModel& weapons, const QString& configFile,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), logbook_(logbook) {
    setObjectName(QStringLiteral("FormCarnet"));
    // The window deletes itself on close, Escape included, so whoever opens it must not keep its
    // pointer past the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text::Caption);
    setWindowIcon(Icons::get("carnet-de-tir"));

    firstApplication_ = new FirstApplicationPanel(logbook_, this);
    renewal_ = new RenewalPanel(logbook_, this);
    shooter_ = new ShooterPanel(logbook_, weapons, this);
    rules_ = new RulesPanel(configFile, this);
    // A change of rules re-runs the checks at once, with no write to the logbook.
    connect(rules_, &RulesPanel::rulesChanged, this, [this] { refresh(); });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabsCarnet"));
    tabs_->addTab(buildSessionsTab(), Text::SessionsTab);
    tabs_->addTab(firstApplication_, Text::FirstApplicationTab);
    tabs_->addTab(renewal_, Text::RenewalTab);
    tabs_->addTab(shooter_, Text::ShooterTab);
    tabs_->addTab(rules_, Text::RulesTab);

    printButton_ =
        Controls::button(this, "ButtonImprimerReleve", Text::Print, this, &RegisterWindow::printRecord);
    closeButton_ = Controls::button(this, "ButtonFermerCarnet", Text::Close, this, &QWidget::close);
    // Escape closes the window, as it closes the program's dialogs.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* disclaimer = new QLabel(Text::Disclaimer, this);
    disclaimer->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(printButton_);
    buttons->addWidget(disclaimer, 1);
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(980, 640);

    connect(&logbook_, &Logbook::written, this, &RegisterWindow::scheduleRefresh);
    // The shooter's own fields are loaded once, here. Refresh reloads only the authorisations.
    shooter_->loadShooter();
    refresh();
}

QWidget* RegisterWindow::buildSessionsTab() {
    auto* tab = new QWidget(this);
    sessionsView_ = new QTableView(tab);
    sessionsView_->setObjectName(QStringLiteral("GridSeancesControlees"));
    sessionsView_->setModel(&sessions_);
    sessionsView_->setSelectionBehavior(QAbstractItemView::SelectRows);
    sessionsView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sessionsView_->verticalHeader()->hide();
    sessionsView_->setWordWrap(false);
    sessionsView_->horizontalHeader()->setSectionResizeMode(ControlledSessionsModel::Weapon,
                                                            QHeaderView::Stretch);
    sessionsCount_ = new QLabel(tab);
    sessionsCount_->setObjectName(QStringLiteral("LabelNombreSeances"));
    auto* hint = new QLabel(Text::SessionsHint, tab);
    hint->setWordWrap(true);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(sessionsView_, 1);
    layout->addWidget(sessionsCount_);
    layout->addWidget(hint);
    return tab;
}

// Several writes in one turn of the event loop give a single refresh: the flag stays set until the
// queued call runs and clears it. The logbook is tested again at that point, since it may close
// between the write and the call.
void RegisterWindow::scheduleRefresh() {
    if (refreshScheduled_)
        return;
    refreshScheduled_ = true;
    // Queued: the command that wrote may still be refreshing its own views.
    QTimer::singleShot(0, this, [this] {
        refreshScheduled_ = false;
        if (logbook_.isOpen())
            refresh();
    });
}

// Re-reads the controlled sessions and re-runs both checks with the rules held now. After the
// columns are sized to their contents, the stretch is set again so the weapon column takes the
// width left.
void RegisterWindow::refresh() {
    sessions_.setRows(ControlledSessions::read(logbook_.query()));
    sessionsView_->resizeColumnsToContents();
    sessionsView_->horizontalHeader()->setSectionResizeMode(ControlledSessionsModel::Weapon,
                                                            QHeaderView::Stretch);
    sessionsCount_->setText(Text::controlledSessions(sessions_.rowCount()));
    firstApplication_->refresh(rules_->rules());
    renewal_->refresh(rules_->rules());
    shooter_->loadAuthorisations();
}

// The proposed period is the window of an application made today. With twelve months, it runs from
// the day after the same date a year earlier through today.
void RegisterWindow::printRecord() {
    const QDate today = Clock::today();
    const RegisterRules rules = rules_->rules();
    QDate from;
    QDate to;
    {
        PrintPeriodDialog period(RegisterChecks::windowStart(today, rules.windowMonths), today, this);
        if (!period.confirmEntry())
            return;
        from = period.from();
        to = period.to();
    }
    const Seam::FileRequest request{Text::PrintTitle, Config::exportFolder(logbook_.path()), Text::PdfFilter,
                                    QStringLiteral("pdf"), Text::PdfName};
    const QString path = seam().saveFileName(this, request);
    // An empty path means the save was cancelled, and nothing is read.
    if (path.isEmpty())
        return;
    // The sessions are read only once a path is chosen, with the rules and today taken when the
    // command began.
    const ControlledSessionsPrint record =
        ControlledSessionsPrint::load(logbook_.query(), from, to, today, rules);
    QString error;
    if (!record.writePdf(path, &error)) {
        prompt().error(Text::PrintFailed.arg(error));
        return;
    }
    // A file that cannot be opened only warns, since the record is already saved.
    if (!seam().openUrl(QUrl::fromLocalFile(path)))
        prompt().warning(Text::PrintNotOpened.arg(QDir::toNativeSeparators(path)));
}
