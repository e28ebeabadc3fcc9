// SPDX-License-Identifier: GPL-3.0-or-later
// The search in the offline reference, as one types.
#include "RgaSearchDialog.h"

#include "WeaponFileText.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Prompt.h"
#include "widgets/Seam.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

namespace Text {
using namespace WeaponFileText;
const QString Caption = QStringLiteral("Chercher dans le RGA");
const QString Prompt = QStringLiteral("Marque, modèle, fabricant, calibre ou référence :");
const QString Source = QStringLiteral("Référentiel général des armes, export du %1 (%2 modèles).");
const QString None = QStringLiteral("Aucun modèle trouvé");
const QString One = QStringLiteral("1 modèle trouvé");
const QString Count = QStringLiteral("%1 modèles trouvés");
const QString CountCut = QStringLiteral("Les %1 premiers modèles : précisez la recherche.");
const QString ChooseOne = QStringLiteral("Choisissez un modèle dans la liste.");
const QString Failed = QStringLiteral("Le référentiel n'a pas pu être lu : %1");
const QStringList Columns{QStringLiteral("Référence"), QStringLiteral("Marque"),  QStringLiteral("Modèle"),
                          QStringLiteral("Type"),      QStringLiteral("Calibre"), QStringLiteral("Catégorie"),
                          QStringLiteral("Fabricant")};
} // namespace Text

} // namespace

RgaSearchDialog::RgaSearchDialog(const QString& referencePath, const RgaReference::Info& info,
                                 QWidget* parent)
    : EntryDialog(parent), search_(referencePath) {
    setObjectName(QStringLiteral("FormRga"));
    setWindowTitle(Text::Caption);

    auto* source = new QLabel(Text::Source.arg(Formats::shortDate(info.exportDate)).arg(info.models), this);
    source->setTextFormat(Qt::PlainText);
    auto* label = new QLabel(Text::Prompt, this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("EditRechercheRga"));
    text_->setClearButtonEnabled(true);
    label->setBuddy(text_);
    list_ = new QTableWidget(0, int(Text::Columns.size()), this);
    list_->setObjectName(QStringLiteral("GridRga"));
    list_->setHorizontalHeaderLabels(Text::Columns);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list_->horizontalHeader()->setStretchLastSection(true);
    count_ = new QLabel(this);
    count_->setTextFormat(Qt::PlainText);
    connect(text_, &QLineEdit::textChanged, this, &RgaSearchDialog::search);
    connect(list_, &QTableWidget::cellDoubleClicked, this, &RgaSearchDialog::accept);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(16, 12, 16, 8);
    fields->addWidget(source);
    fields->addWidget(label);
    fields->addWidget(text_);
    fields->addWidget(list_, 1);
    fields->addWidget(count_);
    band_ = DialogParts::buttonBand(this, 16);
    DialogParts::stackAboveBand(this, fields, band_.band);
    resize(900, 560);
}

RgaSearchDialog::~RgaSearchDialog() = default;

QString RgaSearchDialog::caption() {
    return Text::Caption;
}

std::optional<RgaWeaponModel> RgaSearchDialog::choose(QWidget* parent, const QString& text) {
    const QString path = RgaReference::defaultPath();
    const RgaReference::Info info = RgaReference::info(path);
    if (!info.present) {
        prompt().information(Text::RgaMissing);
        return std::nullopt;
    }
    RgaSearchDialog dialog(path, info, parent);
    dialog.setSearchText(text);
    if (!dialog.confirmEntry())
        return std::nullopt;
    return dialog.chosen();
}

void RgaSearchDialog::setSearchText(const QString& text) {
    text_->setText(text);
    search();
}

void RgaSearchDialog::prepareShow() {
    text_->setFocus(Qt::OtherFocusReason);
}

void RgaSearchDialog::search() {
    QString failure;
    try {
        results_ = search_.find(text_->text());
    } catch (const DbError& error) {
        // A damaged reference shows no list that would look complete.
        results_.clear();
        failure = Text::Failed.arg(error.message());
    }
    list_->setRowCount(int(results_.size()));
    for (int row = 0; row < int(results_.size()); ++row) {
        const RgaWeaponModel& m = results_[size_t(row)];
        const QString cells[] = {m.reference, m.marque,    m.modele,   m.type,
                                 m.calibre,   m.categorie, m.fabricant};
        for (int c = 0; c < int(std::size(cells)); ++c)
            list_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    if (!results_.empty())
        list_->setCurrentCell(0, 0);
    count_->setText(!failure.isEmpty() ? failure
                    : int(results_.size()) >= RgaReference::Search::DefaultLimit
                        ? Text::CountCut.arg(results_.size())
                    : results_.empty()     ? Text::None
                    : results_.size() == 1 ? Text::One
                                           : Text::Count.arg(results_.size()));
}

void RgaSearchDialog::setCurrentResult(int row) {
    list_->setCurrentCell(row, 0);
}

std::optional<RgaWeaponModel> RgaSearchDialog::chosen() const {
    const int row = list_->currentRow();
    if (row < 0 || row >= int(results_.size()))
        return std::nullopt;
    return results_[size_t(row)];
}

bool RgaSearchDialog::checkEntry() {
    return chosen() ? true : refuse(Text::ChooseOne, text_);
}

QString RgaSearchDialog::typeForEditor(const QString& type) {
    const QString lower = type.trimmed().toLower();
    return lower.isEmpty() ? lower : lower.at(0).toUpper() + lower.mid(1);
}
