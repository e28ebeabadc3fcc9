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
    QString Meteo;
    double PrixUnitaire = 0.0;
};
