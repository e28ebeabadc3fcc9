// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The text of a PDF file as pdftotext reads it, white space folded, for checking what prints.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace PdfText {

inline bool available() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The fonts draw "fi", "fl", "ff"… as one glyph, which pdftotext gives back as one ligature
// character: the letters are put back, so a text (a random folder name too) reads as printed.
inline QString withoutLigatures(const QString& text) {
    QString letters;
    letters.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0xFB00 && c.unicode() <= 0xFB06)
            letters += c.decomposition();
        else
            letters += c;
    }
    return letters;
}

// pdftotext's text of the file with the options given, ligatures spelt out.
inline QString run(const QString& path, QStringList options = {}) {
    options << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), options);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return withoutLigatures(QString::fromUtf8(process.readAllStandardOutput()));
}

inline QString folded(QString text) {
    return text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
}

// Every run of white space (line ends included) becomes one space.
inline QString read(const QString& path) {
    return folded(run(path));
}

// Page `page` (from 1) alone, white space folded; empty past the last page.
inline QString readPage(const QString& path, int page) {
    const QString number = QString::number(page);
    return folded(run(path, {QStringLiteral("-f"), number, QStringLiteral("-l"), number}));
}

// The text laid out as it prints, lines kept: what stands on one line of the page is on one line.
inline QString readLayout(const QString& path) {
    return run(path, {QStringLiteral("-layout")});
}

} // namespace PdfText
