// SPDX-License-Identifier: GPL-3.0-or-later
// The rack's window: its tree by category, the limits typed, and its three outputs.
#include "RackWindow.h"

#include "RackPrint.h"
#include "WeaponFileText.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "widgets/Controls.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

namespace Text {
using namespace WeaponFileText;
const QString Caption = QStringLiteral("Râtelier");
const QString Limits = QStringLiteral("Limites que vous vous fixez par catégorie (vides : aucune)");
// The label of each limit field is just its category letter, filled in from 'A' to 'D' by the
// constructor's loop.
const QString Limit = QStringLiteral("%1");
const QString PrintState = QStringLiteral("État du râtelier (PDF)…");
const QString PrintInsurance = QStringLiteral("Inventaire pour l'assureur (PDF)…");
const QString ExportCsv = QStringLiteral("Exporter en CSV…");
const QString PdfFilter = QStringLiteral("Document PDF (*.pdf)");
const QString CsvFilter = QStringLiteral("Fichier CSV (*.csv)");
const QString StateName = QStringLiteral("etat-du-ratelier.pdf");
const QString InsuranceName = QStringLiteral("inventaire-assurance.pdf");
const QString CsvName = QStringLiteral("ratelier.csv");
const QString WriteFailed = QStringLiteral("Le fichier ne peut pas être écrit : %1");
const QString LimitsNotSaved =
    QStringLiteral("Les limites ne peuvent pas être enregistrées dans la configuration.");
// A group's title followed by its number of lines in brackets; load builds one for each held group
// and one for the weapons handed on.
const QString Group = QStringLiteral("%1 (%2)");
} // namespace Text

// The order here must match the order of the values lineItem puts in each row, or cells land under
// the wrong heading.
QStringList columns() {
    return {Text::ColWeapon,           Text::ColCalibre,   Text::ColCategory, Text::ColSerial,
            Text::ColReference,        Text::ColSiaStatus, Text::ColAcquired, Text::ColAuthorisation,
            Text::ColAuthorisationEnd, Text::ColHandedOn,  Text::ColReceiver};
}

// A null or invalid date gives an empty cell instead of being formatted.
QString day(const QDate& date) {
    return date.isValid() ? Formats::shortDate(date) : QString();
}

QTreeWidgetItem* lineItem(const RackLine& line) {
    auto* item = new QTreeWidgetItem(
        QStringList{line.name(), line.calibre, line.file.categorie, line.file.numserie, line.file.refrga,
                    line.file.statutsia, day(line.dateachat), line.authorisation, day(line.authorisationEnd),
                    day(line.file.datecession), line.file.cessionnaire});
    // The row keeps line.weapon under Qt::UserRole of its first column, since none of the shown
    // text columns holds it.
    item->setData(0, Qt::UserRole, line.weapon);
    return item;
}

} // namespace

RackWindow::RackWindow(Logbook& logbook, const QString& configFile, const QString& dataFolder,
                       QWidget* parent)
    : QDialog(parent), logbook_(logbook), configFile_(configFile), dataFolder_(dataFolder) {
    setObjectName(QStringLiteral("FormRatelier"));
    setWindowTitle(Text::Caption);

    tree_ = new QTreeWidget(this);
    tree_->setObjectName(QStringLiteral("TreeRatelier"));
    tree_->setHeaderLabels(columns());
    tree_->setRootIsDecorated(true);
    tree_->setUniformRowHeights(true);
    tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("LabelComptes"));
    counts_->setTextFormat(Qt::PlainText);

    // The stored limits are read before the edits are built, so each edit starts with its saved
    // value; an unset limit leaves its edit empty.
    limits_ = RackLimits::read(configFile_);
    auto* limitsRow = new QHBoxLayout;
    limitsRow->setSpacing(12);
    limitsRow->addWidget(new QLabel(Text::Limits, this));
    // There are four categories, A to D: with c = 2 the letter is 'C' and the object name
    // "LabeledEditLimiteC". The count matches the size of limitEdits_.
    for (int c = 0; c < 4; ++c) {
        const QString letter(QChar(QLatin1Char('A').unicode() + c));
        const QByteArray name = "LabeledEditLimite" + letter.toLatin1();
        limitEdits_[c] = EditorParts::field(this, name.constData(), Text::Limit.arg(letter),
                                            {FieldRule::Integer, 3, false});
        limitEdits_[c]->edit()->setFixedWidth(60);
        if (limits_.limits[size_t(c)])
            limitEdits_[c]->setText(QString::number(*limits_.limits[size_t(c)]));
        // editingFinished fires on Enter and on each loss of focus, so saveLimits is called often
        // and returns early when nothing changed.
        connect(limitEdits_[c]->edit(), &QLineEdit::editingFinished, this, &RackWindow::saveLimits);
        limitsRow->addWidget(limitEdits_[c]);
    }
    limitsRow->addStretch(1);

    auto* state =
        Controls::button(this, "ButtonEtatRatelier", Text::PrintState, this, &RackWindow::printState);
    auto* insurance = Controls::button(this, "ButtonInventaireAssurance", Text::PrintInsurance, this,
                                       &RackWindow::printInsurance);
    auto* csv = Controls::button(this, "ButtonExportCsv", Text::ExportCsv, this, &RackWindow::exportCsv);
    auto* outputs = new QHBoxLayout;
    outputs->setSpacing(8);
    outputs->addWidget(state);
    outputs->addWidget(insurance);
    outputs->addWidget(csv);
    outputs->addStretch(1);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(16, 12, 16, 8);
    fields->addWidget(tree_, 1);
    fields->addWidget(counts_);
    fields->addLayout(limitsRow);
    fields->addLayout(outputs);
    DialogParts::stackAboveBand(this, fields,
                                DialogParts::closeBand(this, QDialog::Rejected, Qt::AlignRight, 16));
    resize(1200, 640);
    // load runs last because it fills tree_ and counts_, which must already exist.
    load();
}

QString RackWindow::caption() {
    return Text::Caption;
}

void RackWindow::load() {
    // The rack is read again from the logbook, and the tree is cleared so that a second load does
    // not add the rows twice.
    rack_ = Rack::read(logbook_.query());
    tree_->clear();
    // The held groups come first as top-level items, and the weapons handed on form the last one.
    for (int g = 0; g < Rack::GroupCount; ++g) {
        const Rack::Group& group = rack_.held[size_t(g)];
        auto* top =
            new QTreeWidgetItem(tree_, {Text::Group.arg(Rack::groupTitle(g)).arg(group.lines.size())});
        for (const RackLine& line : group.lines)
            top->addChild(lineItem(line));
        top->setExpanded(true);
    }
    auto* handedOn =
        new QTreeWidgetItem(tree_, {Text::Group.arg(Text::HandedOnTitle).arg(rack_.handedOn.size())});
    for (const RackLine& line : rack_.handedOn)
        handedOn->addChild(lineItem(line));
    handedOn->setExpanded(true);
    showCounts();
}

void RackWindow::showCounts() {
    QStringList parts;
    // Only the four categories that have limit fields are counted, and their texts are joined with
    // " ; ".
    for (int g = 0; g < 4; ++g)
        parts << rack_.countText(g, limits_);
    counts_->setText(parts.join(QStringLiteral(" ; ")));
}

void RackWindow::saveLimits() {
    RackLimits typed;
    for (int c = 0; c < 4; ++c) {
        bool ok = false;
        // A field that is empty, not a number or negative leaves its limit unset: " 12 " gives 12,
        // while "-3" or "abc" gives none.
        const int value = limitEdits_[c]->text().trimmed().toInt(&ok);
        if (ok && value >= 0)
            typed.limits[size_t(c)] = value;
    }
    // Unchanged limits cause no rewrite of the configuration and no warning on each loss of focus.
    if (typed.limits == limits_.limits)
        return;
    // The new limits are kept in memory and the counts are shown again even when writing fails;
    // the user only gets a warning.
    limits_ = typed;
    showCounts();
    if (!limits_.write(configFile_))
        seam().warning(Text::LimitsNotSaved);
}

QString RackWindow::chooseOutput(const QString& title, const QString& filter, const QString& suffix,
                                 const QString& name) {
    // The save dialog opens in the data folder with the proposed file name, and the suffix is
    // added when the user types none.
    Seam::FileRequest request;
    request.title = title;
    request.folder = dataFolder_;
    request.filter = filter;
    request.defaultSuffix = suffix;
    request.proposedName = name;
    return seam().saveFileName(this, request);
}

void RackWindow::printState() {
    const QString path =
        chooseOutput(Text::RackTitle, Text::PdfFilter, QStringLiteral("pdf"), Text::StateName);
    // An empty path means the dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    if (!RackPrint::writeRackPdf(path, rack_, limits_, Clock::today(), &error))
        seam().error(Text::WriteFailed.arg(error));
}

void RackWindow::printInsurance() {
    const QString path =
        chooseOutput(Text::InsuranceTitle, Text::PdfFilter, QStringLiteral("pdf"), Text::InsuranceName);
    if (path.isEmpty())
        return;
    // Photos are loaded into a copy, so rack_ stays without them and the photos are read only for
    // this document, at 240 by 180.
    Rack withPhotos = rack_;
    withPhotos.readPhotos(logbook_.query(), QSize(240, 180));
    QString error;
    if (!RackPrint::writeInsurancePdf(path, withPhotos, Clock::today(), &error))
        seam().error(Text::WriteFailed.arg(error));
}

void RackWindow::exportCsv() {
    const QString path = chooseOutput(Text::ExportCsv, Text::CsvFilter, QStringLiteral("csv"), Text::CsvName);
    if (path.isEmpty())
        return;
    QString error;
    if (!RackPrint::writeCsv(path, rack_, &error))
        seam().error(Text::WriteFailed.arg(error));
}
