// SPDX-License-Identifier: GPL-3.0-or-later
// The import's one transaction, its dated copy and its undoing.
#include "ImportWriter.h"

#include "ImportPlan.h"
#include "ImportingText.h"
#include "NameKey.h"
#include "catalogs/CatalogRecords.h"
#include "data/Backup.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "records/WeaponRecord.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

int lastKey(Query& query) {
    ReadGuard read{query};
    query.setSql(QStringLiteral("SELECT last_insert_rowid()"));
    query.open();
    return query.intAt(0);
}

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
    return lastKey(query);
}

} // namespace

namespace ImportWriter {

QString datedCopyPath(const QString& logbookPath, const QString& what, const QDateTime& when) {
    const QFileInfo info(logbookPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base =
        info.dir().filePath(info.completeBaseName() + QStringLiteral("-avant-") + what + QLatin1Char('-') +
                            when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString path = base + suffix;
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = base + QLatin1Char('-') + QString::number(n) + suffix;
    return path;
}

Result write(Logbook& logbook, const ImportPlan& plan) {
    Result result;
    const QString path = logbook.connection().fileName();
    const QString copy = datedCopyPath(path, QStringLiteral("import"), QDateTime::currentDateTime());
    QString error;
    if (!backupDatabase(path, copy, &error)) {
        result.error = Text::CopyFailed.arg(error);
        return result;
    }
    result.copyPath = copy;

    // Only the entries a line going in needs are created.
    const std::vector<ImportPlan::Entry>& entries = plan.entries();
    std::vector<bool> needed(entries.size(), false);
    for (const ImportLine& line : plan.lines())
        if (plan.goesIn(line))
            for (int kind = 0; kind < ImportPlan::KindCount; ++kind)
                if (const int entry = plan.entryOf(line, ImportPlan::Kind(kind)); entry >= 0)
                    needed[entry] = true;

    try {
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
            query.setSql(kInsertSession);
            for (const ImportLine& line : plan.lines()) {
                if (!plan.goesIn(line))
                    continue;
                const ImportedSession& s = line.session;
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
                query.reset();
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

bool restore(Connection& connection, const QString& copyPath, QString* error) {
    const auto fail = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (!QFileInfo(copyPath).isFile())
        return fail(QStringLiteral("%1 : fichier introuvable").arg(copyPath));
    sqlite3* from = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(copyPath).absoluteFilePath()).constData(), &from,
                             SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(from ? sqlite3_errmsg(from) : sqlite3_errstr(rc));
        sqlite3_close(from);
        return fail(message);
    }
    sqlite3_backup* backup = sqlite3_backup_init(connection.handle(), "main", from, "main");
    if (!backup) {
        sqlite3_close(from);
        return fail(connection.errorMessage());
    }
    // One step: the logbook is rewritten in one transaction of its own connection.
    rc = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    sqlite3_close(from);
    if (rc != SQLITE_DONE || finished != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errstr(rc != SQLITE_DONE ? rc : finished)));
    return true;
}

} // namespace ImportWriter
