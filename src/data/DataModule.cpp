/*
 * Opens and checks an existing SQLite logbook, runs the program's writes under one transaction
 * convention, and fills the main window's weapon, session, statistics and maintenance grids from
 * queries. Every method shares the single SQLQuery1, so each closes it before or after use
 * (CloseOnExit does so for reads) and no two statements overlap. OpenDataBase must succeed first
 * and leaves SQLTransaction1 started, which Write, GetLastId and CompactDataBase later commit,
 * roll back or replace. LoadGridSessions clears the statistics and maintenance grids through
 * ClearSessionsView, so LoadStatsArme, ComputeStatsVue and LoadEntretien must run after it or
 * their cells are wiped.
 */
#include "DataModule.h"

#include "Formats.h"
#include "Periods.h"
#include "Prompt.h"

#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <QtEndian>

namespace {

// Looks at the 100-byte header before SQLite does: a file that is not an SQLite database, or
// one shorter than its header says, is refused without handing it to SQLite at all.
bool looksLikeCompleteDatabase(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // A file shorter than 100 bytes gives a shorter array here and is refused by the size test
    // below.
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    // The page size is stored as two big-endian bytes at offset 16; 65536 does not fit in 16 bits,
    // so it is written as 1.
    quint32 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    // Only powers of two from 512 to 65536 pass: 4096 & 4095 is 0 and passes, while 3000 & 2999 is
    // not 0 and is refused.
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // A file smaller than one page cannot even hold page 1, which contains this header.
    if (size < qint64(pageSize))
        return false;
    const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(h + 28);
    const quint32 validFor = qFromBigEndian<quint32>(h + 92);
    // The page count at offset 28 is used only when the number at offset 92 equals the change
    // counter at offset 24; otherwise it is ignored. With 10 pages of 4096 bytes, a file of 32768
    // bytes is refused because 40960 bytes are needed.
    if (pageCount != 0 && changeCounter == validFor && qint64(pageCount) * pageSize > size)
        return false;
    return true;
}

// A rollback journal or a write-ahead log beside the file: the last write may not be complete.
bool hasJournal(const QString& path) {
    // An empty -journal is not counted, but a -wal file counts whenever it exists, whatever its
    // size.
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
           QFileInfo::exists(path + QStringLiteral("-wal"));
}

// Shows the wait cursor for as long as the object lives.
class BusyCursor {
public:
    BusyCursor() {
        // Outside a QGuiApplication, for example under a plain QCoreApplication, the cursor is
        // never touched.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active_ = true;
        }
    }
    // Restores only what the constructor set, so each override is undone exactly once.
    ~BusyCursor() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would call restoreOverrideCursor a second time for a single override.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace

TDataModule1::TDataModule1(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
}

// Any work that was not committed is rolled back here.
TDataModule1::~TDataModule1() {
    CloseDataBase();
}

// The list is built once. The names are upper case because hasLogbookTables compares them against
// names it has upper-cased.
const QStringList& TDataModule1::LogbookTables() {
    static const QStringList tables{QStringLiteral("T_ARMES"),    QStringLiteral("T_SESSIONS"),
                                    QStringLiteral("T_MUNITIONS"), QStringLiteral("T_OPTIQUES"),
                                    QStringLiteral("T_STANDS"),    QStringLiteral("T_EPREUVES"),
                                    QStringLiteral("T_NOTES")};
    return tables;
}

bool TDataModule1::hasLogbookTables() {
    // Every table name in the file is collected in upper case, so "t_armes" matches T_ARMES. Extra
    // tables are ignored, and a single missing logbook table makes the result false.
    QSet<QString> found;
    SQLQuery1.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    SQLQuery1.open();
    while (!SQLQuery1.eof()) {
        found.insert(SQLQuery1.textAt(0).toUpper());
        SQLQuery1.next();
    }
    SQLQuery1.close();
    for (const QString& table : LogbookTables())
        if (!found.contains(table))
            return false;
    return true;
}

bool TDataModule1::OpenDataBase(const QString& path) {
    try {
        // Any earlier database is closed first, so a failed open leaves nothing connected.
        CloseDataBase();
        const QFileInfo info(path);
        // These checks run before any SQLite call, so a wrong path can never create a file.
        if (path.isEmpty() || !info.exists() || !info.isFile())
            return false;
        // A write cut short by a crash leaves its journal beside the file, and the file itself
        // possibly half rewritten (its header already counting pages not written yet). SQLite
        // puts it back from the journal at the first read, so it is judged after that read.
        const bool interrupted = hasJournal(path);
        // When there is no journal, the header is judged before SQLite opens the file.
        if (!interrupted && !looksLikeCompleteDatabase(path))
            return false;
        SQLite1Connection.open(path);
        // hasLogbookTables is the first read, which makes SQLite replay the journal; only after
        // that is the header of an interrupted file judged.
        if (!hasLogbookTables() || (interrupted && !looksLikeCompleteDatabase(path))) {
            CloseDataBase();
            return false;
        }
        // A successful open leaves this transaction active for the writes that follow.
        SQLTransaction1.start();
        return true;
    } catch (const DbError&) {
        // This covers a DbError from the open or from the table query.
        CloseDataBase();
        return false;
    }
}

void TDataModule1::CloseDataBase() {
    // The statement is finalized first so the connection can close. Because each step does nothing
    // on a closed database, the destructor and OpenDataBase can call this method unconditionally.
    SQLQuery1.close();
    try {
        SQLTransaction1.end();
    } catch (const DbError&) {
        // Closing the connection rolls back whatever is left.
    }
    SQLite1Connection.close();
}

bool TDataModule1::GetLastId(int& key, const QString& table) {
    key = -1;
    try {
        // The table name is pasted into the text: only the logbook's own tables are accepted.
        if (!LogbookTables().contains(table, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("Table inconnue : %1").arg(table));
        // Uncommitted work is discarded first, so the read starts in a fresh transaction.
        if (SQLTransaction1.active())
            SQLTransaction1.rollback();
        SQLTransaction1.start();
        // last_insert_rowid() is the same on every row, and DISTINCT reduces the result to one
        // row. An empty table yields no row, so key stays -1. A five-row table after an insert of
        // key 12 gives 12.
        SQLQuery1.setSql(QStringLiteral("SELECT DISTINCT last_insert_rowid() AS F_lastid FROM ") + table);
        SQLQuery1.open();
        if (!SQLQuery1.eof())
            key = SQLQuery1.fieldInt("F_lastid");
        SQLQuery1.close();
        SQLTransaction1.commit();
        return true;
    } catch (const DbError&) {
        // Rollback failures are swallowed here, so the caller only ever sees false with key -1.
        SQLQuery1.close();
        try {
            SQLTransaction1.rollback();
        } catch (const DbError&) {
        }
        key = -1;
        return false;
    }
}

bool TDataModule1::CompactDataBase() {
    // The wait cursor is held until the method returns, whether it succeeds or fails.
    BusyCursor busy;
    // VACUUM cannot run inside a transaction or beside an unfinished statement, so the query is
    // closed and any open transaction is committed first.
    SQLQuery1.close();
    try {
        if (SQLite1Connection.inTransaction())
            SQLite1Connection.execDirect(QStringLiteral("End Transaction"));
        SQLite1Connection.execDirect(QStringLiteral("Vacuum"));
        // A new transaction puts the connection back in the state OpenDataBase leaves it in.
        SQLite1Connection.execDirect(QStringLiteral("Begin Transaction"));
        return true;
    } catch (const DbError&) {
        try {
            // After a failure, a transaction is reopened only when the connection is open and none
            // is active.
            if (SQLite1Connection.isOpen() && !SQLite1Connection.inTransaction())
                SQLite1Connection.execDirect(QStringLiteral("Begin Transaction"));
        } catch (const DbError&) {
        }
        return false;
    }
}

// Only DbError is caught. The statements callback runs on SQLQuery1 and may set and execute
// several statements inside the single transaction.
bool TDataModule1::Write(WriteKind kind, const QString& errorPrefix, const Statements& statements) {
    try {
        SQLQuery1.close();
        // Insert alone discards pending work. The other kinds join a transaction that is already
        // active, and start() on the next line does nothing in that case.
        if (kind == WriteKind::Insert && SQLTransaction1.active())
            SQLTransaction1.rollback();
        SQLTransaction1.start();
        statements(SQLQuery1);
        SQLQuery1.close();
        SQLTransaction1.commit();
        return true;
    } catch (const DbError& e) {
        SQLQuery1.close();
        try {
            SQLTransaction1.rollback();
        } catch (const DbError&) {
        }
        // Batch rethrows the same DbError after the rollback, so the caller handles it and nothing
        // is shown here.
        if (kind == WriteKind::Batch)
            throw;
        prompt().plain(errorPrefix + e.message());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The main window's views

namespace {

// In SQLite, || with a NULL operand yields NULL, so a weapon missing its make or model gets an
// empty Arme.
const QString kSelectArmes = QStringLiteral(
    "SELECT F_idx, F_marque || ' - ' || F_modele AS Arme, F_rang, F_maxtirdecuivrant, F_maxtirdecarbonant, "
    "F_maxtirmoderateur, F_Color FROM T_ARMES ORDER BY F_rang, F_marque, F_modele");

// Each of the three columns sums the weapon's shots in sessions strictly later than the latest
// session flagged for that cleaning, or later than its first session when none is flagged. With
// sessions of 10, 20 (flagged) and 30 shots, the result is 30; with none flagged it is 20+30=50.
// With no sessions at all, the result is 0.
const QString kSelectEntretien = QStringLiteral(
    "SELECT (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM T_SESSIONS S2  WHERE S2.F_idarme=:idarme  AND S2.F_date > "
    "COALESCE((      SELECT MAX(S1.F_date)      FROM T_SESSIONS S1      WHERE S1.F_idarme=:idarme      AND "
    "S1.F_decuivrant=1  ), (      SELECT MIN(S0.F_date)      FROM T_SESSIONS S0      WHERE S0.F_idarme=:idarme  "
    "))) AS DepuisDecuivrant, (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM T_SESSIONS S2  WHERE S2.F_idarme=:idarme  "
    "AND S2.F_date > COALESCE((      SELECT MAX(S1.F_date)      FROM T_SESSIONS S1      WHERE "
    "S1.F_idarme=:idarme      AND S1.F_decarbonnant=1  ), (      SELECT MIN(S0.F_date)      FROM T_SESSIONS S0   "
    "   WHERE S0.F_idarme=:idarme  ))) AS DepuisDecarbonnant, (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM T_SESSIONS "
    "S2  WHERE S2.F_idarme=:idarme  AND S2.F_date > COALESCE((      SELECT MAX(S1.F_date)      FROM T_SESSIONS S1 "
    "     WHERE S1.F_idarme=:idarme      AND S1.F_cleanemds=1  ), (      SELECT MIN(S0.F_date)      FROM "
    "T_SESSIONS S0      WHERE S0.F_idarme=:idarme  ))) AS DepuisCleanMDS");

// The text ends on "ORDER BY S.F_date " because LoadGridSessions appends the direction. LEFT JOINs
// keep a session whose stand, event, ammunition or optic is missing, with NULL in those columns.
// BETWEEN includes both ends of the period.
const QString kSelectSessions = QStringLiteral(
    "SELECT S.*, ST.F_name AS Stand, EP.F_epreuve AS Epreuve, MU.F_fabriquant ||' - '|| MU.F_reference AS "
    "Munition, MU.F_prixunitaire AS Prixunitaire, OP.F_marque ||' - '|| OP.F_modele AS Optique FROM T_SESSIONS S "
    "LEFT JOIN T_STANDS ST ON ST.F_idx = S.F_idstand LEFT JOIN T_EPREUVES EP ON EP.F_idx = S.F_idepreuve LEFT JOIN "
    "T_MUNITIONS MU ON MU.F_idx = S.F_idmunition LEFT JOIN T_OPTIQUES OP ON OP.F_idx = S.F_idoptique WHERE "
    "S.F_idarme = :idarme AND S.F_date BETWEEN :dateDebut AND :dateFin ORDER BY S.F_date ");

// A single aggregate row always comes back. With no session, it reads 0 for the count and 0.0 for
// both totals, which are cast to REAL so they are read as doubles.
const QString kSelectStatsArme = QStringLiteral(
    "SELECT COUNT(*) AS NbSessions, CAST(COALESCE(SUM(F_tirs),0) AS REAL) AS TotalTirs, "
    "CAST(COALESCE(SUM(CASE  WHEN F_mds = 1 THEN F_tirs  ELSE 0 END),0) AS REAL) AS TotalTirsMDS FROM T_SESSIONS "
    "WHERE F_idarme = :idarme");

// The index of each label is the grid row whose value LoadEntretien writes in column 1.
const QStringList kEntretienLabels{QStringLiteral("Nbr. de Tirs depuis décuivrant"),
                                   QStringLiteral("Nbr. de Tirs depuis décarbonant"),
                                   QStringLiteral("Nbr. de Tirs depuis nettoyage MDS")};

// Rows 0 to 3 of GridStats, in column 0; their values are written by LoadStatsArme in column 1.
const QStringList kStatsLabels{QStringLiteral("Nombre total de Tirs"),
                               QStringLiteral("Nombre total de Tirs avec MDS"),
                               QStringLiteral("Nombre de sessions totales"),
                               QStringLiteral("Moyenne de Tirs par session")};
// The same rows, in column 2; their values are written by ComputeStatsVue in column 3.
const QStringList kStatsVueLabels{QStringLiteral("Nombre total de Tirs de la vue"),
                                  QStringLiteral("Nombre total de Tirs MDS de la vue"),
                                  QStringLiteral("Nombre de sessions de la vue"),
                                  QStringLiteral("Moyenne de Tirs de la Vue")};

// Closes the query whatever happens to the read.
struct CloseOnExit {
    Query& query;
    // This also runs when a DbError propagates out of the read, so SQLQuery1 is never left holding
    // a statement.
    ~CloseOnExit() { query.close(); }
};

} // namespace

void TDataModule1::SetTitleArme(const QString& caption, int color) {
    TitleArme = {caption, color};
    Q_EMIT titleArmeChanged();
}

void TDataModule1::ClearGridArmes() {
    // The title falls back to the empty caption and the grey color.
    SetTitleArme(QString(), EmptyTitleColor);
    GridArmes.clear();
}

void TDataModule1::LoadGridArmes() {
    // The grid is emptied first, so a failed query leaves it empty rather than stale.
    ClearGridArmes();
    CloseOnExit closer{SQLQuery1};
    SQLQuery1.setSql(kSelectArmes);
    SQLQuery1.open();
    // Indexes are looked up once, after open has collected the column names. A missing column
    // throws before any row is read.
    const int cId = SQLQuery1.column("F_idx");
    const int cArme = SQLQuery1.column("Arme");
    const int cDecuivrant = SQLQuery1.column("F_maxtirdecuivrant");
    const int cDecarbonant = SQLQuery1.column("F_maxtirdecarbonant");
    const int cModerateur = SQLQuery1.column("F_maxtirmoderateur");
    const int cColor = SQLQuery1.column("F_Color");
    std::vector<WeaponsModel::Row> rows;
    while (!SQLQuery1.eof()) {
        WeaponsModel::Row row;
        row.carrier.Id = SQLQuery1.intAt(cId);
        row.carrier.MaxTirDecuivrant = SQLQuery1.intAt(cDecuivrant);
        row.carrier.MaxTirDecarbonant = SQLQuery1.intAt(cDecarbonant);
        row.carrier.MaxTirModerateur = SQLQuery1.intAt(cModerateur);
        row.carrier.Color = SQLQuery1.intAt(cColor);
        row.Arme = SQLQuery1.textAt(cArme);
        rows.push_back(std::move(row));
        SQLQuery1.next();
    }
    // The rows are handed to the model in a single call.
    GridArmes.setRows(std::move(rows));
}

void TDataModule1::ClearEntretien() {
    GridEntretien.clear();
    // All three alerts reset to false, and the labels go back in column 0 with no values beside
    // them.
    EntretienAlerts = Alerts();
    for (int r = 0; r < kEntretienLabels.size(); ++r)
        GridEntretien.setCell(r, 0, kEntretienLabels.at(r));
    Q_EMIT entretienAlertsChanged();
}

void TDataModule1::LoadEntretien(int key, int maxDecuivrant, int maxDecarbonant, int maxModerateur) {
    int decuivrant = 0;
    int decarbonnant = 0;
    int cleanMds = 0;
    {
        CloseOnExit closer{SQLQuery1};
        SQLQuery1.setSql(kSelectEntretien);
        SQLQuery1.bindInt("idarme", key);
        SQLQuery1.open();
        decuivrant = SQLQuery1.fieldInt("DepuisDecuivrant");
        decarbonnant = SQLQuery1.fieldInt("DepuisDecarbonnant");
        cleanMds = SQLQuery1.fieldInt("DepuisCleanMDS");
    }
    GridEntretien.setCell(0, 1, QString::number(decuivrant));
    GridEntretien.setCell(1, 1, QString::number(decarbonnant));
    GridEntretien.setCell(2, 1, QString::number(cleanMds));
    // The comparison is strict: with a threshold of 500, 500 shots give no alert and 501 do.
    EntretienAlerts = {decuivrant > maxDecuivrant, decarbonnant > maxDecarbonant, cleanMds > maxModerateur};
    Q_EMIT entretienAlertsChanged();
}

void TDataModule1::ClearSessionsView() {
    GridSessions.clear();
    GridStats.clear();
    // Columns 1 and 3 stay empty until LoadStatsArme and ComputeStatsVue fill them.
    for (int r = 0; r < 4; ++r) {
        GridStats.setCell(r, 0, kStatsLabels.at(r));
        GridStats.setCell(r, 2, kStatsVueLabels.at(r));
    }
    ClearEntretien();
    Q_EMIT sessionsViewCleared();
}

void TDataModule1::LoadGridSessions(int key, int periodIndex, bool ascending, const QDate& today) {
    ClearSessionsView();
    const Periods::Range period = Periods::range(periodIndex, today);

    CloseOnExit closer{SQLQuery1};
    // The direction applies to the date, and the stand name breaks ties between sessions on the
    // same date.
    SQLQuery1.setSql(kSelectSessions + (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"))
                     + QStringLiteral(", Stand"));
    SQLQuery1.bindInt("idarme", key);
    SQLQuery1.bindDate("dateDebut", DateValue::fromDate(period.debut));
    SQLQuery1.bindDate("dateFin", DateValue::fromDate(period.fin));
    SQLQuery1.open();

    const int cId = SQLQuery1.column("F_idx");
    const int cTirs = SQLQuery1.column("F_tirs");
    const int cDate = SQLQuery1.column("F_date");
    const int cStand = SQLQuery1.column("Stand");
    const int cMunition = SQLQuery1.column("Munition");
    const int cEpreuve = SQLQuery1.column("Epreuve");
    const int cOptique = SQLQuery1.column("Optique");
    const int cResultat = SQLQuery1.column("F_resultat");
    const int cMeteo = SQLQuery1.column("F_meteo");
    const int cTemperature = SQLQuery1.column("F_temperature");
    const int cVent = SQLQuery1.column("F_vent");
    const int cPrix = SQLQuery1.column("Prixunitaire");
    const int cMds = SQLQuery1.column("F_mds");
    const int cDecuivrant = SQLQuery1.column("F_decuivrant");
    const int cDecarbonnant = SQLQuery1.column("F_decarbonnant");
    const int cCleanemds = SQLQuery1.column("F_cleanemds");

    // Each pool hands back one shared QString for each distinct text of its column, so a stand
    // repeated in many rows is converted only once. The Resultat column is not pooled.
    TextPool stands, munitions, epreuves, optiques, meteos, temperatures, vents;
    std::vector<SessionsModel::Row> rows;
    while (!SQLQuery1.eof()) {
        SessionsModel::Row row;
        row.carrier.Id = SQLQuery1.intAt(cId);
        row.tirs = SQLQuery1.intAt(cTirs);
        row.date = SQLQuery1.dateAt(cDate);
        row.stand = SQLQuery1.textAt(cStand, stands);
        row.munition = SQLQuery1.textAt(cMunition, munitions);
        row.epreuve = SQLQuery1.textAt(cEpreuve, epreuves);
        row.carrier.Optique = SQLQuery1.textAt(cOptique, optiques);
        row.carrier.Resultat = SQLQuery1.textAt(cResultat);
        row.carrier.meteo = SQLQuery1.textAt(cMeteo, meteos);
        row.carrier.temperature = SQLQuery1.textAt(cTemperature, temperatures);
        row.carrier.vent = SQLQuery1.textAt(cVent, vents);
        row.carrier.PrixUnitaire = SQLQuery1.doubleAt(cPrix);
        // Only a stored value of exactly 1 counts as true.
        row.mds = SQLQuery1.intAt(cMds) == 1;
        row.decuivrant = SQLQuery1.intAt(cDecuivrant) == 1;
        row.decarbonnant = SQLQuery1.intAt(cDecarbonnant) == 1;
        row.cleanemds = SQLQuery1.intAt(cCleanemds) == 1;
        rows.push_back(std::move(row));
        SQLQuery1.next();
    }
    GridSessions.setRows(std::move(rows));
}

// Covers the weapon's whole history, regardless of the period shown.
void TDataModule1::LoadStatsArme(int key) {
    int nbSessions = 0;
    double totalTirs = 0;
    double totalTirsMds = 0;
    {
        CloseOnExit closer{SQLQuery1};
        SQLQuery1.setSql(kSelectStatsArme);
        SQLQuery1.bindInt("idarme", key);
        SQLQuery1.open();
        totalTirs = SQLQuery1.fieldDouble("TotalTirs");
        totalTirsMds = SQLQuery1.fieldDouble("TotalTirsMDS");
        nbSessions = SQLQuery1.fieldInt("NbSessions");
    }
    GridStats.setCell(0, 1, Formats::general(totalTirs));
    GridStats.setCell(1, 1, Formats::general(totalTirsMds));
    GridStats.setCell(2, 1, QString::number(nbSessions));
    // The average is left blank when there are no sessions; 250 shots over 4 sessions give 62.5.
    GridStats.setCell(3, 1, nbSessions < 1 ? QString() : Formats::upTo(totalTirs / nbSessions, 2));
}

// Counts only the rows already loaded by LoadGridSessions, which means the chosen period, so it
// must run after that load.
void TDataModule1::ComputeStatsVue() {
    double total = 0;
    double totalMds = 0;
    int count = 0;
    for (const SessionsModel::Row& row : GridSessions.rows()) {
        ++count;
        total += row.tirs;
        if (row.mds)
            totalMds += row.tirs;
    }
    GridStats.setCell(0, 3, Formats::whole(total));
    GridStats.setCell(1, 3, Formats::whole(totalMds));
    GridStats.setCell(2, 3, QString::number(count));
    GridStats.setCell(3, 3, count > 0 ? Formats::upTo(total / count, 2) : QString());
}
