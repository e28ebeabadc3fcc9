// SPDX-License-Identifier: GPL-3.0-or-later
// LogbookViews: what the main window shows of a logbook: the weapons list, the sessions of the
// selected weapon, their statistics and maintenance counts, the weapon's title and alerts.
#pragma once

#include "Periods.h"
#include "SessionsModel.h"
#include "TextGridModel.h"
#include "WeaponsModel.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class Logbook;

// The models of the main window's two views and the loaders that fill them, each in one read
// through the logbook's query.
class LogbookViews : public QObject {
    Q_OBJECT
public:
    explicit LogbookViews(Logbook& logbook, QObject* parent = nullptr);

    WeaponsModel& weapons() { return weapons_; }
    SessionsModel& sessions() { return sessions_; }
    TextGridModel& statistics() { return statistics_; }
    TextGridModel& maintenance() { return maintenance_; }

    // The weapon title panel above the sessions.
    struct Title {
        QString caption;
        int color = EmptyTitleColor;
    };
    static constexpr int EmptyTitleColor = 6052956; // #5C5C5C
    const Title& weaponTitle() const { return weaponTitle_; }
    void setWeaponTitle(const QString& caption, int color);

    // Maintenance alerts: the count since a cleaning is above the weapon's threshold.
    struct Alerts {
        bool copper = false;
        bool carbon = false;
        bool moderator = false;
    };
    const Alerts& maintenanceAlerts() const { return maintenanceAlerts_; }

    void clearWeapons();
    void loadWeapons();
    void clearMaintenance();
    void loadMaintenance(int key, int copperThreshold, int carbonThreshold, int moderatorThreshold);
    void clearSessions();
    // The sessions of a weapon over the period `periodIndex` ends on `today`, and the weapon's
    // statistics (as loadWeaponStatistics).
    void loadSessions(int key, int periodIndex, bool ascending, const QDate& today);
    // The rows of the sessions view of a weapon between two days (both included), or of all its
    // sessions whatever their stored date when `range` is empty, in date order; room is made
    // for `expected` rows at once. The models are left as they are.
    std::vector<SessionsModel::Row> readSessions(int key, const std::optional<Periods::Range>& range,
                                                 bool ascending, size_t expected = 0);
    void loadWeaponStatistics(int key);
    void computeViewStatistics();

Q_SIGNALS:
    void weaponTitleChanged();
    void maintenanceAlertsChanged();
    // The sessions view was emptied: the details and amounts shown beside it go too.
    void sessionsViewCleared();

private:
    struct WeaponTotals {
        int sessions = 0;
        double shots = 0;
        double moderatorShots = 0;
    };
    WeaponTotals readWeaponTotals(int key);
    void showWeaponTotals(const WeaponTotals& totals);

    Logbook& logbook_;
    WeaponsModel weapons_;
    SessionsModel sessions_;
    TextGridModel statistics_{4, 4};
    TextGridModel maintenance_{4, 2};
    Title weaponTitle_;
    Alerts maintenanceAlerts_;
};
