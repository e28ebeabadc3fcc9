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

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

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

// Closes the query whatever happens to the read.
struct CloseOnExit {
    Query& query;
    ~CloseOnExit() { query.close(); }
};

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
    query_.setSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    query_.open();
    while (!query_.eof()) {
        found.insert(query_.textAt(0).toUpper());
        query_.next();
    }
    query_.close();
    for (const QString& table : tableNames())
        if (!found.contains(table))
            return false;
    return true;
}

bool Logbook::keysAreRowIds() {
    // F_idx must be the row id (declared exactly INTEGER PRIMARY KEY, in a table with row ids):
    // the program writes rows without a key and finds them again by last_insert_rowid().
    for (const QString& table : tableNames()) {
        int keyColumns = 0;
        bool keyIsInteger = false;
        {
            CloseOnExit closer{query_};
            query_.setSql(QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:t)"));
            query_.bindText("t", table);
            query_.open();
            for (; !query_.eof(); query_.next()) {
                if (query_.intAt(2) == 0)
                    continue;
                ++keyColumns;
                keyIsInteger = query_.textAt(0).compare(QLatin1String("F_idx"), Qt::CaseInsensitive) == 0 &&
                               query_.textAt(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
            }
        }
        if (keyColumns != 1 || !keyIsInteger)
            return false;
        // A key declared DESC, or a table WITHOUT ROWID, keeps its key in an index of its own.
        CloseOnExit closer{query_};
        query_.setSql(QStringLiteral("SELECT COUNT(*) FROM pragma_index_list(:t) WHERE origin = 'pk'"));
        query_.bindText("t", table);
        query_.open();
        if (query_.intAt(0) != 0)
            return false;
    }
    return true;
}

bool Logbook::hold(const QString& path) {
    // An advisory lock on the logbook itself, of a kind SQLite does not use: a second copy of the
    // program sees it, other programs are not hindered, and it goes with the process.
    const QByteArray native = QFile::encodeName(path);
    int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // cannot be opened at all: the open that follows says so
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return !held; // a file system without locks: nothing to hold
    }
    holdFd_ = fd;
    return true;
}

void Logbook::release() {
    if (holdFd_ >= 0) {
        ::close(holdFd_); // closing the descriptor drops its lock
        holdFd_ = -1;
    }
}

bool Logbook::open(const QString& path) {
    return openFile(path, false);
}

bool Logbook::openReadOnly(const QString& path) {
    return openFile(path, true);
}

bool Logbook::openFile(const QString& path, bool readOnly) {
    try {
        close();
        openFailure_ = OpenFailure::NotALogbook;
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists() || !info.isFile())
            return false;
        // A write cut short by a crash leaves its journal beside the file, and the file itself
        // possibly half rewritten (its header already counting pages not written yet). SQLite
        // puts it back from the journal at the first read, so it is judged after that read.
        const bool interrupted = hasJournal(path);
        if (!interrupted && !looksLikeCompleteDatabase(path))
            return false;
        if (!readOnly && !hold(path)) {
            openFailure_ = OpenFailure::InUse;
            return false;
        }
        connection_.open(path, readOnly);
        if (!hasLogbookTables() || (interrupted && !looksLikeCompleteDatabase(path))) {
            close();
            return false;
        }
        if (!keysAreRowIds()) {
            close();
            openFailure_ = OpenFailure::KeysNotRowIds;
            return false;
        }
        openFailure_ = OpenFailure::None;
        return true;
    } catch (const DbError&) {
        close();
        return false;
    }
}

void Logbook::close() {
    query_.close();
    try {
        transaction_.end();
    } catch (const DbError&) {
        // Closing the connection rolls back whatever is left.
    }
    connection_.close();
    release();
}

bool Logbook::lastInsertedKey(int& key, const QString& table) {
    key = -1;
    try {
        // The table name is pasted into the text: only the logbook's own tables are accepted.
        if (!tableNames().contains(table, Qt::CaseInsensitive))
            throw DbError(QStringLiteral("Table inconnue : %1").arg(table));
        if (transaction_.active())
            transaction_.rollback();
        transaction_.start();
        query_.setSql(QStringLiteral("SELECT DISTINCT last_insert_rowid() AS F_lastid FROM ") + table);
        query_.open();
        if (!query_.eof())
            key = query_.fieldInt("F_lastid");
        query_.close();
        transaction_.commit();
        return true;
    } catch (const DbError&) {
        query_.close();
        try {
            transaction_.rollback();
        } catch (const DbError&) {
        }
        key = -1;
        return false;
    }
}

bool Logbook::compact() {
    BusyCursor busy;
    query_.close();
    try {
        if (connection_.inTransaction())
            connection_.execDirect(QStringLiteral("End Transaction"));
        connection_.execDirect(QStringLiteral("Vacuum"));
        return true;
    } catch (const DbError&) {
        return false;
    }
}

bool Logbook::write(WriteKind kind, const QString& errorPrefix, const Statements& statements) {
    try {
        query_.close();
        if (kind == WriteKind::Insert && transaction_.active())
            transaction_.rollback();
        transaction_.start();
        statements(query_);
        query_.close();
        transaction_.commit();
    } catch (const DbError& e) {
        query_.close();
        try {
            transaction_.rollback();
        } catch (const DbError&) {
        }
        if (kind == WriteKind::Batch)
            throw;
        prompt().plain(errorPrefix + e.message());
        return false;
    }
    // Told once the transaction is over, so that a listener can read at once.
    Q_EMIT written();
    return true;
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

// The session columns are named one by one: a column another program added to T_SESSIONS under
// one of the names given to the joined values ("Stand"...) would otherwise stand in their place.
const QString kSelectSessions = QStringLiteral(
    "SELECT S.F_idx, S.F_date, S.F_tirs, S.F_mds, S.F_decuivrant, S.F_decarbonnant, S.F_cleanemds, "
    "S.F_meteo, S.F_temperature, S.F_vent, S.F_resultat, ST.F_name AS Stand, EP.F_epreuve AS Epreuve, "
    "MU.F_fabriquant ||' - '|| MU.F_reference AS Munition, MU.F_prixunitaire AS Prixunitaire, "
    "OP.F_marque ||' - '|| OP.F_modele AS Optique FROM T_SESSIONS S "
    "LEFT JOIN T_STANDS ST ON ST.F_idx = S.F_idstand LEFT JOIN T_EPREUVES EP ON EP.F_idx = S.F_idepreuve "
    "LEFT JOIN T_MUNITIONS MU ON MU.F_idx = S.F_idmunition LEFT JOIN T_OPTIQUES OP ON OP.F_idx = "
    "S.F_idoptique "
    "WHERE S.F_idarme = :idarme ");
const QString kWithinPeriod = QStringLiteral("AND S.F_date BETWEEN :dateDebut AND :dateFin ");
const QString kOrderByDate = QStringLiteral("ORDER BY S.F_date ");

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
    CloseOnExit closer{query_};
    query_.setSql(kSelectArmes);
    query_.open();
    const int cId = query_.column("F_idx");
    const int cArme = query_.column("Arme");
    const int cDecuivrant = query_.column("F_maxtirdecuivrant");
    const int cDecarbonant = query_.column("F_maxtirdecarbonant");
    const int cModerateur = query_.column("F_maxtirmoderateur");
    const int cColor = query_.column("F_Color");
    std::vector<WeaponsModel::Row> rows;
    while (!query_.eof()) {
        WeaponsModel::Row row;
        row.carrier.id = query_.intAt(cId);
        row.carrier.copperThreshold = query_.intAt(cDecuivrant);
        row.carrier.carbonThreshold = query_.intAt(cDecarbonant);
        row.carrier.moderatorThreshold = query_.intAt(cModerateur);
        row.carrier.color = query_.intAt(cColor);
        row.name = query_.textAt(cArme);
        rows.push_back(std::move(row));
        query_.next();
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
    // "Tout" shows every session of the weapon whatever its stored date, so that no record is
    // counted in the totals without being seen.
    std::optional<Periods::Range> range;
    if (periodIndex != Periods::All)
        range = Periods::range(periodIndex, today);
    sessions_.setRows(readSessions(key, range, ascending));
}

std::vector<SessionsModel::Row> Logbook::readSessions(int key, const std::optional<Periods::Range>& range,
                                                      bool ascending) {
    CloseOnExit closer{query_};
    query_.setSql(kSelectSessions + (range ? kWithinPeriod : QString()) + kOrderByDate +
                  (ascending ? QStringLiteral("ASC") : QStringLiteral("DESC")) + QStringLiteral(", Stand"));
    query_.bindInt("idarme", key);
    if (range) {
        query_.bindDate("dateDebut", DateValue::fromDate(range->start));
        query_.bindDate("dateFin", DateValue::fromDate(range->end));
    }
    query_.open();

    const int cId = query_.column("F_idx");
    const int cTirs = query_.column("F_tirs");
    const int cDate = query_.column("F_date");
    const int cStand = query_.column("Stand");
    const int cMunition = query_.column("Munition");
    const int cEpreuve = query_.column("Epreuve");
    const int cOptique = query_.column("Optique");
    const int cResultat = query_.column("F_resultat");
    const int cMeteo = query_.column("F_meteo");
    const int cTemperature = query_.column("F_temperature");
    const int cVent = query_.column("F_vent");
    const int cPrix = query_.column("Prixunitaire");
    const int cMds = query_.column("F_mds");
    const int cDecuivrant = query_.column("F_decuivrant");
    const int cDecarbonnant = query_.column("F_decarbonnant");
    const int cCleanemds = query_.column("F_cleanemds");

    TextPool stands, munitions, epreuves, optiques, meteos, temperatures, vents;
    std::vector<SessionsModel::Row> rows;
    while (!query_.eof()) {
        SessionsModel::Row row;
        row.carrier.id = query_.intAt(cId);
        row.tirs = query_.intAt(cTirs);
        row.date = query_.dateAt(cDate);
        row.stand = query_.textAt(cStand, stands);
        row.munition = query_.textAt(cMunition, munitions);
        row.epreuve = query_.textAt(cEpreuve, epreuves);
        row.carrier.optic = query_.textAt(cOptique, optiques);
        row.carrier.results = query_.textAt(cResultat);
        row.carrier.meteo = query_.textAt(cMeteo, meteos);
        row.carrier.temperature = query_.textAt(cTemperature, temperatures);
        row.carrier.vent = query_.textAt(cVent, vents);
        row.carrier.unitPrice = query_.doubleAt(cPrix);
        row.mds = query_.intAt(cMds) == 1;
        row.decuivrant = query_.intAt(cDecuivrant) == 1;
        row.decarbonnant = query_.intAt(cDecarbonnant) == 1;
        row.cleanemds = query_.intAt(cCleanemds) == 1;
        rows.push_back(std::move(row));
        query_.next();
    }
    return rows;
}

void Logbook::loadWeaponStatistics(int key) {
    int nbSessions = 0;
    double totalTirs = 0;
    double totalTirsMds = 0;
    {
        CloseOnExit closer{query_};
        query_.setSql(kSelectStatsArme);
        query_.bindInt("idarme", key);
        query_.open();
        totalTirs = query_.fieldDouble("TotalTirs");
        totalTirsMds = query_.fieldDouble("TotalTirsMDS");
        nbSessions = query_.fieldInt("NbSessions");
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
