// SPDX-License-Identifier: GPL-3.0-or-later
// The views of the main window and their refresh: the current rows of the two grids, the
// sessions of the selected weapon, the details of a session, the weapon's title, the maintenance
// alerts, the search by date, and the column widths.
#include "MainWindow.h"

#include "data/Colors.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "register/ControlledSession.h"
#include "register/ReminderStrip.h"
#include "register/Reminders.h"
#include "scores/SessionTargets.h"
#include "shell/MainWindowText.h"
#include "stock/StockRule.h"
#include "stock/StockTable.h"

#include <QComboBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace Text = MainWindowText;

int MainWindow::currentWeaponRow() const {
    const QModelIndex current = weaponsView_->currentIndex();
    return current.isValid() ? WeaponsModel::gridRow(current.row()) : 0;
}

int MainWindow::currentSessionRow() const {
    const QModelIndex current = sessionsView_->currentIndex();
    return current.isValid() ? SessionsModel::gridRow(current.row()) : 0;
}

namespace {
void setCurrentRow(QTableView* view, int modelRow) {
    if (modelRow < 0 || modelRow >= view->model()->rowCount()) {
        view->selectionModel()->clear();
        return;
    }
    const QModelIndex index = view->model()->index(modelRow, 0);
    view->selectionModel()->setCurrentIndex(index,
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(index);
}
} // namespace

void MainWindow::setCurrentWeaponRow(int gridRow) {
    settingRow_ = true;
    setCurrentRow(weaponsView_, WeaponsModel::modelRow(gridRow));
    settingRow_ = false;
}

void MainWindow::setCurrentSessionRow(int gridRow) {
    settingRow_ = true;
    setCurrentRow(sessionsView_, SessionsModel::modelRow(gridRow));
    settingRow_ = false;
}

void MainWindow::showSessionsOfCurrentWeapon() {
    if (!settings_.logbookOpen)
        return;
    const int row = currentWeaponRow();
    const WeaponRef* weapon = views_.weapons().carrier(WeaponsModel::modelRow(row));
    if (weapon && weapon->id > 0) {
        const WeaponRef carrier = *weapon; // the loaders below do not touch the weapons list, but be safe
        views_.setWeaponTitle(views_.weapons().rows()[size_t(WeaponsModel::modelRow(row))].name,
                              carrier.color);
        views_.loadSessions(carrier.id, periodCombo_->currentIndex(), settings_.sessionsAscending,
                            Clock::today());
        views_.sessions().setControllers(
            ControlledSessions::controllersOfWeapon(logbook_.query(), carrier.id));
        // The first session becomes current, so its details show at once.
        setCurrentSessionRow(views_.sessions().rowCount() > 0 ? 1 : 0);
        views_.computeViewStatistics();
        views_.loadMaintenance(carrier.id, carrier.copperThreshold, carrier.carbonThreshold,
                               carrier.moderatorThreshold);
        showCurrentSessionDetails();
    }
    sessionCountLabel_->setText(Text::SessionCount.arg(views_.sessions().rowCount()));
    Q_EMIT sessionsViewShown(weapon && weapon->id > 0 ? weapon->id : 0, periodCombo_->currentIndex());
}

void MainWindow::clearSessionDetails() {
    opticEdit_->clear();
    resultsEdit_->clear();
    weatherEdit_->clear();
    sessionAmountEdit_->clear();
    totalAmountEdit_->clear();
    sessionTargets_->clear();
}

void MainWindow::showCurrentSessionDetails() {
    if (!settings_.logbookOpen)
        return;
    clearSessionDetails();
    const int modelRow = SessionsModel::modelRow(currentSessionRow());
    const SessionsModel::Row* row = views_.sessions().row(modelRow);
    if (!row || row->carrier.id <= 0)
        return;
    opticEdit_->setText(row->carrier.optic);
    resultsEdit_->setPlainText(row->carrier.results);
    weatherEdit_->setText(row->carrier.weatherLine());
    // Show the beginning of a text longer than its field.
    opticEdit_->setCursorPosition(0);
    weatherEdit_->setCursorPosition(0);
    sessionAmountEdit_->setText(Formats::fixed(views_.sessions().amount(modelRow), 2));
    totalAmountEdit_->setText(Formats::fixed(views_.sessions().totalAmount(), 2));
    sessionTargets_->showSession(row->carrier.id);
}

void MainWindow::findSessionOfSearchDate() {
    if (!settings_.logbookOpen || views_.sessions().rowCount() == 0)
        return;
    const QDate wanted = searchDateEdit_->date();
    if (!wanted.isValid()) {
        prompt().plain(Text::SearchFailed);
        return;
    }
    const int found = views_.sessions().findDate(wanted);
    if (found < 0)
        return;
    setCurrentSessionRow(SessionsModel::gridRow(found));
    showCurrentSessionDetails();
}

void MainWindow::showWeaponTitle() {
    weaponTitle_->setText(views_.weaponTitle().caption);
    const QColor background = intToColor(views_.weaponTitle().color);
    QPalette p = weaponTitle_->palette();
    p.setColor(QPalette::Window, background);
    // Dark text on light colours, light text on dark ones, so the name always reads.
    p.setColor(QPalette::WindowText, background.lightness() > 140 ? Qt::black : Qt::white);
    weaponTitle_->setPalette(p);
}

void MainWindow::showMaintenanceAlerts() {
    copperAlert_->setVisible(views_.maintenanceAlerts().copper);
    carbonAlert_->setVisible(views_.maintenanceAlerts().carbon);
    moderatorAlert_->setVisible(views_.maintenanceAlerts().moderator);
}

int MainWindow::sessionColumnWidth(int column) const {
    static constexpr int documented[SessionsModel::ColumnCount] = {75, 0, 0, 0, 80, 60, 90, 90, 108};
    if (column < 0 || column >= SessionsModel::ColumnCount || documented[column] == 0)
        return 0;
    // The widths fit a 9-point Windows font; a wider desktop font must not cut the date or the
    // titles, so a column is never narrower than its title and a date need, with the seal of a
    // controlled session before it.
    QFont bold = sessionsView_->font();
    bold.setBold(true);
    int needed = QFontMetrics(bold).horizontalAdvance(SessionsModel::titles().at(column)) + 12;
    if (column == SessionsModel::Date)
        needed = qMax(
            needed, sessionsView_->fontMetrics().horizontalAdvance(Formats::shortDate(QDate(2000, 12, 28))) +
                        10 + sessionsView_->iconSize().width() + 4);
    return qMax(documented[column], needed);
}

void MainWindow::arrangeColumnsAndToolBar() {
    int fixedTotal = 0;
    for (int c = 0; c < SessionsModel::ColumnCount; ++c) {
        const int w = sessionColumnWidth(c);
        if (w > 0) {
            sessionsView_->setColumnWidth(c, w);
            fixedTotal += w;
        }
    }
    // With the documented widths this is (client width - 505) / 3. A window too narrow for the
    // fixed columns leaves the other three at nothing, not negative.
    const int flexible = qMax(0, (sessionsView_->viewport()->width() - fixedTotal - 2) / 3);
    for (int c = 1; c <= 3; ++c)
        sessionsView_->setColumnWidth(c, flexible);

    const int w = width();
    periodCombo_->move(w - periodCombo_->width() - 15, periodCombo_->y());
    periodLabel_->move(periodCombo_->x() - periodLabel_->width() - 5,
                       periodCombo_->y() + (periodCombo_->height() - periodLabel_->height()) / 2);
    searchDateEdit_->move(w - searchDateEdit_->width() - 13, searchDateEdit_->y());
    searchDateLabel_->move(searchDateEdit_->x() - searchDateLabel_->width() - 5,
                           searchDateEdit_->y() +
                               (searchDateEdit_->height() - searchDateLabel_->height()) / 2);
    weaponsView_->setColumnWidth(0, weaponsView_->viewport()->width());
}

void MainWindow::showRegisterReminders() {
    QStringList lines;
    const RegisterRules rules = RegisterRules::read(settings_.configFile);
    for (const Reminder& reminder : Reminders::load(logbook_.query(), Clock::today(), rules))
        lines << ReminderStrip::textOf(reminder);
    for (const AmmunitionStock& low : StockRule::lowStocks(logbook_.query(), Clock::today()))
        lines << StockTable::reminder(low);
    reminderStrip_->setReminders(lines);
}
