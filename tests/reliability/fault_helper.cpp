// SPDX-License-Identifier: GPL-3.0-or-later
// The second process of the fault tests: the program's own data module writing in a loop (to be
// killed at any moment), the configuration being written in a loop, or another program holding
// an exclusive lock on a logbook.
//
//   carnetir-fault-helper write-sessions <logbook> <weapon key>
//   carnetir-fault-helper write-config <file>
//   carnetir-fault-helper hold-lock <logbook>
//   carnetir-fault-helper die-mid-commit <logbook> <weapon key> <step> insert|compact
//
// Every line on standard output is flushed at once, so the parent sees each line that was written
// before the process died.
#include "data/Logbook.h"
#include "data/LogbookViews.h"
#include "data/Prompt.h"
#include "data/Settings.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QDate>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// A message box of the data module is a failed write: the parent must know.
class ReportingPrompt final : public Prompt {
public:
    void error(const QString& text) override { say(QStringLiteral("error ") + text); }
    void warning(const QString& text) override { say(QStringLiteral("error ") + text); }
    void information(const QString& text) override { say(QStringLiteral("error ") + text); }
    bool confirm(const QString& text) override {
        say(QStringLiteral("error ") + text);
        return false;
    }
    void plain(const QString& text) override { say(QStringLiteral("error ") + text); }
};

const QString kInsertSession = QStringLiteral(
    "INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs, F_meteo, F_temperature, F_vent, F_resultat) "
    "VALUES (:date, :idarme, :tirs, :meteo, :temperature, :vent, :resultat)");

// Sessions written one by one, now and then three in one transaction, and the file compacted
// from time to time. Reports: "commit <key> <tag> <length of F_resultat>", "batch <tag>",
// "compacted". A batch's rows carry its tag in F_vent; a single session's tag is in F_meteo.
int writeSessions(const QString& path, int weapon) {
    ReportingPrompt reporting;
    Prompt::install(&reporting);
    Logbook dm;
    if (!dm.open(path)) {
        say(QStringLiteral("open-failed"));
        return 3;
    }
    say(QStringLiteral("ready"));
    const QString prefix = QStringLiteral("p%1-").arg(::getpid());
    const DateValue day = DateValue::fromDate(QDate(2025, 5, 31));
    for (int i = 0;; ++i) {
        const QString tag = prefix + QString::number(i);
        // Texts of every size, some spanning several pages, so that commits take a while.
        const int length = (i * 2657) % 12000;
        const QString resultat =
            tag + QString(length - tag.size() > 0 ? length - tag.size() : 0, QLatin1Char('r'));
        if (i % 9 == 4) {
            bool ok = true;
            try {
                dm.write(Logbook::WriteKind::Batch, QString(), [&](Query& q) {
                    for (int j = 0; j < 3; ++j) {
                        q.setSql(kInsertSession);
                        q.bindDate("date", day);
                        q.bindInt("idarme", weapon);
                        q.bindInt("tirs", j + 1);
                        q.bindText("meteo", QString());
                        q.bindText("temperature", QString::number(j));
                        q.bindText("vent", tag);
                        q.bindText("resultat", resultat);
                        q.exec();
                    }
                });
            } catch (const DbError& e) {
                say(QStringLiteral("error ") + e.message());
                ok = false;
            }
            if (!ok)
                return 4;
            say(QStringLiteral("batch ") + tag);
        } else {
            int key = -1;
            const bool ok = dm.write(Logbook::WriteKind::Insert,
                                     QStringLiteral("Erreur insertion de la Session : "), [&](Query& q) {
                                         q.setSql(kInsertSession);
                                         q.bindDate("date", day);
                                         q.bindInt("idarme", weapon);
                                         q.bindInt("tirs", i % 1000);
                                         q.bindText("meteo", tag);
                                         q.bindText("temperature", QString());
                                         q.bindText("vent", QString());
                                         q.bindText("resultat", resultat);
                                         q.exec();
                                         key = q.lastInsertedKey();
                                     });
            if (!ok)
                return 4;
            say(QStringLiteral("commit %1 %2 %3").arg(key).arg(tag).arg(resultat.size()));
        }
        if (i % 10 == 9) {
            if (!dm.compact()) {
                say(QStringLiteral("error compaction"));
                return 4;
            }
            say(QStringLiteral("compacted"));
        }
    }
}

// The configuration written over and over with two sets of values. Reports "written <n>".
int writeConfig(const QString& file) {
    AppSettings a;
    a.configFile = file;
    a.logbookPath = QStringLiteral("/home/tireur/Carnets de tir/carnet principal été.db");
    a.dataFolder = QStringLiteral("/home/tireur/Carnets de tir");
    a.sessionsAscending = true;
    a.askBeforeQuitting = true;
    a.notesFontSize = 9;
    AppSettings b = a;
    b.logbookPath = QStringLiteral("/srv/autre.db");
    b.dataFolder = QStringLiteral("/srv");
    b.sessionsAscending = false;
    b.askBeforeQuitting = false;
    b.notesFontSize = 14;
    say(QStringLiteral("ready"));
    for (int n = 0;; ++n) {
        if (!Config::write(n % 2 == 0 ? a : b)) {
            say(QStringLiteral("error write"));
            return 4;
        }
        say(QStringLiteral("written %1").arg(n));
    }
}

// Another program taking the logbook for itself: BEGIN EXCLUSIVE, one note written, then the lock
// is held until "release" arrives on standard input. Reports "locked" or "busy <message>", then
// "released".
int holdLock(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        say(QStringLiteral("open-failed"));
        return 3;
    }
    sqlite3_busy_timeout(db, 200);
    bool locked = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (locked) {
        locked =
            sqlite3_exec(db, "INSERT INTO T_NOTES (F_name, F_note) VALUES ('verrou', 'écrit sous verrou')",
                         nullptr, nullptr, nullptr) == SQLITE_OK;
        say(locked ? QStringLiteral("locked")
                   : QStringLiteral("error ") + QString::fromUtf8(sqlite3_errmsg(db)));
    } else {
        say(QStringLiteral("busy ") + QString::fromUtf8(sqlite3_errmsg(db)));
    }
    std::string line;
    while (std::getline(std::cin, line) && line != "release") {
    }
    if (locked && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        say(QStringLiteral("error ") + QString::fromUtf8(sqlite3_errmsg(db)));
    sqlite3_close(db);
    say(QStringLiteral("released"));
    return 0;
}

// Another copy of the program with the logbook open: says "opened" or "refused", then waits to be
// killed (or for "close").
int openLogbook(const QString& path) {
    Logbook logbook;
    const bool opened = logbook.open(path);
    say(opened ? QStringLiteral("opened") : QStringLiteral("refused"));
    std::string line;
    while (std::getline(std::cin, line) && line != "close") {
    }
    return opened ? 0 : 5;
}

// ---------------------------------------------------------------------------------------------
// A file layer under SQLite that numbers every step that changes the disk (write, truncate,
// sync, delete) and ends the process right after the chosen one, as a power cut or a kill
// would at exactly that moment.

sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs shimVfs;
sqlite3_io_methods shimMethods;
int stepCount = 0;
int dieAfterStep = 0;

struct ShimFile {
    sqlite3_file base;
    const char* kind; // "db" or "journal"
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

ShimFile* shim(sqlite3_file* f) {
    return reinterpret_cast<ShimFile*>(f);
}

void stepDone(const char* op, const char* kind) {
    ++stepCount;
    say(QStringLiteral("step %1 %2 %3").arg(stepCount).arg(QLatin1String(op), QLatin1String(kind)));
    if (stepCount == dieAfterStep)
        ::_exit(9);
}

int shimClose(sqlite3_file* f) {
    return shim(f)->real()->pMethods->xClose(shim(f)->real());
}
int shimRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return shim(f)->real()->pMethods->xRead(shim(f)->real(), buffer, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    const int rc = shim(f)->real()->pMethods->xWrite(shim(f)->real(), buffer, amount, offset);
    stepDone("write", shim(f)->kind);
    return rc;
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    const int rc = shim(f)->real()->pMethods->xTruncate(shim(f)->real(), size);
    stepDone("truncate", shim(f)->kind);
    return rc;
}
int shimSync(sqlite3_file* f, int flags) {
    const int rc = shim(f)->real()->pMethods->xSync(shim(f)->real(), flags);
    stepDone("sync", shim(f)->kind);
    return rc;
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return shim(f)->real()->pMethods->xFileSize(shim(f)->real(), size);
}
int shimLock(sqlite3_file* f, int level) {
    return shim(f)->real()->pMethods->xLock(shim(f)->real(), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return shim(f)->real()->pMethods->xUnlock(shim(f)->real(), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out) {
    return shim(f)->real()->pMethods->xCheckReservedLock(shim(f)->real(), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
    return shim(f)->real()->pMethods->xFileControl(shim(f)->real(), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return shim(f)->real()->pMethods->xSectorSize(shim(f)->real());
}
int shimDeviceCharacteristics(sqlite3_file* f) {
    return shim(f)->real()->pMethods->xDeviceCharacteristics(shim(f)->real());
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    ShimFile* file = shim(f);
    file->kind = (flags & SQLITE_OPEN_MAIN_DB) ? "db" : "journal";
    const int rc = realVfs->xOpen(realVfs, name, file->real(), flags, outFlags);
    // Without methods SQLite does not close the file; with them it always does.
    file->base.pMethods = file->real()->pMethods ? &shimMethods : nullptr;
    return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = realVfs->xDelete(realVfs, name, syncDir);
    stepDone("delete", "journal");
    return rc;
}

void installShim(int step) {
    dieAfterStep = step;
    realVfs = sqlite3_vfs_find(nullptr);
    shimVfs = *realVfs;
    shimVfs.iVersion = 1;
    shimVfs.zName = "carnetir-shim";
    shimVfs.szOsFile = int(sizeof(ShimFile)) + realVfs->szOsFile;
    shimVfs.xOpen = shimOpen;
    shimVfs.xDelete = shimDelete;
    std::memset(&shimMethods, 0, sizeof shimMethods);
    shimMethods.iVersion = 1; // no shared memory, no memory mapping
    shimMethods.xClose = shimClose;
    shimMethods.xRead = shimRead;
    shimMethods.xWrite = shimWrite;
    shimMethods.xTruncate = shimTruncate;
    shimMethods.xSync = shimSync;
    shimMethods.xFileSize = shimFileSize;
    shimMethods.xLock = shimLock;
    shimMethods.xUnlock = shimUnlock;
    shimMethods.xCheckReservedLock = shimCheckReservedLock;
    shimMethods.xFileControl = shimFileControl;
    shimMethods.xSectorSize = shimSectorSize;
    shimMethods.xDeviceCharacteristics = shimDeviceCharacteristics;
    sqlite3_vfs_register(&shimVfs, 1);
}

// One session with a long result written through the data module, or the file compacted, the
// process ending right after disk step `step`. Reports every step, then "committed" if it lived on.
int dieMidCommit(const QString& path, int weapon, int step, bool compact) {
    ReportingPrompt reporting;
    Prompt::install(&reporting);
    installShim(0);
    Logbook dm;
    LogbookViews views(dm);
    if (!dm.open(path)) {
        say(QStringLiteral("open-failed"));
        return 3;
    }
    views.loadWeapons();
    say(QStringLiteral("ready"));
    stepCount = 0;
    dieAfterStep = step;
    if (compact) {
        const bool ok = dm.compact();
        say(ok ? QStringLiteral("committed") : QStringLiteral("error compaction"));
        return ok ? 0 : 4;
    }
    const bool ok = dm.write(Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion de la Session : "),
                             [&](Query& q) {
                                 q.setSql(kInsertSession);
                                 q.bindDate("date", DateValue::fromDate(QDate(2025, 5, 31)));
                                 q.bindInt("idarme", weapon);
                                 q.bindInt("tirs", 77);
                                 q.bindText("meteo", QStringLiteral("coupure"));
                                 q.bindText("temperature", QString());
                                 q.bindText("vent", QString());
                                 q.bindText("resultat", QString(40000, QLatin1Char('c')));
                                 q.exec();
                             });
    say(ok ? QStringLiteral("committed") : QStringLiteral("error write"));
    return ok ? 0 : 4;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString mode = args.value(1);
    if (mode == QLatin1String("write-sessions") && args.size() == 4)
        return writeSessions(args.at(2), args.at(3).toInt());
    if (mode == QLatin1String("write-config") && args.size() == 3)
        return writeConfig(args.at(2));
    if (mode == QLatin1String("hold-lock") && args.size() == 3)
        return holdLock(args.at(2));
    if (mode == QLatin1String("open-logbook") && args.size() == 3)
        return openLogbook(args.at(2));
    if (mode == QLatin1String("die-mid-commit") && args.size() == 6)
        return dieMidCommit(args.at(2), args.at(3).toInt(), args.at(4).toInt(),
                            args.at(5) == QLatin1String("compact"));
    std::cerr << "usage: carnetir-fault-helper write-sessions <logbook> <weapon> | write-config <file> | "
                 "hold-lock <logbook> | open-logbook <logbook> | die-mid-commit <logbook> <weapon> <step> "
                 "insert|compact\n";
    return 2;
}
