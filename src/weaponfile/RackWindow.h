// SPDX-License-Identifier: GPL-3.0-or-later
// RackWindow: "Râtelier": every weapon held, grouped by category, the weapons handed on apart,
// the counts against the limits the user types, and the rack printed or exported.
#pragma once

#include "Rack.h"

#include <QDialog>

class LabeledEdit;
class Logbook;
class QLabel;
class QTreeWidget;

class RackWindow : public QDialog {
    Q_OBJECT
public:
    RackWindow(Logbook& logbook, const QString& configFile, const QString& dataFolder,
               QWidget* parent = nullptr);

    static QString caption();

    const Rack& rack() const { return rack_; }
    // Reads the limits typed and keeps them in the configuration file.
    void saveLimits();
    void printState();
    void printInsurance();
    void exportCsv();

private:
    void load();
    void showCounts();
    // The path chosen for a document, or empty.
    QString chooseOutput(const QString& title, const QString& filter, const QString& suffix,
                         const QString& name);

    Logbook& logbook_;
    QString configFile_;
    QString dataFolder_;
    Rack rack_;
    RackLimits limits_;
    QTreeWidget* tree_ = nullptr;
    QLabel* counts_ = nullptr;
    LabeledEdit* limitEdits_[4] = {};
};
