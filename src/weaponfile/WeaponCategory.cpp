// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a weapon's category into the national reference's form.
#include "WeaponCategory.h"

#include <QRegularExpression>

namespace {

// Upper case, accents taken off, so that "Catégorie" and "CATEGORIE" read alike.
QString plain(const QString& text) {
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString result;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            result += c;
    return result.toUpper().simplified();
}

} // namespace

namespace WeaponCategory {

std::optional<QString> read(const QString& typed) {
    const QString text = plain(typed);
    if (text.isEmpty())
        return QString();
    // "categorie", "cat." or "cat" before the group; the group; a number with "°", "o", "º" or
    // "er"/"ere"; a letter with or without its brackets.
    static const QRegularExpression form(QStringLiteral(
        "^(?:CATEGORIE|CAT\\.?)?\\s*([A-D])\\s*([12](?!\\d))?(?:\\s*-?\\s*(\\d{1,2})\\s*(?:°|º|O|ER|ERE|E)?)?"
        "(?:\\s*\\(?([A-Z])\\)?)?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString group = match.captured(1);
    const QString part = match.captured(2);
    const QString number = match.captured(3);
    const QString item = match.captured(4);
    // Only A is split in two (A1, A2); "B1" is "B 1°".
    QString result = group;
    QString itemNumber = number;
    if (!part.isEmpty()) {
        if (group == QLatin1String("A"))
            result += part;
        else if (number.isEmpty())
            itemNumber = part;
        else
            return std::nullopt;
    }
    if (!itemNumber.isEmpty()) {
        const int n = itemNumber.toInt();
        if (n < 1 || n > 20)
            return std::nullopt;
        result += QLatin1Char(' ') + QString::number(n) + QChar(0x00B0);
    }
    if (!item.isEmpty())
        result += QLatin1Char(' ') + item.toLower() + QLatin1Char(')');
    return result;
}

QString letter(const QString& typed) {
    const std::optional<QString> category = read(typed);
    return category && !category->isEmpty() ? category->left(1) : QString();
}

QStringList offered(const QStringList& fromReference) {
    QStringList list{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B"), QStringLiteral("C"),
                     QStringLiteral("D")};
    for (const QString& category : fromReference)
        if (const std::optional<QString> read = WeaponCategory::read(category);
            read && !read->isEmpty() && !list.contains(*read))
            list << *read;
    return list;
}

} // namespace WeaponCategory
