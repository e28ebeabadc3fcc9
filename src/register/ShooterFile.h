// SPDX-License-Identifier: GPL-3.0-or-later
// ShooterFile: the shooter's own details (T_TIREUR), read and written as one record.
#pragma once

#include <QDate>
#include <QString>

class Query;

// The shooter's details, kept as key/value rows of T_TIREUR. A date is stored as its REAL
// Julian day written as text; an absent date is an invalid QDate here and no row there.
struct ShooterFile {
    QString nom;
    QString prenom;
    QString licence;
    QString club;
    QDate datecertificat; // the medical certificate
    QDate finlicence;     // end of the licence
    QDate datedemande;    // planned date of a first application; invalid when none

    // Empty when the logbook has no register yet. Unknown keys are ignored.
    static ShooterFile read(Query& query);
    // Writes every key inside the caller's write, creating the tables when needed. An empty
    // text or an invalid date removes its key; keys this program does not know are kept.
    void write(Query& query) const;

    // "Prénom Nom", or whichever of the two is filled.
    QString fullName() const;

    // The stored text of a date, and back (also reads an ISO date). Invalid when unreadable.
    static QString storedDate(const QDate& date);
    static QDate dateFromStored(const QString& text);
};
