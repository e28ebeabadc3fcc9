// SPDX-License-Identifier: GPL-3.0-or-later
// The manual's pictures of bringing sessions in: the import wizard over a spreadsheet's CSV and
// the merge dialog over a laptop's logbook.
#include "ImportScreenshots.h"

#include "data/Logbook.h"
#include "data/Settings.h"
#include "data/WeaponsModel.h"
#include "importing/CsvFile.h"
#include "importing/ImportWizard.h"
#include "importing/MergeDialog.h"
#include "shell/MainWindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// A spreadsheet's CSV as a shooter keeps one: French dates and decimals, titles of its own, a
// weapon of the demo logbook spelt otherwise, one the logbook lacks and a line that does not read.
QByteArray spreadsheetCsv(MainWindow& main) {
    const QString weapon = main.views().weapons().rows().front().name.toUpper();
    QByteArray csv = "Jour;Arme utilisée;Stand;Cartouches;Coups tirés;Météo;Température;Remarques\r\n";
    const QStringList lines{
        "04/01/2025;" + weapon + ";Stand de la Forêt;RWS - R50;50;Soleil;4,5;Bon groupement",
        "11/01/2025;" + weapon + ";Stand de la Forêt;RWS - R50;60;Couvert;2;",
        "18/01/2025;Tikka - T3x;Club de Lyon;Lapua - Scenar;20;Pluie;6,5;\"Réglage de la lunette\n+2 clics\"",
        "25/01/2025;Tikka - T3x;Club de Lyon;Lapua - Scenar;vingt;Vent;5;",
        "32/01/2025;" + weapon + ";Stand de la Forêt;RWS - R50;40;;;",
    };
    for (const QString& line : lines)
        csv += line.toUtf8() + "\r\n";
    return csv;
}

} // namespace

namespace ImportScreenshots {

QWidget* importWizard(MainWindow& main, Logbook& logbook, int page) {
    auto* wizard = new ImportWizard(logbook, CsvFile::fromBytes(spreadsheetCsv(main)),
                                    QStringLiteral("seances-2025.csv"));
    wizard->show();
    for (int i = 0; i < page; ++i)
        wizard->findChild<QPushButton*>(QStringLiteral("ButtonSuivant"))->click();
    return wizard;
}

QWidget* mergeDialog(MainWindow& main, Logbook& logbook, const QString& folder) {
    const QString other = QDir(folder).filePath(QStringLiteral("Portable.db"));
    QFile::copy(main.settings().logbookPath, other);
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    {
        Logbook laptop;
        laptop.open(other);
        laptop.write(Logbook::WriteKind::Batch, QString(), [](Query& query) {
            query.setSql(QStringLiteral("INSERT INTO T_ARMES (F_marque, F_modele) VALUES ('Tikka', 'T3x')"));
            query.exec();
            query.setSql(QStringLiteral(R"sql(
                INSERT INTO T_SESSIONS (F_date, F_idarme, F_tirs)
                SELECT D.column1, (SELECT MAX(F_idx) FROM T_ARMES), 20
                FROM (VALUES (2460700.5), (2460707.5), (2460714.5)) AS D
            )sql"));
            query.exec();
        });
    }
    auto* dialog = new MergeDialog(logbook, other);
    dialog->show();
    return dialog;
}

} // namespace ImportScreenshots
