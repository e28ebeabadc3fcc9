// SPDX-License-Identifier: GPL-3.0-or-later
// SvgSafety: a drawing (SVG) kept in a logbook made self-contained before it is drawn: nothing it
// names outside itself (a file of the user, an address) is ever loaded.
#pragma once

#include <QByteArray>

namespace SvgSafety {

// True for the formats Qt reads as drawings ("svg", "svgz").
bool isDrawing(const QByteArray& format);

// The drawing written again without what could load anything: every link ("href") that is not
// to a part of the drawing itself, "url(…)" values that are not, style sheets that import,
// processing instructions and the document type with its entities. A picture inside the drawing
// (a "data:" link) stays when it is a bitmap, never another drawing. Empty when the text cannot
// be read as XML, a compressed drawing among them: it is then not drawn at all.
QByteArray selfContained(const QByteArray& svg);

} // namespace SvgSafety
