// SPDX-License-Identifier: GPL-3.0-or-later
// Name keys for matching, and names split into their make and model.
#include "NameKey.h"

namespace NameKey {

QString of(const QString& name) {
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isSpace() || c.category() == QChar::Mark_NonSpacing || c.category() == QChar::Other_Control)
            continue;
        key += c;
    }
    return key.toCaseFolded();
}

Parts split(const QString& name) {
    static const QString separator = QStringLiteral(" - ");
    const qsizetype at = name.indexOf(separator);
    if (at < 0)
        return {name, QString()};
    return {name.left(at), name.mid(at + separator.size())};
}

} // namespace NameKey
