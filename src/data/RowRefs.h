// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Row-identity carriers of the weapons and sessions views: what a row needs to know about the
// table row it shows. The model that shows the row owns its carrier.

struct WeaponRef {
    int id = 0;
    int color = 0;
    int copperThreshold = 0;
    int carbonThreshold = 0;
    int moderatorThreshold = 0;
};

struct SessionRef {
    int id = 0;
    QString optic;
    QString results;
    // The weather line "Météo … | Température … | Vent …" is composed when it is shown, so a view
    // of many sessions does not compose thousands of lines nobody reads.
    QString meteo;
    QString temperature;
    QString vent;
    double unitPrice = 0.0;

    QString weatherLine() const {
        return QStringLiteral("Météo %1 | Température %2 | Vent %3").arg(meteo, temperature, vent);
    }
};
