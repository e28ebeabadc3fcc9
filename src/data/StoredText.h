// SPDX-License-Identifier: GPL-3.0-or-later
// Text from a logbook is data, never markup: the one way it enters anything that reads markup
// (rich text, tooltips, chart titles and names). Labels show it with Qt::PlainText; message boxes
// are plain text whatever they say.
#pragma once

#include <QString>

namespace StoredText {

// The text for a rich-text document or anything read as HTML: tags, entities and line breaks
// shown as typed.
QString html(const QString& text);

// A tooltip that shows the text as typed. Qt reads a tooltip as markup whenever it looks like
// markup, so the text goes in escaped inside a paragraph, which Qt always reads as markup.
QString toolTip(const QString& text);

} // namespace StoredText
