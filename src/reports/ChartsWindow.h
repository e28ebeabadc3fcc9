// SPDX-License-Identifier: GPL-3.0-or-later
// ChartsWindow: the charts of the logbook by month, and a weapon's counts since each cleaning,
// for the weapon and period the main window shows.
#pragma once

#include <QWidget>

struct AppSettings;
class ChartView;
class Logbook;
class QComboBox;
class QPushButton;
class QRadioButton;

// Modeless; the main window opens one at most and tells it which weapon and period it shows. It
// reads the logbook through its own statements and never reaches back into the main window.
class ChartsWindow : public QWidget {
    Q_OBJECT
public:
    enum Chart { ShotsPerMonth = 0, SessionsPerMonth, CostPerMonth, SinceCleaning, Progression };

    ChartsWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent = nullptr);

    const ChartView& chartView() const { return *chart_; }

public Q_SLOTS:
    // The weapon on view in the main window (0 when none) and the index of its period.
    void followSessionsView(int weaponId, int periodIndex);
    void showChart(int chart);
    // Asks where to save the chart, as PNG or PDF, and writes it.
    void saveImage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Reads the figures of the chosen chart and draws them, or says why there is nothing to draw.
    void draw();
    void drawMonths(int chart, const QString& weaponName, const QString& period);
    void drawCleaning(const QString& weaponName, const QString& period);
    void showEmpty(const QString& text);
    // Nothing to draw for the weapon (0: all weapons) over the period: says which case it is.
    void showNoSession(int weaponId);
    // The progression of the event chosen beside the chart's name; the events are read again
    // each time the chart is shown, the choice kept when it is still listed.
    void loadEvents();
    void drawProgression(const QString& weaponName, const QString& period);

    Logbook& logbook_;
    const AppSettings& settings_;
    int weaponId_ = 0;
    int periodIndex_;

    QComboBox* chartCombo_ = nullptr;
    QComboBox* eventCombo_ = nullptr;
    QRadioButton* currentWeaponRadio_ = nullptr;
    QRadioButton* allWeaponsRadio_ = nullptr;
    ChartView* chart_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};
