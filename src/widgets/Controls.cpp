// SPDX-License-Identifier: GPL-3.0-or-later
// The named controls that windows make the same way.
#include "Controls.h"

#include "DateEdit.h"

#include <QLabel>

namespace Controls {

namespace {
constexpr int DateFieldWidth = 150;
} // namespace

QLabel* boldLabel(QWidget* parent, const char* name) {
    auto* label = named<QLabel>(name, parent);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

DateEdit* dateField(QWidget* parent, const char* name) {
    auto* field = named<DateEdit>(name, parent);
    field->setFixedWidth(DateFieldWidth);
    return field;
}

} // namespace Controls
