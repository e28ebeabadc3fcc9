// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's views of a logbook: the weapons list, the sessions of a weapon over a period,
// their statistics and maintenance counts, filled through the logbook's query.
#include "LogbookViews.h"

#include "Formats.h"
#include "Logbook.h"
#include "ReadGuard.h"
#include "SessionStatements.h"

namespace {

// Row labels for the maintenance grid's first column, in the order loadMaintenance fills rows 0 to
// 2: copper, carbon, then moderator.
const QStringList kEntretienLabels{QStringLiteral("Nbr. de Tirs depuis décuivrant"),
                                   QStringLiteral("Nbr. de Tirs depuis décarbonant"),
                                   QStringLiteral("Nbr. de Tirs depuis nettoyage MDS")};

// Labels for column 0, whose rows 0 to 3 match the cells showWeaponTotals writes in column 1.
const QStringList kStatsLabels{
    QStringLiteral("Nombre total de Tirs"), QStringLiteral("Nombre total de Tirs avec MDS"),
    QStringLiteral("Nombre de sessions totales"), QStringLiteral("Moyenne de Tirs par session")};
// Labels for column 2, whose rows 0 to 3 match the cells computeViewStatistics writes in column 3.
const QStringList kStatsVueLabels{
    QStringLiteral("Nombre total de Tirs de la vue"), QStringLiteral("Nombre total de Tirs MDS de la vue"),
    QStringLiteral("Nombre de sessions de la vue"), QStringLiteral("Moyenne de Tirs de la Vue")};

} // namespace

// Only a reference to the logbook is kept, so the logbook must outlive these views; every read
// goes through its single query.
LogbookViews::LogbookViews(Logbook& logbook, QObject* parent) : QObject(parent), logbook_(logbook) {}

// The signal is emitted on every call, even when the caption and color are unchanged.
void LogbookViews::setWeaponTitle(const QString& caption, int color) {
    weaponTitle_ = {caption, color};
    Q_EMIT weaponTitleChanged();
}

void LogbookViews::clearWeapons() {
    setWeaponTitle(QString(), EmptyTitleColor);
    weapons_.clear();
}

void LogbookViews::loadWeapons() {
    // The list is replaced in one reset once read: emptied first, it would make the main window
    // show and lay out its empty-view guide for an instant on every load.
    setWeaponTitle(QString(), EmptyTitleColor);
    // On a read error the list is emptied, so it does not keep the rows it showed before; the
    // error is rethrown for the caller to report.
    try {
        weapons_.setRows(WeaponsModel::read(logbook_.query()));
    } catch (const DbError&) {
        weapons_.clear();
        throw;
    }
}

// The labels are written again after clearing, and all three alerts go false, so any alert shown
// is switched off by the signal.
void LogbookViews::clearMaintenance() {
    maintenance_.clear();
    maintenanceAlerts_ = Alerts();
    for (int r = 0; r < kEntretienLabels.size(); ++r)
        maintenance_.setCell(r, 0, kEntretienLabels.at(r));
    Q_EMIT maintenanceAlertsChanged();
}

// The three counts come from one row of shotsSinceCleaning, bound to the weapon's key.
void LogbookViews::loadMaintenance(int key, int copperThreshold, int carbonThreshold,
                                   int moderatorThreshold) {
    // Counts go on past what an int holds, as the weapon's total does.
    qint64 sinceCopper = 0;
    qint64 sinceCarbon = 0;
    qint64 sinceModerator = 0;
    {
        Query& query = logbook_.query();
        // The guard covers only this block, so the read is over before the grid is written.
        ReadGuard read{query};
        query.setSql(SessionStatements::shotsSinceCleaning());
        query.bindInt("idarme", key);
        query.open();
        sinceCopper = query.int64At(query.column("DepuisDecuivrant"));
        sinceCarbon = query.int64At(query.column("DepuisDecarbonnant"));
        sinceModerator = query.int64At(query.column("DepuisCleanMDS"));
    }
    maintenance_.setCell(0, 1, QString::number(sinceCopper));
    maintenance_.setCell(1, 1, QString::number(sinceCarbon));
    maintenance_.setCell(2, 1, QString::number(sinceModerator));
    // An alert needs a count strictly above its threshold: with a threshold of 200, a count of 200
    // gives none and 201 gives one. Each int threshold is widened to qint64 for the comparison.
    maintenanceAlerts_ = {sinceCopper > copperThreshold, sinceCarbon > carbonThreshold,
                          sinceModerator > moderatorThreshold};
    Q_EMIT maintenanceAlertsChanged();
}

// After clearing, columns 0 and 2 are labelled again. Clearing the sessions also clears the
// maintenance counts and alerts.
void LogbookViews::clearSessions() {
    sessions_.clear();
    statistics_.clear();
    for (int r = 0; r < 4; ++r) {
        statistics_.setCell(r, 0, kStatsLabels.at(r));
        statistics_.setCell(r, 2, kStatsVueLabels.at(r));
    }
    clearMaintenance();
    Q_EMIT sessionsViewCleared();
}

// The steps run in this order: clear, read the totals, read the rows, then show both.
void LogbookViews::loadSessions(int key, int periodIndex, bool ascending, const QDate& today) {
    clearSessions();
    // The weapon's totals come first: their count of sessions bounds the rows about to be read,
    // which then go into memory reserved once.
    const WeaponTotals totals = readWeaponTotals(key);
    std::vector<SessionsModel::Row> rows = readSessions(
        key, SessionStatements::periodRange(periodIndex, today), ascending, size_t(totals.sessions));
    // A short period of a busy weapon keeps only what it holds.
    if (rows.capacity() > 2 * rows.size() + 64)
        rows.shrink_to_fit();
    sessions_.setRows(std::move(rows));
    showWeaponTotals(totals);
}

// The rows come back to the caller; none of the models is changed here.
std::vector<SessionsModel::Row> LogbookViews::readSessions(int key,
                                                           const std::optional<Periods::Range>& range,
                                                           bool ascending, size_t expected) {
    Query& query = logbook_.query();
    ReadGuard read{query};
    query.setSql(SessionStatements::sessions(range.has_value(), ascending));
    query.bindInt("idarme", key);
    SessionStatements::bindPeriod(query, range);
    query.open();

    // Each column's position is looked up once by name, so the loop reads by index.
    const int cId = query.column("F_idx");
    const int cTirs = query.column("F_tirs");
    const int cDate = query.column("F_date");
    const int cStand = query.column("Stand");
    const int cMunition = query.column("Munition");
    const int cEpreuve = query.column("Epreuve");
    const int cOptique = query.column("Optique");
    const int cResultat = query.column("F_resultat");
    const int cMeteo = query.column("F_meteo");
    const int cTemperature = query.column("F_temperature");
    const int cVent = query.column("F_vent");
    const int cPrix = query.column("Prixunitaire");
    const int cMds = query.column("F_mds");
    const int cDecuivrant = query.column("F_decuivrant");
    const int cDecarbonnant = query.column("F_decarbonnant");
    const int cCleanemds = query.column("F_cleanemds");

    // Each of these text columns passes its own pool to textAt; the results column is read without
    // one.
    TextPool stands, munitions, epreuves, optiques, meteos, temperatures, vents;
    std::vector<SessionsModel::Row> rows;
    rows.reserve(expected);
    while (!query.eof()) {
        // Filled where it stays: no row is built aside, then moved.
        SessionsModel::Row& row = rows.emplace_back();
        row.carrier.id = query.intAt(cId);
        row.tirs = query.intAt(cTirs);
        row.date = query.dateAt(cDate);
        row.stand = query.textAt(cStand, stands);
        row.munition = query.textAt(cMunition, munitions);
        row.epreuve = query.textAt(cEpreuve, epreuves);
        row.carrier.optic = query.textAt(cOptique, optiques);
        row.carrier.results = query.textAt(cResultat);
        row.carrier.meteo = query.textAt(cMeteo, meteos);
        row.carrier.temperature = query.textAt(cTemperature, temperatures);
        row.carrier.vent = query.textAt(cVent, vents);
        row.carrier.unitPrice = query.doubleAt(cPrix);
        // Only a stored 1 gives true; 0, NULL or any other value such as 2 gives false.
        row.mds = query.intAt(cMds) == 1;
        row.decuivrant = query.intAt(cDecuivrant) == 1;
        row.decarbonnant = query.intAt(cDecarbonnant) == 1;
        row.cleanemds = query.intAt(cCleanemds) == 1;
        query.next();
    }
    return rows;
}

// The statement returns one row: the session count as an int and both shot totals as doubles.
LogbookViews::WeaponTotals LogbookViews::readWeaponTotals(int key) {
    Query& query = logbook_.query();
    ReadGuard read{query};
    query.setSql(SessionStatements::weaponTotals());
    query.bindInt("idarme", key);
    query.open();
    return {query.fieldInt("NbSessions"), query.fieldDouble("TotalTirs"), query.fieldDouble("TotalTirsMDS")};
}

void LogbookViews::showWeaponTotals(const WeaponTotals& totals) {
    statistics_.setCell(0, 1, Formats::general(totals.shots));
    statistics_.setCell(1, 1, Formats::general(totals.moderatorShots));
    statistics_.setCell(2, 1, QString::number(totals.sessions));
    // With no sessions the average is left empty instead of dividing by zero; 1250 shots over 4
    // sessions gives 312.5, formatted with at most 2 decimals.
    statistics_.setCell(3, 1,
                        totals.sessions < 1 ? QString() : Formats::upTo(totals.shots / totals.sessions, 2));
}

// Only the weapon's totals are read again; the sessions and the view's own statistics are left as
// they are.
void LogbookViews::loadWeaponStatistics(int key) {
    showWeaponTotals(readWeaponTotals(key));
}

// The totals cover only the rows now in the sessions model, not the whole weapon. For rows of 10
// shots with MDS and 20 without, the cells read 30, 10, 2 and an average of 15.
void LogbookViews::computeViewStatistics() {
    double total = 0;
    double totalMds = 0;
    int count = 0;
    for (const SessionsModel::Row& row : sessions_.rows()) {
        ++count;
        total += row.tirs;
        if (row.mds)
            totalMds += row.tirs;
    }
    statistics_.setCell(0, 3, Formats::whole(total));
    statistics_.setCell(1, 3, Formats::whole(totalMds));
    statistics_.setCell(2, 3, QString::number(count));
    statistics_.setCell(3, 3, count > 0 ? Formats::upTo(total / count, 2) : QString());
}
