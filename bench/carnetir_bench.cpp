// SPDX-License-Identifier: GPL-3.0-or-later
// Times our code paths against the bare SQLite statements on a large logbook.
//
//   carnetir-bench [--logbook <path>] [--runs N] [--keep] [--rga] [--import [--profile]]
//
// Without --logbook, a logbook of 40 weapons and 200 000 sessions (50 000 on one weapon, one in
// forty controlled: 5 000) is written in a temporary folder first. Each figure is the median of N runs
// (default 7). Output: one line per operation, "NAME: ours X ms, bare Y ms, ratio R", then the memory line.
// --import runs only the CSV import and merge lines; --profile adds the merge's slow statements.
#include "ImportBench.h"
#include "SampleLogbooks.h"
#include "WeaponFileBench.h"
#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/CatalogModel.h"
#include "catalogs/CatalogRecords.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/RangesCatalog.h"
#include "data/Backup.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/ReadGuard.h"
#include "data/SessionStatements.h"
#include "records/SessionEditor.h"
#include "register/RegisterLoaders.h"
#include "reports/MonthlyFigures.h"
#include "reports/SessionsExport.h"
#include "scores/Progression.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "stock/StockRule.h"
#include "widgets/LabeledEdit.h"
#include "widgets/QtSeam.h"

#include <sqlite3.h>

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The medians of two pieces of work timed in turn, run after run, so that a load that comes and
// goes on the machine weighs on both alike.
std::pair<double, double> medianPairMs(int runs, const std::function<void()>& first,
                                       const std::function<void()>& second) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        first();
        a.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        second();
        b.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// The same, each piece going first every other run: what one leaves in the processor's caches
// (the pages it read, the memory it freed) helps or hinders the other alike.
std::pair<double, double> medianAlternatedMs(int runs, const std::function<void()>& first,
                                             const std::function<void()>& second) {
    std::vector<double> a, b;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        for (int turn = 0; turn < 2; ++turn) {
            const bool firstNow = (turn == 0) == (i % 2 == 0);
            timer.restart();
            (firstNow ? first : second)();
            (firstNow ? a : b).push_back(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return {a[a.size() / 2], b[b.size() / 2]};
}

// Kilobytes of a /proc/self/status line (VmRSS, VmHWM).
long statusKb(const char* key) {
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLong();
    return 0;
}

void resetPeakMemory() {
    QFile file(QStringLiteral("/proc/self/clear_refs"));
    if (file.open(QIODevice::WriteOnly))
        file.write("5");
}

// The same statements, bare: prepare, bind, step every row, read every column.
class Bare {
public:
    explicit Bare(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    // Opened as the program opens its logbook (no mutex) and read inside one open transaction,
    // as the program reads between its writes: the statement's own cost and nothing else.
    struct AsTheProgram {};
    Bare(const QString& path, AsTheProgram) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
    }
    ~Bare() { sqlite3_close(db_); }

    void run(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind) {
        sqlite3_stmt* stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db_, text.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        if (bind)
            bind(stmt);
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    sink_ += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    sink_ += sqlite3_column_double(stmt, c);
                    break;
                case SQLITE_TEXT:
                    sink_ += sqlite3_column_bytes(stmt, c) + (sqlite3_column_text(stmt, c) ? 1 : 0);
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
    }

    // Steps the statement and writes the text of every column with fprintf, ";" between them.
    void writeText(const QString& sql, const std::function<void(sqlite3_stmt*)>& bind, const QString& path) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "bare: %s\n", sqlite3_errmsg(db_));
            std::exit(1);
        }
        if (bind)
            bind(stmt);
        FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                const unsigned char* text = sqlite3_column_text(stmt, c);
                std::fprintf(out, c + 1 < columns ? "%s;" : "%s\r\n",
                             text ? reinterpret_cast<const char*>(text) : "");
            }
        }
        std::fclose(out);
        sqlite3_finalize(stmt);
    }

private:
    sqlite3* db_ = nullptr;
    double sink_ = 0;
};

void line(const char* name, double ours, double bare) {
    std::printf("%s: ours %.2f ms, bare %.2f ms, ratio %.2f\n", name, ours, bare,
                bare > 0 ? ours / bare : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CarnetirApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QtSeam seam;
    Prompt::install(&seam);

    QString logbook;
    int runs = 7;
    bool importOnly = false;
    bool profiled = false;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == "--logbook" && i + 1 < args.size())
            logbook = args[++i];
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = qMax(1, args[++i].toInt());
        else if (args[i] == "--import")
            importOnly = true;
        else if (args[i] == "--profile")
            profiled = true;
        else if (args[i] == "--rga") {
            // The weapons reference's lines alone: they need no logbook.
            QTemporaryDir folder;
            WeaponFileBench::run(folder.path(), runs);
            return 0;
        } else if (args[i] == "--generate" && i + 1 < args.size()) {
            // Child mode: write the large logbook and exit (keeps the parent's memory figures clean).
            const QString target = args[++i];
            SampleLogbooks::writeBench(QStringLiteral(CARNETIR_TEMPLATE_DB), target, {},
                                       QDate::currentDate());
            // One session in forty is a controlled one, spread over the thirty years like the rest.
            sqlite3* db = nullptr;
            const bool controlled =
                sqlite3_open_v2(target.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(
                    db,
                    "INSERT INTO T_CONTROLES (F_idsession, F_controleur, F_club) SELECT F_idx, "
                    "'Contrôleur ' || (F_idx % 20), 'Club de tir' FROM T_SESSIONS WHERE F_idx % 40 = 0",
                    nullptr, nullptr, nullptr) == SQLITE_OK &&
                // The stock: 10 000 purchases over the thirty years and 500 counts, spread over the
                // ammunitions, and a threshold for one in three.
                sqlite3_exec(
                    db,
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                    "INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal, F_fournisseur) "
                    "SELECT julianday('now', 'start of day') - i * 10957 / 10000, 1 + i % 300, "
                    "CASE WHEN i % 50 = 0 THEN -50 ELSE 500 + (i % 5) * 100 END, "
                    "CASE WHEN i % 7 = 0 THEN NULL ELSE (500 + (i % 5) * 100) * 0.3 END, "
                    "'Fournisseur ' || (i % 12) FROM n; "
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                    "INSERT INTO T_INVENTAIRES (F_date, F_idmunition, F_quantite) "
                    "SELECT julianday('now', 'start of day') - i * 20, 1 + (i * 7) % 300, 1000 + i FROM n; "
                    "INSERT INTO T_SEUILS (F_idmunition, F_seuil) "
                    "SELECT F_idx, 800 FROM T_MUNITIONS WHERE F_idx % 3 = 0;",
                    nullptr, nullptr, nullptr) == SQLITE_OK &&
                // A competitor's main event: one session in four, each scored with six series,
                // 50 000 sessions in all.
                sqlite3_exec(db,
                             "UPDATE T_SESSIONS SET F_idepreuve = (SELECT MIN(F_idx) FROM T_EPREUVES) "
                             "WHERE F_idx % 4 = 0",
                             nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db,
                             "INSERT INTO T_SCORES (F_idsession, F_serie, F_points, F_mouches) "
                             "SELECT S.F_idx, N.n, 90 + ((S.F_idx * 7 + N.n * 13) % 150) / 10.0, "
                             "(S.F_idx + N.n) % 5 FROM T_SESSIONS S, (SELECT 1 AS n UNION ALL SELECT 2 "
                             "UNION ALL SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6) N "
                             "WHERE S.F_idx % 4 = 0",
                             nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
            return controlled ? 0 : 1;
        }
    }

    QTemporaryDir dir;
    const QString empty = dir.filePath("vide.db");
    QFile::copy(QStringLiteral(CARNETIR_TEMPLATE_DB), empty);
    QFile::setPermissions(empty, QFile::ReadOwner | QFile::WriteOwner);
    if (logbook.isEmpty()) {
        logbook = dir.filePath("bench.db");
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {"--generate", logbook}) != 0) {
            std::fprintf(stderr, "could not write the benchmark logbook\n");
            return 1;
        }
        std::printf("# logbook of 200000 sessions written in %.1f s\n", timer.elapsed() / 1000.0);
    }

    const QString config = dir.filePath("Carnetir.cfg");
    QFile cfg(config);
    cfg.open(QIODevice::WriteOnly);
    cfg.write(QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(empty).toUtf8());
    cfg.close();

    Logbook dm;
    MainWindow form(dm, {dir.path(), config});
    form.resize(1400, 800);
    form.show();
    QCoreApplication::processEvents();
    const long baseline = statusKb("VmRSS");
    resetPeakMemory();

    if (!dm.open(logbook)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(logbook));
        return 1;
    }
    form.settings().logbookOpen = true;
    form.findChild<QComboBox*>(QStringLiteral("ComboBoxAffiche"))->setCurrentIndex(Periods::All);

    // (a) the weapons list
    const double oursArmes = medianMs(runs, [&] { form.views().loadWeapons(); });
    Bare bare(logbook);
    const QString selectArmes = SessionStatements::weapons();
    const double bareArmes = medianMs(runs, [&] { bare.run(selectArmes, nullptr); });
    line("LoadGridArmes", oursArmes, bareArmes);

    // The weapon holding 50 000 sessions: the one with the most.
    const int big = [&] {
        ReadGuard read{dm.query()};
        dm.query().setSql(
            "SELECT F_idarme AS A FROM T_SESSIONS GROUP BY F_idarme ORDER BY COUNT(*) DESC LIMIT 1");
        dm.query().open();
        return dm.query().fieldInt("A");
    }();
    form.views().loadWeapons();
    form.setCurrentWeaponRow(WeaponsModel::gridRow(form.views().weapons().findKey(big)));
    const auto importLines = [&] {
        // Those 50 000 sessions written as CSV (with their weapon column, as the exporter writes
        // all weapons), imported, then merged as a logbook of their own.
        const QString importCsv = dir.filePath("import.csv");
        SessionsModel view;
        view.setRows(form.views().readSessions(big, std::nullopt, true));
        QFile out(importCsv);
        out.open(QIODevice::WriteOnly);
        out.write(SessionsExport::csv({{QStringLiteral("Bench - Arme"), &view}}, true));
        out.close();
        ImportBench::run(dir.path(), importCsv, logbook, runs, profiled);
    };
    if (importOnly) {
        importLines();
        return 0;
    }

    // (b) the whole view of that weapon; its first showing gives the peak of memory below
    form.showSessionsOfCurrentWeapon();
    const long peak = statusKb("VmHWM");
    const int shown = form.views().sessions().rowCount();

    // (c) the same statements, bare
    // "Tout": every session of the weapon, whatever its date, the columns named one by one.
    const QString selectSessions = SessionStatements::sessions(false, true);
    const QString selectStats = SessionStatements::weaponTotals();
    const QString selectEntretien = SessionStatements::shotsSinceCleaning();
    const auto bindArme = [&](sqlite3_stmt* s) {
        sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":idarme"), big);
    };
    const auto bindSessions = [&](sqlite3_stmt* s) { bindArme(s); };
    // Timed in turn, run after run, each first every other run: a load that comes and goes on the
    // machine weighs on both, and neither runs on the caches the other warmed.
    const auto [oursClick, bareClick] = medianAlternatedMs(
        runs, [&] { form.showSessionsOfCurrentWeapon(); },
        [&] {
            bare.run(selectSessions, bindSessions);
            bare.run(selectStats, bindArme);
            bare.run(selectEntretien, bindArme);
        });
    line("GridArmesClick (50000 sessions, Tout)", oursClick, bareClick);

    const WeaponRef carrier = *form.views().weapons().carrier(form.views().weapons().findKey(big));
    const double oursEntretien = medianMs(runs, [&] {
        form.views().loadMaintenance(big, carrier.copperThreshold, carrier.carbonThreshold,
                                     carrier.moderatorThreshold);
    });
    line("LoadEntretien (bare = the whole view above)", oursEntretien, bareClick);

    // (e) both register checks: the first application on today over the controlled sessions, and
    // the renewal of an authorisation of five years ending in six months over every session.
    {
        const QDate today = QDate::currentDate();
        const QDate end = today.addMonths(6);
        const QDate start = end.addYears(-5);
        const RegisterRules rules;
        int gaps = 0;
        int counted = 0;
        const double julian = 2415018.5; // day 0 of the stored dates
        const auto stored = [&](const QDate& day) {
            return double(QDate(1899, 12, 30).daysTo(day)) + julian;
        };
        const QString selectControlled =
            QStringLiteral("SELECT S.F_date FROM T_CONTROLES C JOIN T_SESSIONS S ON S.F_idx = C.F_idsession "
                           "WHERE S.F_date >= :debut AND S.F_date < :fin ORDER BY S.F_date");
        const QString selectSessions = QStringLiteral(
            "SELECT F_date FROM T_SESSIONS WHERE F_date >= :debut AND F_date < :fin ORDER BY F_date");
        const auto bindRange = [&](const QDate& from, const QDate& to) {
            return [=](sqlite3_stmt* s) {
                sqlite3_bind_double(s, sqlite3_bind_parameter_index(s, ":debut"), stored(from));
                sqlite3_bind_double(s, sqlite3_bind_parameter_index(s, ":fin"), stored(to.addDays(1)));
            };
        };
        std::vector<double> oursTimes, bareTimes;
        for (int i = 0; i < runs; ++i) {
            oursTimes.push_back(medianMs(1, [&] {
                counted = int(RegisterLoaders::firstApplication(dm.query(), today, rules).days.size());
                gaps = int(RegisterLoaders::renewal(dm.query(), start, end, today, rules).gaps.size());
            }));
            bareTimes.push_back(medianMs(1, [&] {
                bare.run(selectControlled, bindRange(today.addMonths(-12).addDays(1), today));
                bare.run(selectSessions, bindRange(start, today));
            }));
        }
        std::sort(oursTimes.begin(), oursTimes.end());
        std::sort(bareTimes.begin(), bareTimes.end());
        std::printf("# register: %d controlled days in the window, %d gaps\n", counted, gaps);
        line("Register checks (first application + renewal)", oursTimes[oursTimes.size() / 2],
             bareTimes[bareTimes.size() / 2]);
    }

    // (f) the CSV export of that view: its statement read into a sessions model and written by
    // the exporter, against the same statement stepped bare and its text written with fprintf.
    const QString oursCsvPath = dir.filePath("vue.csv");
    const QString bareCsvPath = dir.filePath("bare.csv");
    const auto [oursCsv, bareCsv] = medianPairMs(
        runs,
        [&] {
            SessionsModel view;
            view.setRows(form.views().readSessions(big, std::nullopt, true));
            if (!SessionsExport::writeCsv(oursCsvPath, {{QStringLiteral("bench"), &view}}, false))
                std::fprintf(stderr, "the CSV export failed\n");
        },
        [&] { bare.writeText(selectSessions, bindSessions, bareCsvPath); });
    line("CSV export (50000 sessions, Tout)", oursCsv, bareCsv);

    // (g) importing those 50000 sessions from CSV and merging a logbook of them.
    importLines();

    // (g) the charts' figures over the whole logbook: the months of all weapons, those of the big
    // weapon, and its counts since each cleaning, against the same grouped statements, bare.
    {
        const QDate today = Clock::today();
        const double oursMonthly = medianMs(runs, [&] {
            MonthlyFigures::loadMonths(dm.query(), {0, Periods::All, today});
            MonthlyFigures::loadMonths(dm.query(), {big, Periods::All, today});
            MonthlyFigures::loadCleaning(dm.query(), {big, Periods::All, today});
        });
        const QString allMonths = MonthlyFigures::monthsStatement(false, false);
        const QString weaponMonths = MonthlyFigures::monthsStatement(true, false);
        const QString cleanings = SessionStatements::cleaningsByDate(false);
        const double bareMonthly = medianMs(runs, [&] {
            bare.run(allMonths, nullptr);
            bare.run(weaponMonths, bindArme);
            bare.run(cleanings, bindArme);
        });
        line("MonthlyFigures (200000 sessions, Tout)", oursMonthly, bareMonthly);
    }

    // (h) the stock of every ammunition today, over the sessions, purchases and counts, against the
    // rule's statement, bare; then the session editor's "En stock", once on choosing the
    // ammunition and on each keystroke in the shots.
    {
        const QDate today = Clock::today();
        const QString stockSql = StockRule::statement(true, false);
        const double end = DateValue::fromDate(today.addDays(1)).julian();
        const auto bindStock = [&](sqlite3_stmt* s) {
            sqlite3_bind_double(s, sqlite3_bind_parameter_index(s, ":end"), end);
            sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":leaveout"), -1);
            sqlite3_bind_null(s, sqlite3_bind_parameter_index(s, ":one"));
        };
        size_t ammunitions = 0;
        const auto [oursStock, bareStock] = medianPairMs(
            runs, [&] { ammunitions = StockRule::perAmmunition(dm.query(), today).size(); },
            [&] { bare.run(stockSql, bindStock); });
        char name[96];
        std::snprintf(name, sizeof name, "Stock of every ammunition (%zu, 200000 sessions, 10000 purchases)",
                      ammunitions);
        line(name, oursStock, bareStock);

        SessionEditor editor(dm, &form);
        auto* ammunition = editor.findChild<QComboBox*>(QStringLiteral("ComboBoxMunitions"));
        auto* shots = editor.findChild<LabeledEdit*>(QStringLiteral("LabeledEditTirs"))->edit();
        editor.show();
        QCoreApplication::processEvents();
        const double choose = medianMs(runs, [&] {
            ammunition->setCurrentIndex(-1);
            ammunition->setCurrentIndex(3);
        });
        shots->setFocus();
        const int keys = 400;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < keys; ++i) {
            const bool erase = i % 2 == 1;
            QKeyEvent press(QEvent::KeyPress, erase ? Qt::Key_Backspace : Qt::Key_5, Qt::NoModifier,
                            erase ? QString() : QStringLiteral("5"));
            QCoreApplication::sendEvent(shots, &press);
        }
        const double perKey = timer.nsecsElapsed() / 1e6 / keys;
        std::printf("Session editor, En stock: %.3f ms per keystroke (limit 5 ms), %.2f ms on choosing the "
                    "ammunition (%s)\n",
                    perKey, choose, qPrintable(editor.stockText()));
        std::fflush(stdout);
        editor.hide();
    }

    // (i) the progression of one event (the one with the most scored sessions) and its bests, as
    // the "Progression" chart reads them, against its statement stepped bare.
    {
        const int event = [&] {
            ReadGuard read{dm.query()};
            dm.query().setSql("SELECT S.F_idepreuve AS E FROM T_SCORES C JOIN T_SESSIONS S ON S.F_idx = "
                              "C.F_idsession GROUP BY S.F_idepreuve ORDER BY COUNT(*) DESC LIMIT 1");
            dm.query().open();
            return dm.query().fieldInt("E");
        }();
        size_t scored = 0;
        const auto bindEvent = [&](sqlite3_stmt* s) {
            sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":idepreuve"), event);
            sqlite3_bind_int(s, sqlite3_bind_parameter_index(s, ":idarme"), 0);
            // :du and :au stay unbound, NULL: no date limit, as the program binds them.
        };
        const QDate today = Clock::today();
        const auto [oursProgression, bareProgression] = medianPairMs(
            runs,
            [&] {
                const std::vector<Progression::Point> points =
                    Progression::load(dm.query(), {event, 0, {}, {}});
                Progression::bests(points, today);
                Progression::movingAverage(points, 5);
                Progression::bestSoFar(points);
                scored = points.size();
            },
            [&] { bare.run(Progression::statement(), bindEvent); });
        std::printf("# progression: %zu scored sessions of one event\n", scored);
        line("Progression (one event, 50000 scored sessions)", oursProgression, bareProgression);
    }

    // (d) each catalog window loading 10 000 rows (its load operation: the list statement read into
    // the window's list, and the row made current), against the same list statement, bare.
    {
        const int catalogRows = 10000;
        const QString catalogs = dir.filePath("catalogues.db");
        SampleLogbooks::writeCatalogBench(QStringLiteral(CARNETIR_TEMPLATE_DB), catalogs, catalogRows,
                                          QDate::currentDate());
        if (!dm.open(catalogs)) {
            std::fprintf(stderr, "cannot open %s\n", qPrintable(catalogs));
            return 1;
        }
        Bare bareCatalogs(catalogs, Bare::AsTheProgram());
        const auto catalogLine = [&](const char* name, CatalogWindow& window, const CatalogInfo& catalog) {
            window.show();
            QCoreApplication::processEvents();
            // Timed in turns, so that other work on the machine weighs on both paths alike.
            std::vector<double> oursTimes, bareTimes;
            for (int i = 0; i < runs; ++i) {
                oursTimes.push_back(medianMs(1, [&] { window.load(); }));
                bareTimes.push_back(medianMs(1, [&] { bareCatalogs.run(catalog.listStatement, nullptr); }));
            }
            std::sort(oursTimes.begin(), oursTimes.end());
            std::sort(bareTimes.begin(), bareTimes.end());
            const double ours = oursTimes[oursTimes.size() / 2];
            const double bareMs = bareTimes[bareTimes.size() / 2];
            if (window.model()->size() != catalogRows)
                std::fprintf(stderr, "%s: %d rows listed\n", name, window.model()->size());
            line(name, ours, bareMs);
            window.hide();
        };
        {
            AmmunitionCatalog window(dm, &form);
            catalogLine("LoadGridMunitions (10000 rows)", window, Catalogs::ammunition());
        }
        {
            OpticsCatalog window(dm, &form);
            catalogLine("LoadGridOptiques (10000 rows)", window, Catalogs::optics());
        }
        {
            RangesCatalog window(dm, &form);
            catalogLine("LoadGridStands (10000 rows)", window, Catalogs::ranges());
        }
        {
            EventsCatalog window(dm, &form);
            catalogLine("LoadListEpreuves (10000 rows)", window, Catalogs::events());
        }
    }

    // (e) the weapons reference: its export read, and a keystroke of its search.
    {
        QTemporaryDir folder;
        WeaponFileBench::run(folder.path(), runs);
    }

    std::printf("memory: %.1f MB over an empty logbook (%d sessions on view)\n", (peak - baseline) / 1024.0,
                shown);
    form.settings().askBeforeQuitting = false;
    form.close();
    return 0;
}
