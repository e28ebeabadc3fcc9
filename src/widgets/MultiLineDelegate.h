// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStyledItemDelegate>

// Draws a grid cell of several lines: the cell filled with its background (the selection colour
// on the current row), then its text 4 pixels inside, from the top left, each line break
// starting a new line and long lines broken between words; what does not fit the row's height
// is cut off at the bottom of the cell. No focus rectangle is drawn.
class MultiLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int Inset = 4;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
