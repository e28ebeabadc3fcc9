// SPDX-License-Identifier: GPL-3.0-or-later
// ScoresDialog: a session's series (checked against its event's format), its groups with their
// angles, and its target pictures, opened from the session editor.
#pragma once

#include "ScoreStore.h"

#include "widgets/EntryDialog.h"

#include <optional>

class Logbook;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;

// What the dialog shows and gives back: the series and groups as typed, the pictures kept, added
// and removed. Nothing reaches the logbook before the session itself is saved.
struct ScoresState {
    SessionScores scores;
    std::vector<Document> keptPictures;
    std::vector<std::pair<Document, QByteArray>> addedPictures;
    std::vector<int> removedPictures;
};

class ScoresDialog : public EntryDialog {
    Q_OBJECT
public:
    ScoresDialog(Logbook& logbook, QWidget* parent = nullptr);

    // The event as the session editor has it, its format (none: series cannot be typed), what
    // the logbook holds for the session, and the state to show.
    void setEvent(const QString& eventName, const std::optional<EventFormat>& format);
    void setState(const ScoresState& stored, const ScoresState& current);
    // The event's bests so far, as a line under its format; empty hides it.
    void setBests(const QString& text);
    // The entry, once checkEntry() has accepted it.
    ScoresState state();
    // The user asked for the total at the start of the session's results.
    bool writeTotal() const;
    // "Total : 585,3 (12 mouches)", as written at the start of the results.
    static QString totalLine(const SessionScores& scores);

    bool checkEntry() override;

private:
    struct SeriesRow {
        QLineEdit* points;
        QLineEdit* innerTens;
    };
    struct GroupRow {
        QPushButton* remove; // also tells the rows apart
        QLineEdit* distance;
        QLineEdit* size;
        QLineEdit* shots;
        QLabel* angle;
    };

    void buildSeries(int rows);
    GroupRow& addGroupRow(const ShotGroup& group);
    void updateTotal();
    void updateAngle(const GroupRow& row);
    // Reads the typed series; false (the message shown, the field focused) on the first fault.
    bool readSeries(std::vector<SeriesScore>* series);
    bool readGroups(std::vector<ShotGroup>* groups);

    void addPicture();
    void openPicture();
    void removePicture();
    void showPictures();

    Logbook& logbook_;
    std::optional<EventFormat> format_;
    ScoresState stored_;
    ScoresState pictures_; // only its pictures are used

    QLabel* formatLabel_ = nullptr;
    QLabel* outsideLabel_ = nullptr;
    QLabel* bestsLabel_ = nullptr;
    QGridLayout* seriesGrid_ = nullptr;
    std::vector<SeriesRow> seriesRows_;
    QLabel* totalLabel_ = nullptr;
    QCheckBox* writeTotal_ = nullptr;
    QScrollArea* groupsArea_ = nullptr;
    QWidget* groupsBox_ = nullptr;
    QGridLayout* groupsGrid_ = nullptr;
    int groupLines_ = 0; // grid lines used, removed rows included
    std::vector<GroupRow> groupRows_;
    QPushButton* addGroupButton_ = nullptr;
    QListWidget* pictureList_ = nullptr;
    QPushButton* addPictureButton_ = nullptr;
    QPushButton* openPictureButton_ = nullptr;
    QPushButton* removePictureButton_ = nullptr;
};
