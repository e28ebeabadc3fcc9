// SPDX-License-Identifier: GPL-3.0-or-later
// FormatDialog: "Format de l'épreuve…": how an event is shot and scored, from a ready-made format
// or typed, opened from the events catalog.
#pragma once

#include "ScoreRules.h"

#include "widgets/EntryDialog.h"

class Logbook;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

class FormatDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit FormatDialog(QWidget* parent = nullptr);

    // Reads the event's format (a new one starts from the first ready-made format), shows the
    // dialog and writes the format on OK. True when it was written.
    static bool edit(Logbook& logbook, QWidget* parent, int event, const QString& eventName);

    void setFormat(const QString& eventName, const EventFormat& format, bool stored);
    EventFormat format() const;
    bool checkEntry() override;

private:
    void applyPreset(int index);
    void updateMaximum();

    int event_ = -1;
    QLabel* eventLabel_ = nullptr;
    QComboBox* preset_ = nullptr;
    QSpinBox* series_ = nullptr;
    QSpinBox* shots_ = nullptr;
    QCheckBox* decimal_ = nullptr;
    QDoubleSpinBox* maxShot_ = nullptr;
    QLabel* maximum_ = nullptr;
};
