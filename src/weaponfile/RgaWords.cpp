// SPDX-License-Identifier: GPL-3.0-or-later
// The written forms of calibres and numbers brought to one, for the search in the reference.
#include "RgaWords.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Upper case, accents taken off.
QString plain(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            result += c;
    return result.toUpper();
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    // The index splits on whatever is not a letter or a digit; so do we, so that no quote or
    // operator of the query language is ever typed into it.
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

QString joined(QString s) {
    static const QRegularExpression decimal(QStringLiteral("(\\d)[,.](?=\\d)"));
    static const QRegularExpression times(QStringLiteral("(\\d)\\s*[X\\x{00D7}]\\s*(?=\\d)"));
    // A number and an "x" typed so far: the number alone, until the next one comes.
    static const QRegularExpression timesAtEnd(QStringLiteral("(\\d)\\s*[X\\x{00D7}]\\s*$"));
    static const QRegularExpression millimetres(QStringLiteral("(\\d)\\s*MM\\b"));
    static const QRegularExpression longRifle(QStringLiteral("\\bLONG\\s*RIFLE\\b|\\bL\\s*\\.\\s*R\\b\\.?"));
    static const QRegularExpression rimfire(QStringLiteral("(\\d)\\s*LR\\b"));
    static const QRegularExpression parabellum(QStringLiteral("\\b9MM\\s*(PARA|PARABELLUM|LUGER)\\b"));
    s.replace(decimal, QStringLiteral("\\1"));
    s.replace(times, QStringLiteral("\\1X"));
    s.replace(timesAtEnd, QStringLiteral("\\1"));
    s.replace(millimetres, QStringLiteral("\\1MM"));
    s.replace(longRifle, QStringLiteral("LR"));
    s.replace(rimfire, QStringLiteral("\\1LR"));
    s.replace(parabellum, QStringLiteral("9X19"));
    return s;
}

bool hasDigit(const QString& text) {
    for (const QChar c : text)
        if (c.isDigit())
            return true;
    return false;
}

} // namespace

namespace RgaWords {

QStringList canonical(const QString& text) {
    const QString upper = plain(text);
    return wordsOf(hasDigit(upper) ? joined(upper) : upper);
}

QString extraForms(const QString& text) {
    if (!hasDigit(text))
        return QString();
    const QString upper = plain(text);
    const QStringList raw = wordsOf(upper);
    const QSet<QString> present(raw.begin(), raw.end());
    QStringList extra;
    const auto add = [&](const QString& word) {
        if (!present.contains(word) && !extra.contains(word))
            extra << word;
    };
    for (const QString& word : wordsOf(joined(upper))) {
        add(word);
        // "9mm" alone is how the 9x19 is said; "lr" alone finds every long rifle.
        if (word == QLatin1String("9X19"))
            add(QStringLiteral("9MM"));
        if (word.size() > 2 && word.endsWith(QLatin1String("LR")) && word.at(0).isDigit())
            add(QStringLiteral("LR"));
    }
    return extra.join(QLatin1Char(' '));
}

QString matchExpression(const QString& text) {
    QStringList terms;
    for (const QString& word : canonical(text))
        terms << QLatin1Char('"') + word + QStringLiteral("\"*");
    return terms.join(QLatin1Char(' '));
}

} // namespace RgaWords
