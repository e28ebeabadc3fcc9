// SPDX-License-Identifier: GPL-3.0-or-later
// DocumentsPanel: a weapon's documents in its file: added from a chooser or by dropping files,
// opened by the desktop from a private copy, saved elsewhere, deleted after a confirmation.
#pragma once

#include "documents/Documents.h"

#include <QWidget>

#include <vector>

class Logbook;
class QComboBox;
class QPushButton;
class QTableWidget;

// Each change is its own write of the logbook, done at once: a document added stays added
// whatever becomes of the dialog around the panel.
class DocumentsPanel : public QWidget {
    Q_OBJECT
public:
    DocumentsPanel(Logbook& logbook, int weapon, QWidget* parent = nullptr);

    // Adds the files, each under the size limit, with the kind chosen in the list. Those that
    // cannot be kept are named in one message.
    void addFiles(const QStringList& paths);
    void addFromChooser();
    void openCurrent();
    void saveCurrentAs();
    void deleteCurrent();

    const std::vector<Document>& documents() const { return documents_; }
    void setCurrentRow(int row);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void load();
    const Document* current() const;
    void updateButtons();

    Logbook& logbook_;
    int weapon_;
    std::vector<Document> documents_;
    QTableWidget* list_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* saveAs_ = nullptr;
    QPushButton* delete_ = nullptr;
};
