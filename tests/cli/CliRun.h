// SPDX-License-Identifier: GPL-3.0-or-later
// carnetir-cli run as a user runs it, in an environment of the test's own, and the small logbooks
// its tests run it on.
#pragma once

#include "support/Fixtures.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace CliTests {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

inline QString cliConfigFile();

// The environment the tool runs in: French, a runtime folder as in a desktop session, and the
// test's own configuration.
inline QProcessEnvironment cliEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "fr_FR.UTF-8");
    env.insert("LANG", "fr_FR.UTF-8");
    env.remove("QT_QPA_PLATFORM");
    // As in a desktop session; without it the GUI library complains on standard error.
    static QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    // The rules of the checks come from the user's configuration: none here but the test's own.
    env.insert("XDG_CONFIG_HOME", QFileInfo(cliConfigFile()).path().section('/', 0, -2));
    env.insert("HOME", QFileInfo(cliConfigFile()).path().section('/', 0, -2));
    // The weapons reference lives in the user's data folder: here, the test's own.
    env.insert("XDG_DATA_HOME", QFileInfo(cliConfigFile()).path().section('/', 0, -2) + "/data");
    return env;
}

inline Run cli(const QStringList& arguments, const QString& workingDir = QString()) {
    QProcess process;
    process.setProcessEnvironment(cliEnvironment());
    if (!workingDir.isEmpty())
        process.setWorkingDirectory(workingDir);
    process.start(QStringLiteral(CARNETIR_CLI), arguments);
    Run run;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The configuration file the tool reads, in a folder of the test's own.
inline QString cliConfigFile() {
    static QTemporaryDir config;
    return config.path() + "/Carnetir/Carnetir.cfg";
}

inline QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Two weapons, four sessions, one note.
struct CliLogbook {
    QString path;
    int sako = 0;
    int tikka = 0;
    explicit CliLogbook(const QString& dir) : path(Fixtures::newLogbook(dir)) {
        sako = Fixtures::addArme(path, {"SAKO", "TRG 42", "A"});
        tikka = Fixtures::addArme(path, {"TIKKA", "T3x", "B"});
        const int stand = Fixtures::insert(path, "T_STANDS", {{"F_name", "'Stand de la Forêt; nord'"}});
        const int ammunition = Fixtures::insert(
            path, "T_MUNITIONS",
            {{"F_fabriquant", "'=LAPUA'"}, {"F_reference", "'Scenar'"}, {"F_prixunitaire", "0.25"}});
        for (int day : {3, 10, 24}) {
            Fixtures::Session s{sako, QDate(2026, 2, day), 10 + day};
            s.stand = stand;
            s.munition = ammunition;
            s.resultat = QStringLiteral("98\n97");
            Fixtures::addSession(path, s);
        }
        Fixtures::addSession(path, {tikka, QDate(2025, 6, 1), 5});
        Fixtures::insert(path, "T_NOTES", {{"F_date", "46000"}, {"F_name", "'note'"}, {"F_note", "'texte'"}});
    }
};

// A controlled session on `day`, with its control row.
inline void addControlled(const QString& path, int weapon, const QDate& day,
                          const QString& controller = "M. Durand") {
    const int session = Fixtures::addSession(path, {weapon, day, 20});
    Fixtures::insert(path, "T_CONTROLES",
                     {{"F_idsession", QString::number(session)},
                      {"F_controleur", "'" + QString(controller).replace("'", "''") + "'"},
                      {"F_club", "'TIR CLUB'"}});
}

inline void addAuthorisation(const QString& path, const QDate& start, const QDate& end) {
    Fixtures::insert(path, "T_AUTORISATIONS",
                     {{"F_libelle", "'Autorisation catégorie B n° 2022-17'"},
                      {"F_datedebut", QString::number(Fixtures::julianDay(start), 'f', 1)},
                      {"F_datefin", QString::number(Fixtures::julianDay(end), 'f', 1)}});
}

inline QDate day(const char* text) {
    return QDate::fromString(QLatin1String(text), QStringLiteral("dd/MM/yyyy"));
}

} // namespace CliTests
