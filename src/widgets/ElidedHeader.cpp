// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElidedHeader.h"

#include <QStyleOptionHeader>

ElidedHeader::ElidedHeader(Qt::Orientation orientation, int padding, QWidget* parent)
    : QHeaderView(orientation, parent), padding_(padding) {}

void ElidedHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // Qt has already filled the option with the full title. Only a horizontal header shortens its
    // titles; a vertical one keeps them whole.
    if (orientation() != Qt::Horizontal)
        return;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, option, this);
    // For a 100-pixel section with margin 4 and padding 6, this gives 100 − 2×10 = 80 pixels. A
    // narrow section can give a negative room, which the next line raises to 0.
    const int room = sectionSize(logicalIndex) - 2 * (margin + padding_);
    option->text = fontMetrics().elidedText(option->text, Qt::ElideRight, qMax(0, room));
}
