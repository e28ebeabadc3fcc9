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

// One statement for every session of the import. F_idoptique is always written as -1 because the
// file maps no column to it. Every other field comes from a named parameter bound for each line.
const QString kInsertSession = QStringLiteral(R"sql(
    INSERT INTO T_SESSIONS (F_date, F_idarme, F_idmunition, F_idstand, F_idepreuve, F_tirs, F_mds,
                            F_idoptique, F_decuivrant, F_decarbonnant, F_cleanemds,
                            F_meteo, F_temperature, F_vent, F_resultat)
    VALUES (:date, :idarme, :idmunition, :idstand, :idepreuve, :tirs, :mds,
            -1, :decuivrant, :decarbonnant, :cleanemds,
            :meteo, :temperature, :vent, :resultat)
)sql");

// Creates one entry from its name: a weapon or an ammunition splits it into its two parts.
int create(Query& query, const ImportPlan::Entry& entry) {
    // The name is split once for every kind. Only the weapon and ammunition cases use the two
    // parts; a range or an event keeps the whole name.
    const NameKey::Parts parts = NameKey::split(entry.name);
    switch (entry.kind) {
    case ImportPlan::Weapon: {
        WeaponRecord weapon;
        weapon.marque = parts.first;
        weapon.modele = parts.second;
        weapon.insert(query);
        // The file says nothing of when the weapon was bought: no date, not the day count 0.
        const int key = query.lastInsertedKey();
        // The key was read before setSql swapped the insert for this UPDATE. That saved key is
        // what this case returns, not the lastInsertedKey at the end.
        query.setSql(QStringLiteral("UPDATE T_ARMES SET F_dateachat = NULL WHERE F_idx = :idx"));
        query.bindInt("idx", key);
        query.exec();
        return key;
    }
    case ImportPlan::Ammunition: {
        AmmunitionRecord ammunition;
        ammunition.fabriquant = parts.first;
        ammunition.reference = parts.second;
        // Every created ammunition gets the drag function G1, since the file has no column for it.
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
    // KindCount is only the number of kinds, not a kind of entry: nothing is inserted and the last
    // inserted key is returned as it stands.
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

Result write(Logbook& logbook, const ImportPlan& plan, const Progress& progress) {
    Result result;
    QString error;
    // The copy is made before and outside the transaction. When it fails nothing else runs, and
    // copyPath is empty.
    result.copyPath = makeDatedCopy(logbook.connection().fileName(), QStringLiteral("import"), &error);
    if (result.copyPath.isEmpty()) {
        result.error = Text::CopyFailed.arg(error);
        return result;
    }

    // Only the entries a line going in needs are created.
    const std::vector<ImportPlan::Entry>& entries = plan.entries();
    // needed is indexed like entries. Each line going in marks the entry that each of its kinds
    // points to, so an entry named only by lines left out is never created. total counts the
    // sessions to write, for progress.
    std::vector<bool> needed(entries.size(), false);
    int total = 0;
    for (const ImportLine& line : plan.lines()) {
        if (!plan.goesIn(line))
            continue;
        ++total;
        for (int kind = 0; kind < ImportPlan::KindCount; ++kind)
            if (const int entry = plan.entryOf(line, ImportPlan::Kind(kind)); entry >= 0)
                needed[entry] = true;
    }

    try {
        // The cache's size is put back when cache leaves the try block, once the write has ended
        // either way.
        const LargeCache cache(logbook.connection());
        logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
            // keys starts from each entry's existing key. A needed entry with a key <= 0 is
            // created here and its new key takes its place, so the sessions below point at the
            // rows this same transaction inserted.
            std::vector<int> keys(entries.size(), -1);
            for (size_t i = 0; i < entries.size(); ++i) {
                keys[i] = entries[i].key;
                if (needed[i] && entries[i].key <= 0) {
                    keys[i] = create(query, entries[i]);
                    ++result.created;
                }
            }
            // keyOf gives -1 when the line has no entry of that kind, and that -1 is written as
            // the session's id.
            const auto keyOf = [&](const ImportLine& line, ImportPlan::Kind kind) {
                const int entry = plan.entryOf(line, kind);
                return entry < 0 ? -1 : keys[entry];
            };
            // One statement prepared once and run for every session; the query finds each
            // parameter's place once too.
            query.setSql(kInsertSession);
            for (const ImportLine& line : plan.lines()) {
                if (!plan.goesIn(line))
                    continue;
                const ImportedSession& s = line.session;
                query.reset();
                query.bindDate("date", DateValue::fromDate(s.date));
                query.bindInt("idarme", keyOf(line, ImportPlan::Weapon));
                query.bindInt("idmunition", keyOf(line, ImportPlan::Ammunition));
                query.bindInt("idstand", keyOf(line, ImportPlan::Range));
                query.bindInt("idepreuve", keyOf(line, ImportPlan::Event));
                query.bindInt("tirs", s.shots);
                query.bindInt("mds", s.moderator ? 1 : 0);
                query.bindInt("decuivrant", s.copper ? 1 : 0);
                query.bindInt("decarbonnant", s.carbon ? 1 : 0);
                query.bindInt("cleanemds", s.moderatorCleaning ? 1 : 0);
                query.bindText("meteo", s.weather);
                query.bindText("temperature", s.temperature);
                query.bindText("vent", s.wind);
                query.bindText("resultat", s.result);
                query.exec();
                // progress is told after every 1000th session and once more at the end. The last
                // call therefore always has written == total, even with fewer than 1000 sessions.
                if (++result.added % 1000 == 0 && progress)
                    progress(result.added, total);
            }
            if (progress)
                progress(result.added, total);
        });
    } catch (const DbError& e) {
        // The transaction was rolled back, so both counts go back to 0; copyPath keeps the copy
        // already made.
        result.error = Text::WriteFailed.arg(e.message());
        result.added = 0;
        result.created = 0;
        return result;
    }
    result.written = true;
    return result;
}

} // namespace ImportWriter
