// SPDX-License-Identifier: GPL-3.0-or-later
// "Importer des séances": the columns mapped, the preview, the entries to create, the simulation,
// then the import and its undoing.
#pragma once

#include "CsvFile.h"
#include "ImportPlan.h"

#include <QDialog>

#include <optional>

class Logbook;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

class ImportWizard : public QDialog {
    Q_OBJECT
public:
    enum Page { Columns = 0, Preview, ToCreate, Simulation, Done, PageCount };

    // `table` is the file already read (not refused); `fileName` names it in the captions.
    ImportWizard(Logbook& logbook, CsvFile::Table table, const QString& fileName, QWidget* parent = nullptr);

    Page page() const;
    // True once sessions were written (and not put back): the views are to be read again.
    bool changedLogbook() const { return changed_; }

private:
    void buildColumnsPage();
    // The columns' grid, the file's line and the guessed options, for the table as it now reads.
    void fillColumns();
    void setTitles(bool hasTitles);
    void showPage(Page page);
    void next();
    void back();
    // The options as the columns page sets them; nothing (and the reason shown) when unusable.
    std::optional<ImportOptions> options();
    void fillPreview();
    void fillToCreate();
    void fillSimulation();
    void runImport();
    void undoImport();

    Logbook& logbook_;
    CsvFile::Table table_;
    QString fileName_;
    std::optional<ImportPlan> plan_;
    QString copyPath_;
    bool changed_ = false;

    QStackedWidget* pages_ = nullptr;
    QLabel* caption_ = nullptr;
    QLabel* fileInfo_ = nullptr;
    QCheckBox* titles_ = nullptr;
    QComboBox* fileWeapon_ = nullptr;
    QTableWidget* columns_ = nullptr;
    QComboBox* dateOrder_ = nullptr;
    QComboBox* decimals_ = nullptr;
    QLabel* columnsProblem_ = nullptr;
    QLabel* warnings_ = nullptr;
    QTableWidget* preview_ = nullptr;
    QListWidget* toCreate_ = nullptr;
    QCheckBox* keepDuplicates_ = nullptr;
    QPlainTextEdit* simulation_ = nullptr;
    QPlainTextEdit* done_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* import_ = nullptr;
    QPushButton* undo_ = nullptr;
    QPushButton* close_ = nullptr;
};
