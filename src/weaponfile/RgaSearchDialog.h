// SPDX-License-Identifier: GPL-3.0-or-later
// RgaSearchDialog: "Chercher dans le RGA…": the offline reference searched as one types, one
// model chosen for the weapon editor or the weapon's file.
#pragma once

#include "RgaReference.h"
#include "widgets/EntryDialog.h"

#include <optional>

class QLabel;
class QLineEdit;
class QTableView;
class RgaResultsModel;

class RgaSearchDialog : public EntryDialog {
    Q_OBJECT
public:
    RgaSearchDialog(const QString& referencePath, const RgaReference::Info& info, QWidget* parent = nullptr);
    ~RgaSearchDialog() override;

    // The model chosen in the reference at its usual place, starting from `text`; nothing when
    // the user cancels. Without an imported reference, says how to get one.
    static std::optional<RgaWeaponModel> choose(QWidget* parent, const QString& text = QString());

    void setSearchText(const QString& text);
    int resultCount() const;
    void setCurrentResult(int row);
    std::optional<RgaWeaponModel> chosen() const;
    bool checkEntry() override;

    // A type as the weapon editor writes it: "CARABINE" becomes "Carabine".
    static QString typeForEditor(const QString& type);
    static QString caption();

private:
    void search();
    void prepareShow() override;

    RgaReference::Search search_;
    QLineEdit* text_ = nullptr;
    RgaResultsModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QLabel* count_ = nullptr;
};
