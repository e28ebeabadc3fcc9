// SPDX-License-Identifier: GPL-3.0-or-later
// Stored text escaped for whatever reads markup.
#include "StoredText.h"

namespace StoredText {

// Each kind of line end becomes one break. "\r\n" is replaced before the lone characters; in the
// other order, a Windows line end would give two breaks.
QString html(const QString& text) {
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br/>"));
    return html;
}

QString toolTip(const QString& text) {
    // Empty text comes back as it is, not wrapped in an empty paragraph.
    if (text.isEmpty())
        return text;
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + html(text) + QStringLiteral("</p>");
}

} // namespace StoredText
