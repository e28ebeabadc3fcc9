// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the weapons reference's export and searching it, against bare SQLite.
#include "WeaponFileBench.h"

#include "weaponfile/RgaReference.h"
#include "weaponfile/RgaSearchDialog.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// The count of generated export lines, which is also the count of rows the bare import inserts.
constexpr int kLines = 65000;

// Makes and calibres as the export writes them, so that the keystrokes a user types find models.
const char* const kMakes[] = {"GLOCK",           "BERETTA", "SIG SAUER", "SMITH & WESSON", "COLT",
                              "CESKA ZBROJOVKA", "WALTHER", "MAUSER",    "BROWNING",       "HECKLER & KOCH",
                              "RUGER",           "STEYR",   "SAKO",      "TIKKA",          "REMINGTON",
                              "WINCHESTER",      "BENELLI", "FABARM"};
const char* const kCalibres[] = {"9X19",    "22 LONG RIFLE", "7,62 X 39",  "308 WINCHESTER", "12",
                                 ".45 ACP", "9 MM PARA",     "357 MAGNUM", "5,56 X 45",      "38 SPECIAL"};

// Runs `work` `runs` times and returns the element at size/2 of the sorted timings, e.g. the 4th
// of 7. `runs` must be at least 1.
double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Prints ours, bare and ours/bare. The ratio is 0 when bare is 0, as for a keystroke that empties
// the field.
void line(const char* name, double ours, double bare) {
    std::printf("%s: ours %.2f ms, bare %.2f ms, ratio %.2f\n", name, ours, bare,
                bare > 0 ? ours / bare : 0.0);
}

// The eight values kept of each generated line, in the order of the reference's table.
std::vector<std::string> values(int i) {
    // For example, i = 7 gives "R7", "EPAULE", "CARABINE", "MAUSER 7" (7 % 7 == 0 appends i %
    // 500), "MODELE 7", "FABRICANT7", "357 MAGNUM" and "C 1° b)". i = 0 gives "POING", "PISTOLET",
    // "GLOCK 0" and "B 1°".
    const std::string n = std::to_string(i);
    return {"R" + n,
            i % 3 ? "EPAULE" : "POING",
            i % 3 ? "CARABINE" : "PISTOLET",
            std::string(kMakes[i % std::size(kMakes)]) + (i % 7 ? "" : " " + std::to_string(i % 500)),
            "MODELE " + n,
            "FABRICANT" + std::to_string(i % 300),
            kCalibres[i % std::size(kCalibres)],
            i % 2 ? "C 1° b)" : "B 1°"};
}

// An export of 36 columns in Latin-1, as the official file is.
QByteArray exportText() {
    // The header names the 36 columns, separated by ";" and ending in CRLF like every data line.
    QByteArray text =
        "referenceRGA;famille;typeArme;marque;modele;fabricant;paysFabricant;modeFonctionnement;"
        "systemeAlimentation;longueurArme;capaciteHorsChambre;capaciteChambre;calibreCanonUn;"
        "modePercussionCanonUn;typeCanonUn;longueurCanonUn;calibreCanonDeux;"
        "modePercussionCanonDeux;typeCanonDeux;longueurCanonDeux;calibreCanonTrois;"
        "modePercussionCanonTrois;typeCanonTrois;longueurCanonTrois;calibreCanonQuatre;"
        "modePercussionCanonQuatre;typeCanonQuatre;longueurCanonQuatre;"
        "armeSemiAutoApparenceArmeAuto;designation_commerciale;classementFrancais;"
        "classementEuropeen;prototype;visible;dateCreaRGA;dateMajRGA\r\n";
    for (int i = 0; i < kLines; ++i) {
        const std::vector<std::string> v = values(i);
        // The kept values go into columns 1 to 6, calibreCanonUn (13) and classementFrancais (31).
        // Every other column gets the same fixed text on each line, or stays empty.
        const std::string row = v[0] + ";" + v[1] + ";" + v[2] + ";" + v[3] + ";" + v[4] + ";" + v[5] +
                                ";ALLEMAGNE;A REPETITION MANUELLE;MAGASIN;1110;5;0;" + v[6] +
                                ";ANNULAIRE;RAYE;600;;;;;;;;;;;;;non;;" + v[7] +
                                ";C;non;oui;02/11/2019;02/11/2019\r\n";
        // fromStdString reads the row as UTF-8 and toLatin1 re-encodes it, so "°" becomes its
        // single Latin-1 byte as in the official file.
        text += QString::fromStdString(row).toLatin1();
    }
    return text;
}

// The same rows, already split, inserted with one prepared statement into the same tables.
void bareImport(const std::string& path, const std::vector<std::vector<std::string>>& rows) {
    // Removing the old file lets CREATE TABLE run on an empty database each run, instead of
    // failing on tables already there.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // With journal_mode OFF and synchronous OFF there is no rollback journal and no syncs, giving
    // a bare floor. The search table is an external-content FTS5 index over modeles. BEGIN is
    // opened here and committed after the loop.
    sqlite3_exec(
        db,
        "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
        "CREATE TABLE modeles (id INTEGER PRIMARY KEY, reference TEXT NOT NULL, famille TEXT, type TEXT,"
        " marque TEXT, modele TEXT, fabricant TEXT, calibre TEXT, categorie TEXT);"
        "CREATE VIRTUAL TABLE recherche USING fts5(reference, marque, modele, fabricant, calibre,"
        " content = 'modeles', content_rowid = 'id', tokenize = 'unicode61 remove_diacritics 2');"
        "CREATE TABLE infos (cle TEXT PRIMARY KEY, valeur TEXT); BEGIN;",
        nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO modeles (reference, famille, type, marque, modele, fabricant, calibre, categorie)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &insert, nullptr);
    // The eight values are bound in the order of the column list. SQLite parameters start at 1,
    // hence c + 1.
    for (const auto& row : rows) {
        for (int c = 0; c < 8; ++c)
            sqlite3_bind_text(insert, c + 1, row[size_t(c)].data(), int(row[size_t(c)].size()),
                              SQLITE_STATIC);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    // 'rebuild' fills the full-text index from modeles in one pass after all inserts, within the
    // same transaction.
    sqlite3_exec(db, "INSERT INTO recherche (recherche) VALUES ('rebuild'); COMMIT;", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);
}

// Runs against the reference the program wrote, not the bare copy. The typed text passes through
// the program's own matchExpression, so both sides run the same MATCH. Each timed run pays for
// prepare, bind, every step and reading all eight columns, for at most 200 rows.
double bareQueryMs(const QString& reference, const QString& text, int runs) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(reference.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray expression = RgaReference::matchExpression(text).toUtf8();
    const double ms = medianMs(runs, [&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(
            db,
            "SELECT m.reference, m.famille, m.type, m.marque, m.modele, m.fabricant, m.calibre,"
            " m.categorie FROM recherche JOIN modeles AS m ON m.id = recherche.rowid"
            " WHERE recherche MATCH ? ORDER BY recherche.rowid LIMIT 200",
            -1, &stmt, nullptr);
        // `expression` outlives every timed run, so SQLITE_STATIC is enough.
        sqlite3_bind_text(stmt, 1, expression.constData(), int(expression.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < 8; ++c)
                sqlite3_column_text(stmt, c);
        sqlite3_finalize(stmt);
    });
    sqlite3_close(db);
    return ms;
}

// What the user waits for in "Chercher dans le RGA…": the key pressed in the shown dialog until
// its list is filled, laid out and painted. "g", "gl", Backspace, then "beretta" letter by letter.
void dialogKeystrokes(const QString& reference, int runs) {
    // The dialog is shown and its events processed before timing, so the first layout and painting
    // do not fall on the first keystroke.
    RgaSearchDialog dialog(reference, RgaReference::info(reference));
    dialog.show();
    QCoreApplication::processEvents();
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("EditRechercheRga"));
    // Times one key, press and release, until processEvents returns. That includes whatever the
    // field's change queues in that pass, such as the search and the repaint.
    const auto press = [&](int key, const QString& text) {
        QElapsedTimer timer;
        timer.start();
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit, &down);
        QCoreApplication::sendEvent(edit, &up);
        QCoreApplication::processEvents();
        return double(timer.nsecsElapsed()) / 1e6;
    };
    struct Stroke {
        int key;
        QString text;
        QString typed; // what the field holds afterwards
    };
    // The field goes g, gl, g, then empty, then b, be, ber and so on up to beretta. `typed` labels
    // each line and is the text given to the bare query.
    std::vector<Stroke> strokes{{Qt::Key_G, QStringLiteral("g"), QStringLiteral("g")},
                                {Qt::Key_L, QStringLiteral("l"), QStringLiteral("gl")},
                                {Qt::Key_Backspace, QString(), QStringLiteral("g")},
                                {Qt::Key_Backspace, QString(), QString()}};
    const QString beretta = QStringLiteral("beretta");
    for (int i = 0; i < beretta.size(); ++i)
        strokes.push_back(
            {Qt::Key_A + (beretta.at(i).unicode() - 'a'), beretta.mid(i, 1), beretta.left(i + 1)});
    std::vector<std::vector<double>> times(strokes.size());
    for (int run = 0; run < runs; ++run) {
        // Each run replays the same strokes from an empty field. times[s] gathers one timing per
        // run for stroke s.
        edit->clear();
        QCoreApplication::processEvents();
        for (size_t s = 0; s < strokes.size(); ++s)
            times[s].push_back(press(strokes[s].key, strokes[s].text));
    }
    double worst = 0;
    for (size_t s = 0; s < strokes.size(); ++s) {
        std::sort(times[s].begin(), times[s].end());
        // Each stroke's median counts on its own, and `worst` is the largest of those medians,
        // printed against 50 ms.
        const double ours = times[s][times[s].size() / 2];
        worst = std::max(worst, ours);
        const QString name = strokes[s].key == Qt::Key_Backspace
                                 ? QStringLiteral("Backspace to \"%1\"").arg(strokes[s].typed)
                                 : QStringLiteral("\"%1\"").arg(strokes[s].typed);
        const QByteArray label = "RgaDialog keystroke " + name.toUtf8() + " (65000 models, list painted)";
        line(label.constData(), ours,
             strokes[s].typed.isEmpty() ? 0.0 : bareQueryMs(reference, strokes[s].typed, runs));
    }
    std::printf("RgaDialog keystroke: worst %.2f ms (target 50 ms)\n", worst);
}

} // namespace

namespace WeaponFileBench {

void run(const QString& folder, int runs) {
    const QString csv = folder + QStringLiteral("/export-catalogue-20260101.csv");
    QFile file(csv);
    // If the export cannot be written, no figure is printed at all.
    if (!file.open(QIODevice::WriteOnly) || file.write(exportText()) < 0) {
        std::fprintf(stderr, "could not write the export\n");
        return;
    }
    file.close();
    // The split rows are built once, outside the timing, from the same values() the export used.
    std::vector<std::vector<std::string>> rows;
    rows.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        rows.push_back(values(i));
    const QString reference = folder + QStringLiteral("/referentiel-rga.sqlite");
    const std::string barePath = QString(folder + QStringLiteral("/bare-rga.sqlite")).toStdString();

    std::vector<double> ours, bare;
    // In each run the program's import of the CSV and the bare import are timed back to back. A
    // failed import is reported, but its time is still counted.
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        if (!RgaReference::import(csv, reference).ok)
            std::fprintf(stderr, "the import failed\n");
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        timer.restart();
        bareImport(barePath, rows);
        bare.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    line("RgaImport (65000 lines)", ours[ours.size() / 2], bare[bare.size() / 2]);

    // A keystroke: the words typed so far, the last one a prefix, the first rows sorted.
    RgaReference::Search search(reference);
    const QStringList typed{QStringLiteral("g"),          QStringLiteral("gl"),
                            QStringLiteral("beretta"),    QStringLiteral("m"),
                            QStringLiteral("glock 9x19"), QStringLiteral("22 lr"),
                            QStringLiteral("7,62x39"),    QStringLiteral("modele 12")};
    for (const QString& text : typed) {
        // What a keystroke of the dialog asks: the rows found, made into text as they are shown.
        const double ourMs = medianMs(runs, [&] { search.findRows(text); });
        // The bare query opens and closes its own read-only connection outside the timed part.
        const double bareMs = bareQueryMs(reference, text, runs);
        const QByteArray name = "RgaSearch keystroke \"" + text.toUtf8() + "\" (65000 models)";
        line(name.constData(), ourMs, bareMs);
    }
    // The dialog's keystrokes run last, over the reference written by the runs above.
    dialogKeystrokes(reference, runs);
}

} // namespace WeaponFileBench
