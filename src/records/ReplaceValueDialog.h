// SPDX-License-Identifier: GPL-3.0-or-later
// ReplaceValueDialog: picks the range, event or ammunition that the selected sessions will all
// refer to.
#pragma once

#include "widgets/EntryDialog.h"

class Logbook;
class QComboBox;
class QLabel;
class QTabWidget;

// Picks the range, the event or the ammunition that the selected sessions will all refer to: one
// tab for each, the active tab deciding which. The lists are read from the logbook when the
// dialog is created.
class ReplaceValueDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit ReplaceValueDialog(Logbook& logbook, QWidget* parent = nullptr);

    static QString noValue();

    int activeTab() const;
    // The key chosen on the active tab; -1 when none is chosen there.
    int selectedKey() const;
    // Tells the user when the active tab has no value chosen; true when the choice can be used.
    bool checkEntry() override;

private:
    // The dialog always opens on its first tab.
    void prepareShow() override;
    // Fills the three lists from their catalogs, with no item selected.
    void loadLists();

    QTabWidget* tabs_ = nullptr;
    QWidget* rangesTab_ = nullptr;
    QWidget* eventsTab_ = nullptr;
    QWidget* ammunitionTab_ = nullptr;
    QLabel* rangeLabel_ = nullptr;
    QLabel* eventLabel_ = nullptr;
    QLabel* ammunitionLabel_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* event_ = nullptr;
    QComboBox* ammunition_ = nullptr;

    Logbook& logbook_;
};
