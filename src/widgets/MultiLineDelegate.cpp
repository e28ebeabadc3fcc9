// SPDX-License-Identifier: GPL-3.0-or-later
#include "MultiLineDelegate.h"

#include <QPainter>

void MultiLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // A selected cell ignores the model's colours and uses the palette's highlight pair. Otherwise
    // the model's BackgroundRole and ForegroundRole apply, falling back to Base and Text when
    // unset.
    const bool selected = option.state & QStyle::State_Selected;
    const QVariant background = index.data(Qt::BackgroundRole);
    QColor fill =
        selected ? option.palette.color(QPalette::Highlight)
                 : (background.isValid() ? background.value<QColor>() : option.palette.color(QPalette::Base));
    const QVariant foreground = index.data(Qt::ForegroundRole);
    QColor ink =
        selected ? option.palette.color(QPalette::HighlightedText)
                 : (foreground.isValid() ? foreground.value<QColor>() : option.palette.color(QPalette::Text));

    // save and restore keep the clip, font and pen set here from reaching later cells drawn with
    // the same painter.
    painter->save();
    painter->fillRect(option.rect, fill);
    // Take a cell at y 10 that is 20 pixels tall, so its bottom is 29. inner runs from 14 to 25,
    // while area runs from 14 to 29 and is 16 pixels tall.
    const QRect inner = option.rect.adjusted(Inset, Inset, -Inset, -Inset);
    // The text may use the bottom inset too: it is cut at the cell's own bottom.
    const QRect area(inner.left(), inner.top(), inner.width(), option.rect.bottom() - inner.top() + 1);
    QString text = index.data(Qt::DisplayRole).toString();
    // Each \r\n pair becomes a single \n, so every line end counts as one break.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    painter->setClipRect(area);
    painter->setFont(option.font);
    painter->setPen(ink);
    painter->drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    painter->restore();
}
