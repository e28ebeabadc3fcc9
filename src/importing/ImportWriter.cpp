// SPDX-License-Identifier: GPL-3.0-or-later
// The import's dated copy, then its one transaction.
#include "ImportWriter.h"

#include "ImportPlan.h"
#include "ImportingText.h"
#include "NameKey.h"
#include "catalogs/CatalogRecords.h"
#include "data/Backup.h"
#include "data/Logbook.h"
#include "records/WeaponRecord.h"

#include <sqlite3.h>

namespace Text = ImportingText;

namespace {

const QString kInsertSession = QStringLiteral(R"sql(
    INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds,
                            F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds,
                            F_meteo, F_temperature, F_vent, F_resultat)
    VALUES (:date, :idarme, :idmunition, :idstand, :idepreuve, :tirs, :mds,
            -1, :decuivrant, :decarbonnant, :cleanemds,
            :meteo, :temperature, :vent, :resultat)
)sql");

// The sessions' insert, prepared once on the write's connection and run for each session.
class SessionInsert {
public:
    using Parameter = ImportFields::Field; // each field of a session is one parameter

    explicit SessionInsert(Connection& connection) : connection_(connection) {
        const QByteArray sql = kInsertSession.toUtf8();
        if (sqlite3_prepare_v2(connection.handle(), sql.constData(), int(sql.size()), &statement_, nullptr) !=
            SQLITE_OK)
            throw DbError(connection.errorMessage());
        // In the order of the fields.
        static const char* const names[ImportFields::FieldCount] = {
            ":date",       ":idarme",       ":idstand",   ":idepreuve", ":idmunition",  ":tirs", ":mds",
            ":decuivrant", ":decarbonnant", ":cleanemds", ":meteo",     ":temperature", ":vent", ":resultat"};
        for (int p = 0; p < ImportFields::FieldCount; ++p)
            index_[p] = sqlite3_bind_parameter_index(statement_, names[p]);
    }
    ~SessionInsert() { sqlite3_finalize(statement_); }
    SessionInsert(const SessionInsert&) = delete;
    SessionInsert& operator=(const SessionInsert&) = delete;

    void bind(Parameter p, double value) { check(sqlite3_bind_double(statement_, index_[p], value)); }
    void bind(Parameter p, int value) { check(sqlite3_bind_int(statement_, index_[p], value)); }
    void bind(Parameter p, const QString& value) {
        const QByteArray utf8 = value.toUtf8();
        check(sqlite3_bind_text(statement_, index_[p], utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT));
    }
    void run() {
        if (sqlite3_step(statement_) != SQLITE_DONE) {
            const QString message = connection_.errorMessage();
            sqlite3_reset(statement_);
            throw DbError(message);
        }
        sqlite3_reset(statement_);
    }

private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw DbError(connection_.errorMessage());
    }

    Connection& connection_;
    sqlite3_stmt* statement_ = nullptr;
    int index_[ImportFields::FieldCount] = {};
};

// Creates one entry from its name: a weapon or an ammunition splits it into its two parts.
int create(Query& query, const ImportPlan::Entry& entry) {
    const NameKey::Parts parts = NameKey::split(entry.name);
    switch (entry.kind) {
    case ImportPlan::Weapon: {
        WeaponRecord weapon;
        weapon.marque = parts.first;
        weapon.modele = parts.second;
        weapon.insert(query);
        break;
    }
    case ImportPlan::Ammunition: {
        AmmunitionRecord ammunition;
        ammunition.fabriquant = parts.first;
        ammunition.reference = parts.second;
        ammunition.fcttrainee = QStringLiteral("G1");
        ammunition.insert(query);
        break;
    }
    case ImportPlan::Range: {
        RangeRecord range;
        range.name = entry.name;
        range.insert(query);
        break;
    }
    case ImportPlan::Event: {
        EventRecord event;
        event.epreuve = entry.name;
        event.insert(query);
        break;
    }
    case ImportPlan::KindCount:
        break;
    }
    return query.lastInsertedKey();
}

} // namespace

namespace ImportWriter {

LargeCache::LargeCache(Connection& connection) : connection_(connection), previous_(-2000) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection_.handle(), "PRAGMA cache_size", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        previous_ = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_exec(connection_.handle(), "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
}

LargeCache::~LargeCache() {
    const QByteArray pragma = "PRAGMA cache_size = " + QByteArray::number(previous_);
    sqlite3_exec(connection_.handle(), pragma.constData(), nullptr, nullptr, nullptr);
}

Result write(Logbook& logbook, const ImportPlan& plan) {
    Result result;
    QString error;
    result.copyPath = makeDatedCopy(logbook.connection().fileName(), QStringLiteral("import"), &error);
    if (result.copyPath.isEmpty()) {
        result.error = Text::CopyFailed.arg(error);
        return result;
    }

    // Only the entries a line going in needs are created.
    const std::vector<ImportPlan::Entry>& entries = plan.entries();
    std::vector<bool> needed(entries.size(), false);
    for (const ImportLine& line : plan.lines())
        if (plan.goesIn(line))
            for (int kind = 0; kind < ImportPlan::KindCount; ++kind)
                if (const int entry = plan.entryOf(line, ImportPlan::Kind(kind)); entry >= 0)
                    needed[entry] = true;

    try {
        const LargeCache cache(logbook.connection());
        logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
            std::vector<int> keys(entries.size(), -1);
            for (size_t i = 0; i < entries.size(); ++i) {
                keys[i] = entries[i].key;
                if (needed[i] && entries[i].key <= 0) {
                    keys[i] = create(query, entries[i]);
                    ++result.created;
                }
            }
            const auto keyOf = [&](const ImportLine& line, ImportPlan::Kind kind) {
                const int entry = plan.entryOf(line, kind);
                return entry < 0 ? -1 : keys[entry];
            };
            // The one statement run for every session, bound by its parameters' positions, found
            // once: tens of thousands of rows are bound without searching their names each time.
            SessionInsert insert(logbook.connection());
            for (const ImportLine& line : plan.lines()) {
                if (!plan.goesIn(line))
                    continue;
                const ImportedSession& s = line.session;
                insert.bind(ImportFields::Date, DateValue::fromDate(s.date).julian());
                insert.bind(ImportFields::Weapon, keyOf(line, ImportPlan::Weapon));
                insert.bind(ImportFields::Ammunition, keyOf(line, ImportPlan::Ammunition));
                insert.bind(ImportFields::Range, keyOf(line, ImportPlan::Range));
                insert.bind(ImportFields::Event, keyOf(line, ImportPlan::Event));
                insert.bind(ImportFields::Shots, s.shots);
                insert.bind(ImportFields::Moderator, s.moderator ? 1 : 0);
                insert.bind(ImportFields::Copper, s.copper ? 1 : 0);
                insert.bind(ImportFields::Carbon, s.carbon ? 1 : 0);
                insert.bind(ImportFields::ModeratorCleaning, s.moderatorCleaning ? 1 : 0);
                insert.bind(ImportFields::Weather, s.weather);
                insert.bind(ImportFields::Temperature, s.temperature);
                insert.bind(ImportFields::Wind, s.wind);
                insert.bind(ImportFields::Result, s.result);
                insert.run();
                ++result.added;
            }
        });
    } catch (const DbError& e) {
        result.error = Text::WriteFailed.arg(e.message());
        result.added = 0;
        result.created = 0;
        return result;
    }
    result.written = true;
    return result;
}

} // namespace ImportWriter
