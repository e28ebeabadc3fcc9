#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

// Logbooks made by code for the tests, and direct access to them that bypasses the program.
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

} // namespace Fixtures
