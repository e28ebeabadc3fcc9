// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormControls.h"

#include "LabeledEdit.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The key an item carries; 0 for none.
int itemKey(const QComboBox* combo, int index) {
    // An item without data, or with data that is no number, makes toInt report failure, so the
    // item counts as keyless (0).
    bool ok = false;
    const int key = combo->itemData(index).toInt(&ok);
    return ok ? key : 0;
}

} // namespace

int intFromText(const QLineEdit* edit, int defaultValue) {
    return intFromText(edit->text(), defaultValue);
}

int intFromText(const LabeledEdit* edit, int defaultValue) {
    return intFromText(edit->text(), defaultValue);
}

double floatFromText(const QLineEdit* edit, double defaultValue) {
    return floatFromText(edit->text(), defaultValue);
}

double floatFromText(const LabeledEdit* edit, double defaultValue) {
    return floatFromText(edit->text(), defaultValue);
}

int comboKey(const QComboBox* combo) {
    const int index = combo->currentIndex();
    // No selection and a keyless item both give -1. An item added with key 0 reads as -1, just as
    // index -1 does.
    if (index < 0)
        return -1;
    const int key = itemKey(combo, index);
    return key == 0 ? -1 : key;
}

bool selectComboKey(QComboBox* combo, int key) {
    // Key 0 skips the search. Otherwise the items are scanned in order and the first one carrying
    // the key wins, even if later items repeat it.
    if (key != 0) {
        for (int i = 0; i < combo->count(); ++i) {
            if (itemKey(combo, i) == key) {
                combo->setCurrentIndex(i);
                return true;
            }
        }
    }
    // Reached for key 0 or an absent key: the list is left with nothing selected, as after loading
    // a catalog.
    combo->setCurrentIndex(-1);
    return false;
}

void addComboKey(QComboBox* combo, const QString& text, int key) {
    // addItem stores the key under Qt::UserRole, which is where itemKey reads it back.
    combo->addItem(text, key);
}
