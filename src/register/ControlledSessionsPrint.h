// SPDX-License-Identifier: GPL-3.0-or-later
// ControlledSessionsPrint: the printable record of the controlled sessions, as a PDF.
#pragma once

#include "ControlledSession.h"
#include "RegisterChecks.h"
#include "ShooterFile.h"
#include "data/PrintDocument.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

class Query;

// "Relevé des séances contrôlées": the shooter, the controlled sessions of a period, the
// first-application verdict on the day of the record and a box for the club president's
// signature and stamp. Every text from the logbook is escaped, and the document never loads a
// resource, so whatever a name holds prints as typed. Needs a QGuiApplication (offscreen will do).
class ControlledSessionsPrint {
public:
    ShooterFile shooter;
    QDate from; // the period shown; an invalid date leaves that end open
    QDate to;
    QDate madeOn;                            // the date of the record, and of the verdict
    std::vector<ControlledSession> sessions; // newest first, as read
    RegisterChecks::FirstApplication verdict;
    RegisterRules rules; // the rules the verdict was made with, named in its text

    // Reads everything the record shows from the logbook.
    static ControlledSessionsPrint load(Query& query, const QDate& from, const QDate& to, const QDate& madeOn,
                                        const RegisterRules& rules);

    // The record as HTML (what the document is built from).
    QString html() const;
    // The document itself, ready to print; it loads no resource.
    std::unique_ptr<PrintDocument> document() const;
    // Writes the record as an A4 PDF with page numbers, atomically. False with the reason in
    // `error` when the file could not be written.
    bool writePdf(const QString& path, QString* error = nullptr) const;

private:
    struct PageBreaks;
    // The record with a new page before the rows `breaks` names.
    QString html(const PageBreaks& breaks) const;
};
