// SPDX-License-Identifier: GPL-3.0-or-later
// The search in the offline reference, as one types.
#include "RgaSearchDialog.h"

#include "WeaponFileText.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Prompt.h"
#include "widgets/Seam.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace {

namespace Text {
using namespace WeaponFileText;
const QString Caption = QStringLiteral("Chercher dans le RGA");
const QString Prompt = QStringLiteral("Marque, modèle, fabricant, calibre ou référence :");
// The four source lines differ only by singular or plural and by whether the export has a date;
// the dated ones take the date as %1 and the count as %2, the undated ones take the count as %1.
const QString Source = QStringLiteral("Référentiel général des armes, export du %1 (%2 modèles).");
const QString SourceOne = QStringLiteral("Référentiel général des armes, export du %1 (%2 modèle).");
const QString SourceUndated = QStringLiteral("Référentiel général des armes, export non daté (%1 modèles).");
const QString SourceUndatedOne =
    QStringLiteral("Référentiel général des armes, export non daté (%1 modèle).");
const QString None = QStringLiteral("Aucun modèle trouvé");
const QString One = QStringLiteral("1 modèle trouvé");
const QString Count = QStringLiteral("%1 modèles trouvés");
// Shown when the list reached the search's limit, since more models may match than were returned.
const QString CountCut = QStringLiteral("Les %1 premiers modèles : précisez la recherche.");
const QString ChooseOne = QStringLiteral("Choisissez un modèle dans la liste.");
const QString Failed = QStringLiteral("Le référentiel n'a pas pu être lu : %1");
const QStringList Columns{QStringLiteral("Référence"), QStringLiteral("Marque"),  QStringLiteral("Modèle"),
                          QStringLiteral("Type"),      QStringLiteral("Calibre"), QStringLiteral("Catégorie"),
                          QStringLiteral("Fabricant")};
} // namespace Text

// Picks the one-model or many-model wording by info.models, then fills in the values: 1 model with
// an export date gives SourceOne with that date and 1; an invalid date drops to the undated texts,
// which take the count alone.
QString sourceText(const RgaReference::Info& info) {
    if (!info.exportDate.isValid())
        return Formats::plural(info.models, Text::SourceUndatedOne, Text::SourceUndated).arg(info.models);
    return Formats::plural(info.models, Text::SourceOne, Text::Source)
        .arg(Formats::shortDate(info.exportDate))
        .arg(info.models);
}

} // namespace

// The models found, shown as they are: the list is replaced whole at each keystroke, in one reset.
class RgaResultsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The reset around the move keeps the views from reading rows of the old Found while it is
    // being replaced.
    void setFound(RgaReference::Found found) {
        beginResetModel();
        found_ = std::move(found);
        endResetModel();
    }
    const RgaReference::Found& found() const { return found_; }

    // The table is flat: any valid parent has no children.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : found_.size();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(Text::Columns.size());
    }
    // Only the displayed text is given; the values array maps a view column to its RgaReader
    // value, so its seven entries must stay in the order of Text::Columns.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        // The columns shown, in the order of their titles.
        static const int values[] = {RgaReader::Reference, RgaReader::Make,    RgaReader::Model,
                                     RgaReader::Type,      RgaReader::Calibre, RgaReader::Category,
                                     RgaReader::Maker};
        return found_.value(index.row(), values[index.column()]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        // QStringList::value gives an empty title for a section outside the seven columns.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return Text::Columns.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    RgaReference::Found found_;
};

RgaSearchDialog::RgaSearchDialog(const QString& referencePath, const RgaReference::Info& info,
                                 QWidget* parent)
    : EntryDialog(parent), search_(referencePath) {
    setObjectName(QStringLiteral("FormRga"));
    setWindowTitle(Text::Caption);

    auto* source = new QLabel(sourceText(info), this);
    source->setTextFormat(Qt::PlainText);
    auto* label = new QLabel(Text::Prompt, this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("EditRechercheRga"));
    text_->setClearButtonEnabled(true);
    label->setBuddy(text_);
    model_ = new RgaResultsModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("GridRga"));
    list_->setModel(model_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->verticalHeader()->hide();
    list_->setWordWrap(false);
    // Every row is one line of text: the rows need no measuring, and the columns are measured
    // once per list shown, never once per row added.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One line of the list's font plus a small margin; with a fixed mode, no row is measured.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The columns fit the rows in view: measuring all two hundred is a wait at every key.
    list_->horizontalHeader()->setResizeContentsPrecision(0);
    list_->horizontalHeader()->setStretchLastSection(true);
    count_ = new QLabel(this);
    count_->setTextFormat(Qt::PlainText);
    // Every edit of the text reruns the search, so the list follows each keystroke.
    connect(text_, &QLineEdit::textChanged, this, &RgaSearchDialog::search);
    connect(list_, &QTableView::doubleClicked, this, &RgaSearchDialog::accept);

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

// The reference's info is read first: without one, the user gets the message and no dialog is
// built.
std::optional<RgaWeaponModel> RgaSearchDialog::choose(QWidget* parent, const QString& text) {
    const QString path = RgaReference::defaultPath();
    const RgaReference::Info info = RgaReference::info(path);
    if (!info.present) {
        prompt().information(Text::RgaMissing);
        return std::nullopt;
    }
    RgaSearchDialog dialog(path, info, parent);
    // Fills the list before the dialog is shown, even for an empty text.
    dialog.setSearchText(text);
    // A cancelled dialog gives nothing.
    if (!dialog.confirmEntry())
        return std::nullopt;
    return dialog.chosen();
}

// setText emits textChanged only when the text differs; the explicit search fills the list when it
// does not, such as an empty text on a new dialog.
void RgaSearchDialog::setSearchText(const QString& text) {
    text_->setText(text);
    search();
}

void RgaSearchDialog::prepareShow() {
    text_->setFocus(Qt::OtherFocusReason);
}

void RgaSearchDialog::search() {
    QString failure;
    // Starts empty so a failed search leaves no list behind.
    RgaReference::Found found;
    try {
        found = search_.findRows(text_->text());
    } catch (const DbError& error) {
        // A damaged reference shows no list that would look complete.
        found = RgaReference::Found();
        failure = Text::Failed.arg(error.message());
    }
    model_->setFound(std::move(found));
    const int count = model_->rowCount();
    // The top result is made current, so confirming without a click takes the first model.
    if (count > 0)
        setCurrentResult(0);
    // The failure comes first; then a count at the limit (200 by default, the limit findRows was
    // called with) says the list may be cut, e.g. 200 rows give "Les 200 premiers modèles";
    // otherwise none, one or the count.
    count_->setText(!failure.isEmpty()                                 ? failure
                    : int(count) >= RgaReference::Search::DefaultLimit ? Text::CountCut.arg(count)
                    : count == 0                                       ? Text::None
                    : count == 1                                       ? Text::One
                                                                       : Text::Count.arg(count));
}

int RgaSearchDialog::resultCount() const {
    return model_->rowCount();
}

void RgaSearchDialog::setCurrentResult(int row) {
    list_->setCurrentIndex(model_->index(row, 0));
}

std::optional<RgaWeaponModel> RgaSearchDialog::chosen() const {
    // A view with no current index gives row -1, which the bounds check turns into nothing.
    const int row = list_->currentIndex().row();
    if (row < 0 || row >= model_->rowCount())
        return std::nullopt;
    return model_->found().model(row);
}

bool RgaSearchDialog::checkEntry() {
    // With no row chosen, the entry is refused with ChooseOne, pointed at the search field.
    return chosen() ? true : refuse(Text::ChooseOne, text_);
}

QString RgaSearchDialog::typeForEditor(const QString& type) {
    // Everything is lowered, then only the first character raised: " FUSIL A POMPE " becomes
    // "Fusil a pompe"; an empty or blank type stays empty.
    const QString lower = type.trimmed().toLower();
    return lower.isEmpty() ? lower : lower.at(0).toUpper() + lower.mid(1);
}
