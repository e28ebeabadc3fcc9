#include "Logbook.h"

#include "Formats.h"
#include "Periods.h"
#include "Prompt.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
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
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    quint32 pageSize = qFromBigEndian<quint16>(h + 16);
    if (pageSize == 1)
        pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return false;
    if (size < qint64(pageSize))
        return false;
    const quint32 changeCounter = qFromBigEndian<quint32>(h + 24);
    const quint32 pageCount = qFromBigEndian<quint32>(h + 28);
    const quint32 validFor = qFromBigEndian<quint32>(h + 92);
    if (pageCount != 0 && changeCounter == validFor && qint64(pageCount) * pageSize > size)
        return false;
    return true;
}

// A rollback journal or a write-ahead log beside the file: the last write may not be complete.
bool hasJournal(const QString& path) {
    return QFileInfo(path + QStringLiteral("-journal")).size() > 0 ||
           QFileInfo::exists(path + QStringLiteral("-wal"));
}

class BusyCursor {
public:
    BusyCursor() {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            active_ = true;
        }
    }
    ~BusyCursor() {
        if (active_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool active_ = false;
};

} // namespace

Logbook::Logbook(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("DataModule1"));
}

Logbook::~Logbook() {
    close();
}

const QStringList& Logbook::tableNames() {
    static const QStringList tables{QStringLiteral("T_ARMES"),     QStringLiteral("T_SESSIONS"),
                                    QStringLiteral("T_MUNITIONS"), QStringLiteral("T_OPTIQUES"),
                                    QStringLiteral("T_STANDS"),    QStringLiteral("T_EPREUVES"),
                                    QStringLiteral("T_NOTES")};
    return tables;
}

bool Logbook::hasLogbookTables() {
    QSet<QString> found;
    query().setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    query().open();
    while (!query().eof()) {
        found.insert(query().textAt(0).toUpper());
        query().next();
    }
    query().close();
    for (const QString& table : tableNames())
        if (!found.contains(table))
            return false;
    return true;
}

bool Logbook::open(const QString& path) {
    try {
        close();
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists() || !info.isFile())
            return false;
        // A write cut short by a crash leaves its journal beside the file, and the file itself
        // possibly half rewritten (its header already counting pages not written yet). SQLite
        // puts it back from the journal at the first read, so it is judged after that read.
        const bool interrupted = hasJournal(path);
        if (!interrupted && !looksLikeCompleteDatabase(path))
            return false;
        connection().open(path);
        if (!hasLogbookTables() || (interrupted && !looksLikeCompleteDatabase(path))) {
            close();
            return false;
        }
        transaction().start();
        return true;
    } catch (const DbError&) {
        close();
        return false;
    }
}

void Logbook::close() {
    query().close();
    try {
        transaction().end();
    } catch (const DbError&) {
        // Closing the connection rolls back whatever is left.
    }
    connection().close();
}

bool Logbook::lastInsertedKey(int& key, const QString& table) {
    key = -1;
    try {
        // The table name is pasted into the text: only the logbook's own tables are accepted.
        if (!tableNames().contains(table, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("Table inconnue : %1").arg(table));
        if (transaction().active())
            transaction().rollback();
        transaction().start();
        query().setSql(QStringLiteral("SELECT DISTINCT last_insert_rowid() AS F_lastid FROM ") + table);
        query().open();
        if (!query().eof())
            key = query().fieldInt("F_lastid");
        query().close();
        transaction().commit();
        return true;
    } catch (const DbError&) {
        query().close();
        try {
            transaction().rollback();
        } catch (const DbError&) {
        }
        key = -1;
        return false;
    }
}

bool Logbook::compact() {
    BusyCursor busy;
    query().close();
    try {
        if (connection().inTransaction())
            connection().execDirect(QStringLiteral("End Transaction"));
        connection().execDirect(QStringLiteral("Vacuum"));
        connection().execDirect(QStringLiteral("Begin Transaction"));
        return true;
    } catch (const DbError&) {
        try {
            if (connection().isOpen() && !connection().inTransaction())
                connection().execDirect(QStringLiteral("Begin Transaction"));
        } catch (const DbError&) {
        }
        return false;
    }
}

bool Logbook::write(WriteKind kind, const QString& errorPrefix, const Statements& statements) {
    try {
        query().close();
        if (kind == WriteKind::Insert && transaction().active())
            transaction().rollback();
        transaction().start();
        statements(query());
        query().close();
        transaction().commit();
        return true;
    } catch (const DbError& e) {
        query().close();
        try {
            transaction().rollback();
        } catch (const DbError&) {
        }
        if (kind == WriteKind::Batch)
            throw;
        prompt().plain(errorPrefix + e.message());
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The main window's views

namespace {

const QString kSelectArmes = QStringLiteral(
    "SELECT F_idx, F_marque || ' - ' || F_modele AS Arme, F_rang, F_maxtirdecuivrant, F_maxtirdecarbonant, "
    "F_maxtirmoderateur, F_Color FROM T_ARMES ORDER BY F_rang, F_marque, F_modele");

const QString kSelectEntretien = QStringLiteral(
    "SELECT (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM T_SESSIONS S2  WHERE S2.F_idarme=:idarme  AND S2.F_date "
    "> "
    "COALESCE((      SELECT MAX(S1.F_date)      FROM T_SESSIONS S1      WHERE S1.F_idarme=:idarme      AND "
    "S1.F_decuivrant=1  ), (      SELECT MIN(S0.F_date)      FROM T_SESSIONS S0      WHERE "
    "S0.F_idarme=:idarme  "
    "))) AS DepuisDecuivrant, (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM T_SESSIONS S2  WHERE "
    "S2.F_idarme=:idarme  "
    "AND S2.F_date > COALESCE((      SELECT MAX(S1.F_date)      FROM T_SESSIONS S1      WHERE "
    "S1.F_idarme=:idarme      AND S1.F_decarbonnant=1  ), (      SELECT MIN(S0.F_date)      FROM T_SESSIONS "
    "S0   "
    "   WHERE S0.F_idarme=:idarme  ))) AS DepuisDecarbonnant, (SELECT COALESCE(SUM(S2.F_tirs),0)  FROM "
    "T_SESSIONS "
    "S2  WHERE S2.F_idarme=:idarme  AND S2.F_date > COALESCE((      SELECT MAX(S1.F_date)      FROM "
    "T_SESSIONS S1 "
    "     WHERE S1.F_idarme=:idarme      AND S1.F_cleanemds=1  ), (      SELECT MIN(S0.F_date)      FROM "
    "T_SESSIONS S0      WHERE S0.F_idarme=:idarme  ))) AS DepuisCleanMDS");

const QString kSelectSessions = QStringLiteral(
    "SELECT S.*, ST.F_name AS Stand, EP.F_epreuve AS Epreuve, MU.F_fabriquant ||' - '|| MU.F_reference AS "
    "Munition, MU.F_prixunitaire AS Prixunitaire, OP.F_marque ||' - '|| OP.F_modele AS Optique FROM "
    "T_SESSIONS S "
    "LEFT JOIN T_STANDS ST ON ST.F_idx = S.F_idstand LEFT JOIN T_EPREUVES EP ON EP.F_idx = S.F_idepreuve "
    "LEFT JOIN "
    "T_MUNITIONS MU ON MU.F_idx = S.F_idmunition LEFT JOIN T_OPTIQUES OP ON OP.F_idx = S.F_idoptique WHERE "
    "S.F_idarme = :idarme AND S.F_date BETWEEN :dateDebut AND :dateFin ORDER BY S.F_date ");

const QString kSelectStatsArme =
    QStringLiteral("SELECT COUNT(*) AS NbSessions, CAST(COALESCE(SUM(F_tirs),0) AS REAL) AS TotalTirs, "
                   "CAST(COALESCE(SUM(CASE  WHEN F_mds = 1 THEN F_tirs  ELSE 0 END),0) AS REAL) AS "
                   "TotalTirsMDS FROM T_SESSIONS "
                   "WHERE F_idarme = :idarme");

const QStringList kEntretienLabels{QStringLiteral("Nbr. de Tirs depuis décuivrant"),
                                   QStringLiteral("Nbr. de Tirs depuis décarbonant"),
                                   QStringLiteral("Nbr. de Tirs depuis nettoyage MDS")};

const QStringList kStatsLabels{
    QStringLiteral("Nombre total de Tirs"), QStringLiteral("Nombre total de Tirs avec MDS"),
    QStringLiteral("Nombre de sessions totales"), QStringLiteral("Moyenne de Tirs par session")};
const QStringList kStatsVueLabels{
    QStringLiteral("Nombre total de Tirs de la vue"), QStringLiteral("Nombre total de Tirs MDS de la vue"),
    QStringLiteral("Nombre de sessions de la vue"), QStringLiteral("Moyenne de Tirs de la Vue")};

// Closes the query whatever happens to the read.
struct CloseOnExit {
    Query& query;
    ~CloseOnExit() { query.close(); }
};

} // namespace

void Logbook::setWeaponTitle(const QString& caption, int color) {
    weaponTitle_ = {caption, color};
    Q_EMIT weaponTitleChanged();
}

void Logbook::clearWeapons() {
    setWeaponTitle(QString(), EmptyTitleColor);
    weapons_.clear();
}

void Logbook::loadWeapons() {
    clearWeapons();
    CloseOnExit closer{query()};
    query().setSql(kSelectArmes);
    query().open();
    const int cId = query().column("F_idx");
    const int cArme = query().column("Arme");
    const int cDecuivrant = query().column("F_maxtirdecuivrant");
    const int cDecarbonant = query().column("F_maxtirdecarbonant");
    const int cModerateur = query().column("F_maxtirmoderateur");
    const int cColor = query().column("F_Color");
    std::vector<WeaponsModel::Row> rows;
    while (!query().eof()) {
        WeaponsModel::Row row;
        row.carrier.id = query().intAt(cId);
        row.carrier.copperThreshold = query().intAt(cDecuivrant);
        row.carrier.carbonThreshold = query().intAt(cDecarbonant);
        row.carrier.moderatorThreshold = query().intAt(cModerateur);
        row.carrier.color = query().intAt(cColor);
        row.Arme = query().textAt(cArme);
        rows.push_back(std::move(row));
        query().next();
    }
    weapons_.setRows(std::move(rows));
}

void Logbook::clearMaintenance() {
    maintenance_.clear();
    maintenanceAlerts_ = Alerts();
    for (int r = 0; r < kEntretienLabels.size(); ++r)
        maintenance_.setCell(r, 0, kEntretienLabels.at(r));
    Q_EMIT maintenanceAlertsChanged();
}

void Logbook::loadMaintenance(int key, int copperThreshold, int carbonThreshold, int moderatorThreshold) {
    int sinceCopper = 0;
    int sinceCarbon = 0;
    int sinceModerator = 0;
    {
        CloseOnExit closer{query_};
        query_.setSql(kSelectEntretien);
        query_.bindInt("idarme", key);
        query_.open();
        sinceCopper = query_.fieldInt("DepuisDecuivrant");
        sinceCarbon = query_.fieldInt("DepuisDecarbonnant");
        sinceModerator = query_.fieldInt("DepuisCleanMDS");
    }
    maintenance_.setCell(0, 1, QString::number(sinceCopper));
    maintenance_.setCell(1, 1, QString::number(sinceCarbon));
    maintenance_.setCell(2, 1, QString::number(sinceModerator));
    maintenanceAlerts_ = {sinceCopper > copperThreshold, sinceCarbon > carbonThreshold,
                          sinceModerator > moderatorThreshold};
    Q_EMIT maintenanceAlertsChanged();
}

void Logbook::clearSessions() {
    sessions_.clear();
    statistics_.clear();
    for (int r = 0; r < 4; ++r) {
        statistics_.setCell(r, 0, kStatsLabels.at(r));
        statistics_.setCell(r, 2, kStatsVueLabels.at(r));
    }
    clearMaintenance();
    Q_EMIT sessionsViewCleared();
}

void Logbook::loadSessions(int key, int periodIndex, bool ascending, const QDate& today) {
    clearSessions();
    const Periods::Range period = Periods::range(periodIndex, today);

    CloseOnExit closer{query()};
    query().setSql(kSelectSessions + (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")) +
                   QStringLiteral(", Stand"));
    query().bindInt("idarme", key);
    query().bindDate("dateDebut", DateValue::fromDate(period.start));
    query().bindDate("dateFin", DateValue::fromDate(period.end));
    query().open();

    const int cId = query().column("F_idx");
    const int cTirs = query().column("F_tirs");
    const int cDate = query().column("F_date");
    const int cStand = query().column("Stand");
    const int cMunition = query().column("Munition");
    const int cEpreuve = query().column("Epreuve");
    const int cOptique = query().column("Optique");
    const int cResultat = query().column("F_resultat");
    const int cMeteo = query().column("F_meteo");
    const int cTemperature = query().column("F_temperature");
    const int cVent = query().column("F_vent");
    const int cPrix = query().column("Prixunitaire");
    const int cMds = query().column("F_mds");
    const int cDecuivrant = query().column("F_decuivrant");
    const int cDecarbonnant = query().column("F_decarbonnant");
    const int cCleanemds = query().column("F_cleanemds");

    TextPool stands, munitions, epreuves, optiques, meteos, temperatures, vents;
    std::vector<SessionsModel::Row> rows;
    while (!query().eof()) {
        SessionsModel::Row row;
        row.carrier.id = query().intAt(cId);
        row.tirs = query().intAt(cTirs);
        row.date = query().dateAt(cDate);
        row.stand = query().textAt(cStand, stands);
        row.munition = query().textAt(cMunition, munitions);
        row.epreuve = query().textAt(cEpreuve, epreuves);
        row.carrier.optic = query().textAt(cOptique, optiques);
        row.carrier.results = query().textAt(cResultat);
        row.carrier.meteo = query().textAt(cMeteo, meteos);
        row.carrier.temperature = query().textAt(cTemperature, temperatures);
        row.carrier.vent = query().textAt(cVent, vents);
        row.carrier.unitPrice = query().doubleAt(cPrix);
        row.mds = query().intAt(cMds) == 1;
        row.decuivrant = query().intAt(cDecuivrant) == 1;
        row.decarbonnant = query().intAt(cDecarbonnant) == 1;
        row.cleanemds = query().intAt(cCleanemds) == 1;
        rows.push_back(std::move(row));
        query().next();
    }
    sessions_.setRows(std::move(rows));
}

void Logbook::loadWeaponStatistics(int key) {
    int nbSessions = 0;
    double totalTirs = 0;
    double totalTirsMds = 0;
    {
        CloseOnExit closer{query()};
        query().setSql(kSelectStatsArme);
        query().bindInt("idarme", key);
        query().open();
        totalTirs = query().fieldDouble("TotalTirs");
        totalTirsMds = query().fieldDouble("TotalTirsMDS");
        nbSessions = query().fieldInt("NbSessions");
    }
    statistics_.setCell(0, 1, Formats::general(totalTirs));
    statistics_.setCell(1, 1, Formats::general(totalTirsMds));
    statistics_.setCell(2, 1, QString::number(nbSessions));
    statistics_.setCell(3, 1, nbSessions < 1 ? QString() : Formats::upTo(totalTirs / nbSessions, 2));
}

void Logbook::computeViewStatistics() {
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
