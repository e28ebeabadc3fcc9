// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting the sessions on view (current weapon, current period) to a CSV or PDF file.
#include "MainWindow.h"

#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/Periods.h"
#include "data/Settings.h"
#include "reports/SessionsExport.h"
#include "scores/Progression.h"
#include "shell/MainWindowText.h"
#include "widgets/Seam.h"

#include <QComboBox>
#include <QFileInfo>

namespace Text = MainWindowText;

namespace {

// The weapon's caption as a file name: no folder separators, no control characters.
QString proposedFileName(const QString& caption) {
    // Each slash, backslash or control character becomes a dash: a caption "Carabine 10/50" gives
    // "Carabine 10-50.csv".
    QString name;
    for (const QChar c : caption)
        name += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
                    ? QLatin1Char('-')
                    : c;
    name = name.trimmed();
    // An empty or dot-leading name is prefixed: a caption of spaces gives "Sessions .csv", and
    // ".x" gives "Sessions .x.csv".
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name.prepend(QStringLiteral("Sessions "));
    return name + QStringLiteral(".csv");
}

} // namespace

void MainWindow::exportView() {
    // Nothing to export without an open logbook and a weapon row above 0.
    if (!settings_.logbookOpen || currentWeaponRow() <= 0)
        return;
    const QString chosen = seam().saveFileName(
        this, {Text::ExportTitle, Config::exportFolder(logbook_.path()), Text::ExportFilter,
               Text::ExportSuffix, proposedFileName(views_.weaponTitle().caption)});
    if (chosen.isEmpty())
        return;
    // An existing file is overwritten only after the user confirms.
    if (QFileInfo::exists(chosen) && !prompt().confirm(Text::ExportExists.arg(QFileInfo(chosen).fileName())))
        return;

    QString error;
    bool written = false;
    // The suffix alone chooses the format, in any case: "a.PDF" gives a PDF, any other suffix a
    // CSV.
    if (QFileInfo(chosen).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        written = SessionsExport::writePdf(chosen, printedView(), &error);
    } else {
        // The totals are read from the logbook at each export; the CSV writer gets them by pointer
        // for the length of the call.
        const QHash<int, double> totals = Progression::totals(logbook_.query());
        written = SessionsExport::writeCsv(
            chosen, {{views_.weaponTitle().caption, &views_.sessions(), &totals}}, false, &error);
    }
    if (written)
        prompt().information(Text::ExportDone.arg(QFileInfo(chosen).fileName()));
    else
        prompt().error(Text::ExportFailed.arg(chosen, error));
}

SessionsExport::Report MainWindow::printedView() {
    const int periodIndex = periodCombo_->currentIndex();
    // value() gives an empty string for an index outside the list.
    QString period = Periods::items().value(periodIndex);
    if (periodIndex != Periods::All) {
        // Any other period shows its name with its start and end as short dates, the range
        // computed from today.
        const Periods::Range range = Periods::range(periodIndex, Clock::today());
        period =
            Text::ExportPeriod.arg(period, Formats::shortDate(range.start), Formats::shortDate(range.end));
    }
    return {views_.weaponTitle().caption, period, &views_.sessions(), &views_.statistics()};
}
