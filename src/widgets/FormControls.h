// SPDX-License-Identifier: GPL-3.0-or-later
// FormControls: numbers read from the text of a control, and the keys that lists of rows carry.
#pragma once

#include "data/Numbers.h"

class QComboBox;
class QLineEdit;
class LabeledEdit;

// The number readers on the text of a control (see data/Numbers.h).
int intFromText(const QLineEdit* edit, int defaultValue);
int intFromText(const LabeledEdit* edit, int defaultValue);
double floatFromText(const QLineEdit* edit, double defaultValue);
double floatFromText(const LabeledEdit* edit, double defaultValue);

// Combo boxes of catalog rows keep each row's key as the item's data (Qt::UserRole); the text
// is the row's label. An item without data, or with key 0, carries no key.
// The key of the selected item; -1 when nothing is selected or the item carries no key.
int comboKey(const QComboBox* combo);
// Selects the first item that carries the key and returns true; otherwise selects nothing and
// returns false. Key 0 is no key: it selects nothing.
bool selectComboKey(QComboBox* combo, int key);
// Appends an item carrying a key, the way the loaders fill the lists.
void addComboKey(QComboBox* combo, const QString& text, int key);
