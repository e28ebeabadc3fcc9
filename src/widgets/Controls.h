// SPDX-License-Identifier: GPL-3.0-or-later
// Controls: the named controls that windows make the same way (a command button, a bold label,
// a date field).
#pragma once

#include <QPushButton>
#include <QString>

#include <utility>

class DateEdit;
class QLabel;
class QWidget;

namespace Controls {

// A control made from `args` and given its documented name.
template <class Control, class... Args> Control* named(const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)...);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// A push button named `name` showing `text`; a click runs `slot` on `receiver`.
template <class Receiver, class Slot>
QPushButton* button(QWidget* parent, const char* name, const QString& text, const Receiver* receiver,
                    Slot slot) {
    auto* pushButton = named<QPushButton>(name, text, parent);
    QObject::connect(pushButton, &QPushButton::clicked, receiver, slot);
    return pushButton;
}

// A label named `name` that shows its text as typed, in bold.
QLabel* boldLabel(QWidget* parent, const char* name);

// A date field named `name`, as wide as the forms make a date.
DateEdit* dateField(QWidget* parent, const char* name);

} // namespace Controls
