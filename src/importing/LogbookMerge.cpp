// SPDX-License-Identifier: GPL-3.0-or-later
// The merge as a whole: what refuses another logbook, the other attached read-only to the open
// one's connection and merged table after table (MergeStep), the report of what it did.
#include "LogbookMerge.h"

#include "ImportWriter.h"
#include "MergeDetail.h"
#include "MergeStep.h"
#include "MergeTables.h"
#include "MergeValues.h"
#include "NameKey.h"
#include "data/Backup.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "data/ReadOnlyUri.h"
#include "data/SafeFiles.h"
#include "data/SessionLikeness.h"
#include "data/Tables.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

namespace Text {
// Texts that only the merge shows. In most of them %1 is the other file's name.
const QString SameFile = QStringLiteral("La base de données à fusionner est la base ouverte elle-même.");
const QString NotALogbook = QStringLiteral("%1 n'est pas une base de données Carnetir.");
const QString Interrupted = QStringLiteral(
    "%1 porte une écriture interrompue : ouvrez-la d'abord dans Carnetir, qui la remettra en état.");
const QString Busy =
    QStringLiteral("%1 est en cours d'écriture par un autre programme ; réessayez dans un moment.");
const QString OtherShape = QStringLiteral("%1 ne peut pas être fusionnée : %2");
const QString NoSuchWeapon = QStringLiteral("aucune arme « %1 » dans %2.");
const QString NoSuchWeaponHere = QStringLiteral("aucune arme « %1 » dans la base ouverte.");
// Shown when the SQLite library was built without URI filenames, which the read-only ATTACH in run
// needs.
const QString NoUri =
    QStringLiteral("cette version de SQLite ne sait pas ouvrir une base en lecture seule à côté "
                   "d'une autre");
const QString NotReadOnly = QStringLiteral("l'autre base n'a pas pu être ouverte en lecture seule");
const QString CopyFailed = QStringLiteral(
    "La copie datée de la base de données n'a pas pu être faite (%1) : rien n'a été fusionné.");
const QString Failed = QStringLiteral("La fusion a échoué, la base de données est inchangée : %1");
// %1 is a table's title, %2 the rows added and %3 the rows already present.
const QString Line = QStringLiteral("%1 : %2 ajouté(s), %3 déjà présent(s)\n");
const QString Refused = QStringLiteral("%1 : %2 %3, une valeur ne pouvant être lue :\n");
const QString RefusedOne = QStringLiteral("ligne refusée");
const QString RefusedMany = QStringLiteral("lignes refusées");
const QString Reason = QStringLiteral("  %1\n");
const QString Emptied = QStringLiteral("%1 : %2 %3 :\n");
const QString EmptiedOne = QStringLiteral("ligne reprise, une valeur illisible laissée vide");
const QString EmptiedMany = QStringLiteral("lignes reprises, une valeur illisible laissée vide");
const QString Orphans = QStringLiteral("%1 : %2 %3\n");
const QString OrphanOne = QStringLiteral("ligne non reprise, rattachée à une ligne refusée ou absente");
const QString OrphanMany = QStringLiteral("lignes non reprises, rattachées à une ligne refusée ou absente");
} // namespace Text

// Thrown at the end of a simulation, so the write rolls everything back.
class SimulationOver : public DbError {
public:
    // It has no message. run catches it by its own type before DbError, so its text is never
    // shown.
    SimulationOver() : DbError(QString()) {}
};

// The key of a name, for SQL: NULL stays NULL.
void nameKey(sqlite3_context* context, int, sqlite3_value** values) {
    // A NULL name stays NULL instead of getting a key, so in SQL two missing names never compare
    // equal.
    if (sqlite3_value_type(values[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(values[0]));
    // sqlite3_value_bytes is called after sqlite3_value_text, so the length is that of the UTF-8
    // text just returned.
    const QByteArray key = NameKey::of(QString::fromUtf8(text, sqlite3_value_bytes(values[0]))).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, because key is freed when the function returns.
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// A weapon's name, "make - model", reduced as the merge and the import match it.
QString weaponKey(const QString& name) {
    // The key comes from the split parts joined with nothing between them, not from the raw name.
    // keysOf builds names as make, " - ", model, and both logbooks go through this one function.
    const NameKey::Parts parts = NameKey::split(name);
    return NameKey::of(parts.first + parts.second);
}

} // namespace

namespace LogbookMerge {

// kind, when given, is set to None first and changed only by a refusal. An empty result means the
// other logbook can be merged.
QString refusal(Logbook& logbook, const QString& otherPath, Refusal* kind) {
    const auto refused = [&](Refusal why, const QString& message) {
        if (kind)
            *kind = why;
        return message;
    };
    if (kind)
        *kind = Refusal::None;
    const QString path = logbook.connection().fileName();
    const QString name = QFileInfo(otherPath).fileName();
    // The same file is caught by its absolute path or by isSameFile, and is reported as
    // NotALogbook.
    if (QFileInfo(otherPath).absoluteFilePath() == QFileInfo(path).absoluteFilePath() ||
        isSameFile(otherPath, path))
        return refused(Refusal::NotALogbook, Text::SameFile);
    // A journal is a write cut short only when no program is writing: another program's write
    // going on leaves the last committed state readable.
    const auto interrupted = [&] {
        // A non-empty journal beside the file counts as an interrupted write only while no program
        // is writing the file.
        return QFileInfo(otherPath + QStringLiteral("-journal")).size() > 0 && !isBeingWritten(otherPath);
    };
    if (interrupted())
        return refused(Refusal::Unreadable, Text::Interrupted.arg(name));
    Logbook other;
    if (!other.openReadOnly(otherPath)) {
        // A failed open is blamed first on another program writing, then on an interrupted write,
        // and only then on the file not being a logbook.
        if (isBeingWritten(otherPath))
            return refused(Refusal::Unreadable, Text::Busy.arg(name));
        if (interrupted())
            return refused(Refusal::Unreadable, Text::Interrupted.arg(name));
        return refused(Refusal::NotALogbook, Text::NotALogbook.arg(name));
    }
    // A table of another shape is named now, before anything is copied.
    try {
        // Every table of the schema is checked and the first one of another shape refuses the
        // file. A read error during these checks is reported as the file being busy.
        for (const Schema::Table& table : Schema::tables())
            if (const QString fault = Tables::shapeFault(other.query(), table); !fault.isEmpty())
                return refused(Refusal::NotALogbook, Text::OtherShape.arg(name, fault));
    } catch (const DbError&) {
        return refused(Refusal::Unreadable, Text::Busy.arg(name));
    }
    return QString();
}

Result run(Logbook& logbook, const QString& otherPath, bool simulation, const WeaponMatches& matches) {
    Result result;
    if (const QString refused = refusal(logbook, otherPath); !refused.isEmpty()) {
        result.error = refused;
        return result;
    }
    // Checked before the copy is made, so no copy is left behind for a merge that cannot run.
    if (!sqlite3_compileoption_used("USE_URI")) {
        result.error = Text::Failed.arg(Text::NoUri);
        return result;
    }
    // A simulation makes no copy, since everything it does is rolled back.
    if (!simulation) {
        QString error;
        result.copyPath = makeDatedCopy(logbook.connection().fileName(), QStringLiteral("fusion"), &error);
        if (result.copyPath.isEmpty()) {
            result.error = Text::CopyFailed.arg(error);
            return result;
        }
    }

    sqlite3* handle = logbook.connection().handle();
    // cle_nom exposes nameKey to SQL for the merge's statements. SQLITE_DIRECTONLY keeps it out of
    // triggers and views.
    sqlite3_create_function_v2(handle, "cle_nom", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_DIRECTONLY,
                               nullptr, &nameKey, nullptr, nullptr, nullptr);
    SessionLikeness::addDayFunction(handle);
    MergeValues::addFunctions(handle);
    Query attach(logbook.connection());
    // The SimulationOver clause must stay before the DbError one. SimulationOver derives from
    // DbError, so in the other order every simulation would be reported as a failure.
    try {
        // ATTACH cannot run inside an open transaction, so one still active is rolled back first.
        if (logbook.transaction().active())
            logbook.transaction().rollback();
        attach.setSql(QStringLiteral("ATTACH DATABASE :uri AS autre"));
        attach.bindText("uri", ReadOnlyUri::of(otherPath));
        attach.exec();
        attach.close();
        // sqlite3_db_readonly gives 1 only for a read-only schema, 0 for read-write and -1 when
        // "autre" is not attached. Anything but 1 stops the merge before any write.
        if (sqlite3_db_readonly(handle, "autre") != 1)
            throw DbError(Text::NotReadOnly);
        // The large cache covers only the write. It is put back as the try block ends, before the
        // DETACH below.
        const ImportWriter::LargeCache cache(logbook.connection());
        logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
            // mapped and temporary are shared by every table, in the order of MergeTables::all().
            // mapped also goes on to MergeDetail::read, and the temporary tables are dropped only
            // after the last table.
            QSet<QString> mapped;
            QStringList temporary;
            for (const MergeTables::Table& table : MergeTables::all())
                result.tables.push_back(MergeStep::mergeTable(query, table, mapped, temporary, matches));
            result.detail = MergeDetail::read(query, mapped);
            for (const QString& name : temporary)
                MergeStep::runSql(query, QStringLiteral("DROP TABLE temp.%1").arg(name));
            // Throwing from inside the write rolls back every row the simulation added. The counts
            // already kept in result.tables and result.detail stay.
            if (simulation)
                throw SimulationOver();
        });
        result.done = true;
    } catch (const SimulationOver&) {
        result.done = true;
    } catch (const DbError& e) {
        // Another program's write that outlasted the wait is said as such.
        result.error = isBeingWritten(otherPath) ? Text::Busy.arg(QFileInfo(otherPath).fileName())
                                                 : Text::Failed.arg(e.message());
        // The counts are dropped because the rollback undid what they count.
        result.tables.clear();
        // Nothing was merged: the copy of the logbook as it still is would only be in the way.
        if (!result.copyPath.isEmpty()) {
            // Only a real merge has a copy here.
            QFile::remove(result.copyPath);
            result.copyPath.clear();
        }
    }
    try {
        // Runs whatever happened above. When the ATTACH itself failed, this DETACH throws and the
        // throw is ignored.
        attach.setSql(QStringLiteral("DETACH DATABASE autre"));
        attach.exec();
    } catch (const DbError&) {
        // Not attached: nothing to undo.
    }
    attach.close();
    return result;
}

WeaponMatches weaponsByName(Logbook& logbook, const QString& otherPath,
                            const std::vector<std::pair<QString, QString>>& names, QString* error) {
    // Every weapon by the key of its name, the first of two alike winning.
    const auto keysOf = [](Query& query) {
        // Rows are read in F_idx order, so of two weapons with one key the lowest index is kept.
        // COALESCE turns a missing make or model into empty text.
        QHash<QString, int> keys;
        ReadGuard read{query};
        query.setSql(
            QStringLiteral("SELECT F_idx, COALESCE(F_marque, ''), COALESCE(F_modele, '') FROM T_ARMES "
                           "ORDER BY F_idx"));
        for (query.open(); !query.eof(); query.next()) {
            const QString key = weaponKey(query.textAt(1) + QStringLiteral(" - ") + query.textAt(2));
            if (!keys.contains(key))
                keys.insert(key, query.intAt(0));
        }
        return keys;
    };
    Logbook other;
    if (!other.openReadOnly(otherPath)) {
        if (error)
            *error = Text::NotALogbook.arg(QFileInfo(otherPath).fileName());
        return {};
    }
    // Both logbooks are read through the same lambda, so their keys compare.
    const QHash<QString, int> theirs = keysOf(other.query());
    const QHash<QString, int> ours = keysOf(logbook.query());
    WeaponMatches matches;
    for (const auto& [otherName, hereName] : names) {
        // QHash::value gives 0 for a key not found, so 0 here means no such weapon.
        const int otherKey = theirs.value(weaponKey(otherName));
        const int hereKey = ours.value(weaponKey(hereName));
        // The first name missing on either side ends the call with no matches at all, and error
        // says which logbook lacks it.
        if (otherKey == 0 || hereKey == 0) {
            if (error)
                *error = otherKey == 0 ? Text::NoSuchWeapon.arg(otherName, QFileInfo(otherPath).fileName())
                                       : Text::NoSuchWeaponHere.arg(hereName);
            return {};
        }
        // Each pair holds the other logbook's key, then the open one's, in the order of names.
        matches.push_back({otherKey, hereKey});
    }
    return matches;
}

QString detailReport(const Result& result) {
    return MergeDetail::report(result.detail);
}

// Tables come in result.tables' order. A counts line appears only when rows were added or already
// present, then the refused, emptied and orphaned rows each get a line with singular or plural
// wording. Reasons are indented under the refused and emptied lines.
QString report(const Result& result) {
    QString text;
    for (const TableCount& count : result.tables) {
        if (count.added > 0 || count.present > 0)
            text += Text::Line.arg(count.title).arg(count.added).arg(count.present);
        if (count.refused > 0) {
            text += Text::Refused.arg(count.title)
                        .arg(count.refused)
                        .arg(Formats::plural(count.refused, Text::RefusedOne, Text::RefusedMany));
            for (const QString& reason : count.reasons)
                text += Text::Reason.arg(reason);
        }
        if (count.emptied > 0) {
            text += Text::Emptied.arg(count.title)
                        .arg(count.emptied)
                        .arg(Formats::plural(count.emptied, Text::EmptiedOne, Text::EmptiedMany));
            for (const QString& reason : count.emptiedReasons)
                text += Text::Reason.arg(reason);
        }
        if (count.orphans > 0)
            text += Text::Orphans.arg(count.title)
                        .arg(count.orphans)
                        .arg(Formats::plural(count.orphans, Text::OrphanOne, Text::OrphanMany));
    }
    return text;
}

} // namespace LogbookMerge
