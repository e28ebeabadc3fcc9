// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of a PDF file as pdftotext reads it, white space folded, for checking what prints.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

namespace PdfText {

inline bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// Every run of white space (line ends included) becomes one space.
inline QString read(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

} // namespace PdfText
