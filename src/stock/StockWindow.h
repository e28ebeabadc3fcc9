// SPDX-License-Identifier: GPL-3.0-or-later
// StockWindow: "Munitions en stock": the stock of each ammunition, its purchases, counts and
// threshold, the stock per calibre and the year's purchases against the user's limit, and one
// ammunition's stock along time.
#pragma once

#include "StockRule.h"

#include "data/Logbook.h"

#include <QDialog>

class ChartView;
class LabeledEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class StockListModel;
struct AppSettings;

class StockWindow : public QDialog {
    Q_OBJECT
public:
    StockWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent = nullptr);

    // Reads the stock again (today's), keeping the current ammunition.
    void load();
    // The ammunition the purchases, count, threshold and history are of; 0 when none.
    int currentAmmunition() const;
    void selectAmmunition(int key);
    const std::vector<AmmunitionStock>& stocks() const { return stocks_; }

    // The commands, also reached by their buttons.
    void addPurchase();
    void editPurchase();
    void deletePurchase();
    void countStock();
    void editThreshold();
    void exportCsv();

private:
    QWidget* buildStockTab();
    QWidget* buildCalibresTab();
    QWidget* buildHistoryTab();
    void showCurrentAmmunition();
    void loadPurchases();
    void loadCalibres();
    void loadYear();
    void loadHistory();
    void saveLimit();
    const AmmunitionStock* current() const;
    // The selected ammunition, for a command that needs one; when none is, says so and gives nothing.
    const AmmunitionStock* chosenAmmunition() const;
    int currentPurchase() const;
    // The write, then the window read again; false when the write failed.
    bool write(Logbook::WriteKind kind, const Logbook::Statements& statements);

    Logbook& logbook_;
    const AppSettings& settings_;
    QDate today_;
    std::vector<AmmunitionStock> stocks_;

    QTabWidget* tabs_ = nullptr;
    QTableView* stockView_ = nullptr;
    StockListModel* stockModel_ = nullptr;
    QPushButton* countButton_ = nullptr;
    QPushButton* thresholdButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QLabel* purchasesTitle_ = nullptr;
    QTableView* purchasesView_ = nullptr;
    StockListModel* purchasesModel_ = nullptr;
    QPushButton* addPurchaseButton_ = nullptr;
    QPushButton* editPurchaseButton_ = nullptr;
    QPushButton* deletePurchaseButton_ = nullptr;

    QTableView* calibresView_ = nullptr;
    StockListModel* calibresModel_ = nullptr;
    QSpinBox* year_ = nullptr;
    LabeledEdit* limit_ = nullptr;
    QTableView* yearView_ = nullptr;
    StockListModel* yearModel_ = nullptr;

    QLabel* historyTitle_ = nullptr;
    ChartView* chart_ = nullptr;
};
