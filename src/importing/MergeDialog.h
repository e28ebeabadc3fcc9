// SPDX-License-Identifier: GPL-3.0-or-later
// "Fusionner un autre carnet": what the other logbook would add, table by table, then the merge
// and its undoing.
#pragma once

#include <QDialog>

class Logbook;
class QLabel;
class QPushButton;
class QTableWidget;

class MergeDialog : public QDialog {
    Q_OBJECT
public:
    // Works the merge out at once (a simulation); `otherPath` is not refused.
    MergeDialog(Logbook& logbook, const QString& otherPath, QWidget* parent = nullptr);

    bool changedLogbook() const { return changed_; }

private:
    void simulate();
    void runMerge();
    void undoMerge();

    Logbook& logbook_;
    QString otherPath_;
    QString copyPath_;
    int toAdd_ = 0;
    bool changed_ = false;

    QLabel* summary_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QPushButton* merge_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* close_ = nullptr;
};
