#pragma once

#include <QString>

// Row-identity carriers: what a grid row needs to know about the table row it shows.
// The model that shows the row owns its carrier.

struct TIdARM {
    int Id = 0;
    int Color = 0;
    int MaxTirDecuivrant = 0;
    int MaxTirDecarbonant = 0;
    int MaxTirModerateur = 0;
};

struct TIdSESSION {
    int Id = 0;
    QString Optique;
    QString Resultat;
    // The weather line "Météo … | Température … | Vent …" is composed when it is shown, so a view
    // of many sessions does not compose thousands of lines nobody reads.
    QString meteo;
    QString temperature;
    QString vent;
    double PrixUnitaire = 0.0;

    QString Meteo() const {
        return QStringLiteral("Météo %1 | Température %2 | Vent %3").arg(meteo, temperature, vent);
    }
};
