// SPDX-License-Identifier: GPL-3.0-or-later
// "Fusionner un autre carnet": what the other logbook would add, table by table and by name
// (weapons, notes, sessions by weapon), a new weapon taken for one already here, then the merge
// and its undoing.
#pragma once

#include "LogbookMerge.h"

#include <QDialog>

#include <vector>

class Logbook;
class QTreeWidget;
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
    void showDetail(const LogbookMerge::Detail& detail);
    void runMerge();
    void undoMerge();
    LogbookMerge::WeaponMatches matches() const;

    // A weapon of the other logbook the merge would add, and the weapon here the user takes it
    // for (0: a new weapon). Kept once seen, so a weapon taken for another stays listed.
    struct Choice {
        int otherKey;
        QString text;
        int here;
    };

    Logbook& logbook_;
    QString otherPath_;
    QString copyPath_;
    int toAdd_ = 0;
    bool changed_ = false;
    std::vector<Choice> choices_;
    std::vector<std::pair<int, QString>> weaponsHere_;

    QLabel* summary_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QTreeWidget* detail_ = nullptr;
    QPushButton* merge_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* close_ = nullptr;
};
