// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Exporting a sessions view: CSV for spreadsheets and a printable PDF.

#include "data/SessionsModel.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <vector>

class TextGridModel;

// Writes what a sessions view shows, as it shows it: the same rows, the same cell texts (dates
// as shown, numbers with the locale's decimal separator), the amount of each session.
class SessionsExport {
public:
    // Rows of one weapon. With several blocks, each row is preceded by its block's weapon.
    struct Block {
        QString weapon;
        const SessionsModel* sessions = nullptr;
        // The score total of each scored session, by key (none: the column stays empty).
        const QHash<int, double>* totals = nullptr;
    };

    // The CSV text: UTF-8 with a byte-order mark, ";" between fields, CRLF between records, the
    // view's column titles then "Montant", "Résultat" and "Total" (the session's score); "Arme"
    // first when `weaponColumn`.
    static QByteArray csv(const std::vector<Block>& blocks, bool weaponColumn);
    // Writes csv() atomically. On failure, `error` (when given) holds the reason.
    static bool writeCsv(const QString& path, const std::vector<Block>& blocks, bool weaponColumn,
                         QString* error = nullptr);

    // The printed view: the weapon's title, the period, the sessions, the statistics and amounts.
    struct Report {
        QString weaponTitle;
        QString period;
        const SessionsModel* sessions = nullptr;
        const TextGridModel* statistics = nullptr; // none: no statistics table
    };
    // The document's HTML; every logbook text is escaped.
    static QString html(const Report& report);
    static bool writePdf(const QString& path, const Report& report, QString* error = nullptr);
    // Page `page` (from 0) of that PDF as an image at `resolution` dots per inch, for a preview.
    static QImage pdfPageImage(const Report& report, int page, int resolution);
};
