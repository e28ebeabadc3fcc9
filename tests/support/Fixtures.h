// SPDX-License-Identifier: GPL-3.0-or-later
// Logbooks made by code for the tests, and direct access to them that bypasses the program.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Fixtures {

// The template logbook built with the program.
QString templatePath();
// A fresh logbook (a copy of the template) at dir/name; returns its full path.
QString newLogbook(const QString& dir, const QString& name = QStringLiteral("carnet.db"));
// Runs SQL statements on a file directly with SQLite (outside the data module). Fails the test
// through an exception on error.
void exec(const QString& path, const QString& sql);
// The first column of the first row of a query, or an invalid QVariant when there is no row.
QVariant scalar(const QString& path, const QString& sql);
// PRAGMA integrity_check of a file.
QString integrityCheck(const QString& path);
QByteArray fileBytes(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// A date as the logbook stores it: a Julian day number.
double julianDay(const QDate& date);

} // namespace Fixtures

// Rows written straight into a logbook file, for arranging a test.
namespace Fixtures {

struct Arme {
    QString marque = QStringLiteral("SAKO");
    QString modele = QStringLiteral("TRG 42");
    QString rang = QStringLiteral("A");
    int maxDecuivrant = 1000;
    int maxDecarbonant = 1000;
    int maxModerateur = 1000;
    int color = 8421504;
};
int addArme(const QString& path, const Arme& arme);

struct Session {
    int arme = 0;
    QDate date;
    int tirs = 10;
    int munition = -1;
    int stand = -1;
    int epreuve = -1;
    int optique = -1;
    bool mds = false;
    bool decuivrant = false;
    bool decarbonnant = false;
    bool cleanemds = false;
    QString meteo, temperature, vent, resultat;
};
int addSession(const QString& path, const Session& session);
// Inserts one row given as column = SQL literal pairs; returns its key.
int insert(const QString& path, const QString& table, const QList<QPair<QString, QString>>& values);

} // namespace Fixtures
