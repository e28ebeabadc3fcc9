// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHeaderView>

// A header whose titles end with an ellipsis when they are too long for their section (the
// header of Qt 6.4 cuts them off instead).
class ElidedHeader : public QHeaderView {
    Q_OBJECT
public:
    // `padding`: what a style sheet adds on each side of a title, in pixels.
    explicit ElidedHeader(Qt::Orientation orientation, int padding = 0, QWidget* parent = nullptr);

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    int padding_;
};
