// SPDX-License-Identifier: GPL-3.0-or-later
// The import wizard: five pages over one plan, which is worked out again whenever the columns
// or the answers change, so what is shown is always what would be written.
#include "ImportWizard.h"

#include "ImportWriter.h"
#include "ImportingText.h"
#include "UndoCopy.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "data/ReadGuard.h"
#include "widgets/Controls.h"
#include "widgets/Seam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace ImportFields;

namespace {

namespace Text {
// %1 is the file name given to the constructor.
const QString Title = QStringLiteral("Importer des séances - %1");
const QString Steps[ImportWizard::PageCount] = {
    QStringLiteral("1. Colonnes : choisissez le champ de chaque colonne du fichier."),
    QStringLiteral("2. Aperçu : les premières lignes telles qu'elles seront enregistrées."),
    QStringLiteral("3. À créer : les armes et entrées des catalogues que la base n'a pas."),
    QStringLiteral("4. Simulation : ce que l'import ferait."),
    QStringLiteral("5. Import terminé."),
};
// The singular and plural forms are chosen by the data-line count. %1 is the encoding, %2 the
// separator and %3 the count.
const QString FileInfo[2] = {QStringLiteral("Encodage %1, séparateur « %2 », %3 ligne de données."),
                             QStringLiteral("Encodage %1, séparateur « %2 », %3 lignes de données.")};
const QString Titles = QStringLiteral("La première ligne contient les titres");
const QString FileWeapon = QStringLiteral("Arme de toutes les lignes :");
const QString WeaponColumn = QStringLiteral("(celle de la colonne du fichier)");
const QString Tab = QStringLiteral("tabulation");
const QString ColumnTitle = QStringLiteral("Colonne du fichier");
const QString Sample = QStringLiteral("Exemple");
const QString Field = QStringLiteral("Champ de la séance");
const QString DateOrder = QStringLiteral("Format des dates :");
const QString Decimals = QStringLiteral("Séparateur décimal :");
const QString Comma = QStringLiteral("virgule « , »");
const QString Point = QStringLiteral("point « . »");
const QString Line = QStringLiteral("Ligne");
const QString Problems = QStringLiteral("Problèmes");
const QString Shots = QStringLiteral("Tirs");
const QString PreviewNote = QStringLiteral("Les %1 premières lignes sur %2.");
const QString NothingToCreate = QStringLiteral("Tout ce que le fichier nomme existe déjà dans la base.");
// %1 is the kind, %2 the name as first written, and %3 the number of lines naming it.
const QString CreateItem[2] = {QStringLiteral("%1 : %2 (%3 ligne)"), QStringLiteral("%1 : %2 (%3 lignes)")};
const QString CreateNote = QStringLiteral(
    "Les entrées cochées seront créées ; les lignes qui nomment une entrée décochée seront refusées.");
const QString KeepDuplicates =
    QStringLiteral("Ajouter aussi les séances semblables à des séances déjà présentes");
const QString Back = QStringLiteral("< Précédent");
const QString Next = QStringLiteral("Suivant >");
const QString Import = QStringLiteral("Importer");
const QString Undo = QStringLiteral("Annuler l'import");
const QString Close = QStringLiteral("Fermer");
const QString Cancel = QStringLiteral("Annuler");
const QString Confirm[2] = {
    QStringLiteral(
        "%1 séance va être ajoutée à la base de données, après une copie datée de celle-ci. Importer ?"),
    QStringLiteral("%1 séances vont être ajoutées à la base de données, après une copie datée de celle-ci. "
                   "Importer ?")};
const QString Writing = QStringLiteral("Import des séances…");
const QString NothingToImport = QStringLiteral("Aucune séance à importer.");
const QString SessionsImported[2] = {QStringLiteral("%1 séance importée"),
                                     QStringLiteral("%1 séances importées")};
const QString EntriesCreated[2] = {QStringLiteral("%1 entrée créée"), QStringLiteral("%1 entrées créées")};
const QString DoneText = QStringLiteral(
    "%1, %2.\n\nCopie datée de la base d'avant l'import :\n%3\n\n« Annuler l'import » la remet en place.");
const QString ConfirmUndo =
    QStringLiteral("Remettre la base de données telle qu'elle était avant l'import ? Ce qui "
                   "a été fait depuis l'import sera perdu.");
const QString Undone = QStringLiteral("La base de données est revenue à son état d'avant l'import.");
} // namespace Text

// The preview shows at most this many lines of the plan, and its tooltip says how many of the
// total are shown.
constexpr int kPreviewLines = 100;

// A set mark shows as "X", the same text readMark takes as true.
QString mark(bool on) {
    return on ? QStringLiteral("X") : QString();
}

// The text of a count: one form or the other.
QString counted(qint64 count, const QString (&forms)[2]) {
    // The form is picked by count, and the count then fills the form's %1.
    return Formats::plural(count, forms[0], forms[1]).arg(count);
}

// The wait cursor while a long step runs in the window's own thread.
class BusyCursor {
public:
    // The cursor is overridden while the object lives and restored when it goes, even when an
    // exception leaves the block. Copies are deleted, so the restore happens exactly once.
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The stored weapons' names, as the weapons list shows them.
QStringList storedWeapons(Query& query) {
    // Weapons are listed in the same order as build reads them. A weapon with no model shows its
    // make alone, otherwise "make - model", and the chosen text becomes ImportOptions::weapon,
    // matched like a column's value.
    QStringList names;
    ReadGuard read{query};
    query.setSql(
        QStringLiteral("SELECT F_marque, F_modele FROM T_ARMES ORDER BY F_rang, F_marque, F_modele"));
    for (query.open(); !query.eof(); query.next()) {
        const QString model = query.textAt(1);
        names << (model.isEmpty() ? query.textAt(0) : query.textAt(0) + QStringLiteral(" - ") + model);
    }
    return names;
}

} // namespace

// Pages are added to the stack in order: columns, preview, to create, simulation, done. page() and
// showPage() use the stack index as the Page value, so this order must follow Page.
ImportWizard::ImportWizard(Logbook& logbook, CsvFile::Table table, const QString& fileName, QWidget* parent)
    : QDialog(parent), logbook_(logbook), table_(std::move(table)), fileName_(fileName) {
    setObjectName(QStringLiteral("FormImport"));
    setWindowTitle(Text::Title.arg(fileName));
    caption_ = Controls::boldLabel(this, "LabelEtapeImport");
    pages_ = new QStackedWidget(this);
    buildColumnsPage();

    auto* previewPage = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewPage);
    warnings_ = new QLabel(previewPage);
    warnings_->setObjectName(QStringLiteral("LabelAvertissementsImport"));
    warnings_->setTextFormat(Qt::PlainText);
    warnings_->setWordWrap(true);
    warnings_->setStyleSheet(QStringLiteral("color: #b00000"));
    preview_ = new QTableWidget(previewPage);
    preview_->setObjectName(QStringLiteral("GridApercuImport"));
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->hide();
    previewLayout->addWidget(warnings_);
    previewLayout->addWidget(preview_, 1);
    pages_->addWidget(previewPage);

    auto* createPage = new QWidget(this);
    auto* createLayout = new QVBoxLayout(createPage);
    auto* createNote = new QLabel(Text::CreateNote, createPage);
    createNote->setWordWrap(true);
    toCreate_ = new QListWidget(createPage);
    toCreate_->setObjectName(QStringLiteral("ListACreer"));
    createLayout->addWidget(createNote);
    createLayout->addWidget(toCreate_);
    // Items without user data, such as the "nothing to create" line, are passed over. A checked or
    // unchecked entry is written into the plan at once, so the reasons, preview and report follow
    // it.
    connect(toCreate_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (plan_ && item->data(Qt::UserRole).isValid())
            plan_->setAccepted(item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked);
    });
    pages_->addWidget(createPage);

    auto* simulationPage = new QWidget(this);
    auto* simulationLayout = new QVBoxLayout(simulationPage);
    keepDuplicates_ = new QCheckBox(Text::KeepDuplicates, simulationPage);
    keepDuplicates_->setObjectName(QStringLiteral("CheckDoublons"));
    simulation_ = new QPlainTextEdit(simulationPage);
    simulation_->setObjectName(QStringLiteral("MemoSimulation"));
    simulation_->setReadOnly(true);
    simulationLayout->addWidget(keepDuplicates_);
    simulationLayout->addWidget(simulation_);
    pages_->addWidget(simulationPage);
    // The answer goes into the plan and the report is rebuilt straight away, since the simulation
    // page is the one showing it.
    connect(keepDuplicates_, &QCheckBox::toggled, this, [this](bool keep) {
        if (plan_)
            plan_->setKeepDuplicates(keep);
        fillSimulation();
    });

    done_ = new QPlainTextEdit(this);
    done_->setObjectName(QStringLiteral("MemoImportFait"));
    done_->setReadOnly(true);
    pages_->addWidget(done_);

    back_ = Controls::button(this, "ButtonPrecedent", Text::Back, this, &ImportWizard::back);
    next_ = Controls::button(this, "ButtonSuivant", Text::Next, this, &ImportWizard::next);
    import_ = Controls::button(this, "ButtonImporter", Text::Import, this, &ImportWizard::runImport);
    undo_ = Controls::button(this, "ButtonAnnulerImport", Text::Undo, this, &ImportWizard::undoImport);
    // Closing gives Accepted once an import has been written, and Rejected otherwise.
    close_ = Controls::button(this, "ButtonFermerImport", Text::Cancel, this,
                              [this] { done(changed_ ? Accepted : Rejected); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo_);
    buttons->addStretch();
    for (QPushButton* b : {back_, next_, import_, close_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    resize(900, 560);
    showPage(Columns);
}

// Builds the first page: the file line, the titles box, one row per column with its field list,
// and the date order, decimal separator and single-weapon choices.
void ImportWizard::buildColumnsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    fileInfo_ = new QLabel(page);
    fileInfo_->setObjectName(QStringLiteral("LabelFichierImport"));
    fileInfo_->setTextFormat(Qt::PlainText);
    layout->addWidget(fileInfo_);
    titles_ = new QCheckBox(Text::Titles, page);
    titles_->setObjectName(QStringLiteral("CheckTitres"));
    // The box starts from what the reader found. Toggling it redoes the whole page through
    // setTitles.
    titles_->setChecked(table_.hasTitles());
    connect(titles_, &QCheckBox::toggled, this, &ImportWizard::setTitles);
    layout->addWidget(titles_);

    columns_ = new QTableWidget(0, 3, page);
    columns_->setObjectName(QStringLiteral("GridColonnesImport"));
    columns_->setHorizontalHeaderLabels({Text::ColumnTitle, Text::Sample, Text::Field});
    columns_->verticalHeader()->hide();
    columns_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    columns_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    columns_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    columns_->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    layout->addWidget(columns_, 1);

    dateOrder_ = new QComboBox(page);
    dateOrder_->setObjectName(QStringLiteral("ComboFormatDate"));
    for (const auto order :
         {DateOrder::DayMonthYear, DateOrder::YearMonthDay, DateOrder::MonthDayYear, DateOrder::Locale})
        dateOrder_->addItem(title(order), int(order));
    decimals_ = new QComboBox(page);
    decimals_->setObjectName(QStringLiteral("ComboDecimales"));
    decimals_->addItem(Text::Comma, QStringLiteral(","));
    decimals_->addItem(Text::Point, QStringLiteral("."));
    // A file without a weapon column (the export of one weapon's view): one weapon for all.
    fileWeapon_ = new QComboBox(page);
    fileWeapon_->setObjectName(QStringLiteral("ComboArmeFichier"));
    // The first choice carries empty data, which options() turns into an empty weapon, meaning the
    // file's column. Each stored weapon carries its own name as data.
    fileWeapon_->addItem(Text::WeaponColumn, QString());
    // If reading the weapons throws DbError, the list keeps only the column choice and the wizard
    // carries on.
    try {
        for (const QString& name : storedWeapons(logbook_.query()))
            fileWeapon_->addItem(name, name);
    } catch (const DbError&) {
        // The weapons could not be read: the file's column is the only choice left.
    }
    // Any change here drops the plan, so the next press of Next builds it again from the new
    // choices.
    for (QComboBox* combo : {dateOrder_, decimals_, fileWeapon_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { plan_.reset(); });
    auto* form = new QFormLayout;
    form->addRow(Text::DateOrder, dateOrder_);
    form->addRow(Text::Decimals, decimals_);
    form->addRow(Text::FileWeapon, fileWeapon_);
    layout->addLayout(form);
    columnsProblem_ = new QLabel(page);
    columnsProblem_->setObjectName(QStringLiteral("LabelProblemeColonnes"));
    columnsProblem_->setTextFormat(Qt::PlainText);
    columnsProblem_->setStyleSheet(QStringLiteral("color: #b00000"));
    layout->addWidget(columnsProblem_);
    pages_->addWidget(page);
    fillColumns();
}

// Refills the columns page from the table: the file line, one row per column with a sample and a
// field list preset from the guessed mapping, and the guessed date order and separator. The user's
// field choices are replaced, and the plan is dropped.
void ImportWizard::fillColumns() {
    fileInfo_->setText(Formats::plural(qint64(table_.rows.size()), Text::FileInfo[0], Text::FileInfo[1])
                           .arg(CsvFile::encodingName(table_.encoding),
                                table_.separator == QLatin1Char('\t') ? Text::Tab : QString(table_.separator))
                           .arg(table_.rows.size()));
    const ImportOptions guessed = ImportOptions::guess(table_, Formats::locale());
    const QStringList names = CsvFile::columnNames(table_);
    // The lists of the columns read before go, and their names with them at once.
    for (int c = 0; c < columns_->rowCount(); ++c)
        if (QWidget* old = columns_->cellWidget(c, 2))
            old->setObjectName(QString());
    columns_->setRowCount(0);
    columns_->setRowCount(int(names.size()));
    for (int c = 0; c < names.size(); ++c) {
        columns_->setItem(c, 0, new QTableWidgetItem(names.at(c)));
        // The sample comes from the first data row, cut to 80 characters. It is empty when there
        // are no rows or the row is shorter.
        const QString sample = table_.rows.empty() || c >= table_.rows.front().fields.size()
                                   ? QString()
                                   : table_.rows.front().fields.at(c).left(80);
        columns_->setItem(c, 1, new QTableWidgetItem(sample));
        auto* combo = new QComboBox(columns_);
        combo->setObjectName(QStringLiteral("ComboChamp%1").arg(c));
        combo->addItem(title(Ignored), int(Ignored));
        for (int f = 0; f < FieldCount; ++f)
            combo->addItem(title(ImportFields::Field(f)), f);
        // A column beyond the guessed mapping is preset to Ignored.
        combo->setCurrentIndex(combo->findData(int(guessed.mapping.value(c, Ignored))));
        columns_->setCellWidget(c, 2, combo);
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { plan_.reset(); });
    }
    dateOrder_->setCurrentIndex(dateOrder_->findData(int(guessed.dateOrder)));
    // The point is the second item, and any other guess selects the comma.
    decimals_->setCurrentIndex(guessed.decimalPoint == QLatin1Char('.') ? 1 : 0);
    plan_.reset();
}

void ImportWizard::setTitles(bool hasTitles) {
    // The titles flag changes the table itself, so the columns page is filled again from the new
    // header and rows.
    CsvFile::setTitles(table_, hasTitles);
    fillColumns();
}

ImportWizard::Page ImportWizard::page() const {
    return Page(pages_->currentIndex());
}

// Reads the first page into options, taking column c's field from its list. An empty table shows
// the reader's failure text; otherwise the first problem of the options shows. Either one makes
// the result empty.
std::optional<ImportOptions> ImportWizard::options() {
    ImportOptions options;
    for (int c = 0; c < columns_->rowCount(); ++c)
        options.mapping << ImportFields::Field(
            static_cast<QComboBox*>(columns_->cellWidget(c, 2))->currentData().toInt());
    options.dateOrder = DateOrder(dateOrder_->currentData().toInt());
    // The separator's data is "," or ".", so its first character is the separator.
    options.decimalPoint = decimals_->currentData().toString().front();
    // keepDuplicates is read from the simulation page's box, so a plan built again keeps the
    // user's earlier answer.
    options.keepDuplicates = keepDuplicates_->isChecked();
    options.weapon = fileWeapon_->currentData().toString();
    const QString problem = table_.rows.empty() ? CsvFile::failureText(table_, fileName_) : options.problem();
    columnsProblem_->setText(problem);
    if (!problem.isEmpty())
        return std::nullopt;
    return options;
}

// Back is hidden on Done and disabled on Columns. Next shows up to the page before Simulation,
// Import only on Simulation, and Undo only on Done. Close reads Fermer once done and Annuler
// before.
void ImportWizard::showPage(Page page) {
    pages_->setCurrentIndex(page);
    caption_->setText(Text::Steps[page]);
    back_->setVisible(page != Done);
    back_->setEnabled(page > Columns);
    next_->setVisible(page < Simulation);
    import_->setVisible(page == Simulation);
    undo_->setVisible(page == Done);
    close_->setText(page == Done ? Text::Close : Text::Cancel);
    if (page == Simulation)
        import_->setDefault(true);
    else if (page < Simulation)
        next_->setDefault(true);
}

// On Columns, the plan is built only when none is kept. Since every change on that page drops it,
// going back and forward without a change keeps the user's answers on the to-create list. The
// preview is refilled every time.
void ImportWizard::next() {
    if (page() == Columns) {
        const std::optional<ImportOptions> chosen = options();
        if (!chosen)
            return;
        if (!plan_) {
            try {
                // The wait cursor stays for the build and goes back even when DbError is thrown.
                const BusyCursor busy;
                plan_ = ImportPlan::build(table_, *chosen, logbook_.query(), Formats::locale());
            } catch (const DbError& e) {
                // A failed build leaves the wizard on the columns page.
                prompt().error(ImportingText::WriteFailed.arg(e.message()));
                return;
            }
            fillToCreate();
        }
        fillPreview();
    }
    // The current page is checked before moving, so the report is ready when the simulation page
    // appears.
    if (page() == ToCreate)
        fillSimulation();
    showPage(Page(page() + 1));
}

void ImportWizard::back() {
    if (page() > Columns)
        showPage(Page(page() - 1));
}

void ImportWizard::fillPreview() {
    const QStringList titles{
        Text::Line,       Text::Problems,     title(Date),       title(Weapon),
        title(Range),     title(Event),       title(Ammunition), Text::Shots,
        title(Moderator), title(Copper),      title(Carbon),     title(ModeratorCleaning),
        title(Weather),   title(Temperature), title(Wind),       title(Result)};
    // At most kPreviewLines lines are shown, fewer when the plan has fewer.
    const int rows = int(std::min<size_t>(plan_->lines().size(), kPreviewLines));
    preview_->clear();
    preview_->setRowCount(rows);
    preview_->setColumnCount(int(titles.size()));
    preview_->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < rows; ++r) {
        const ImportLine& line = plan_->lines()[r];
        const ImportedSession& s = line.session;
        const QStringList reasons = plan_->reasons(line);
        // The problems cell gives the line's reasons, or the Duplicate text for a line with no
        // reasons that matches a stored session.
        const QStringList cells{QString::number(line.line),
                                reasons.isEmpty() && line.duplicate ? ImportingText::Duplicate
                                                                    : reasons.join(QStringLiteral(" ; ")),
                                spelledDate(s.date, Formats::locale()),
                                s.weapon,
                                s.range,
                                s.event,
                                s.ammunition,
                                QString::number(s.shots),
                                mark(s.moderator),
                                mark(s.copper),
                                mark(s.carbon),
                                mark(s.moderatorCleaning),
                                s.weather,
                                s.temperature,
                                s.wind,
                                s.result};
        for (int c = 0; c < cells.size(); ++c) {
            // Stored text as data: an item shows its text as it is.
            auto* item = new QTableWidgetItem(cells.at(c));
            // Lines that stay out show in red, duplicates with no other reason in grey.
            if (!reasons.isEmpty())
                item->setForeground(QColor(0xB0, 0, 0));
            else if (line.duplicate)
                item->setForeground(QColor(0x80, 0x80, 0x80));
            preview_->setItem(r, c, item);
        }
    }
    preview_->resizeColumnsToContents();
    preview_->resizeRowsToContents();
    preview_->setToolTip(Text::PreviewNote.arg(rows).arg(plan_->lines().size()));
    // The warnings are trimmed, and the label is hidden when nothing is left.
    const QString warnings = plan_->warnings().trimmed();
    warnings_->setText(warnings);
    warnings_->setVisible(!warnings.isEmpty());
}

void ImportWizard::fillToCreate() {
    toCreate_->clear();
    const std::vector<int> entries = plan_->toCreate();
    // With nothing to create, a single item with no flags and no user data is shown, and the
    // change handler ignores it.
    if (entries.empty()) {
        auto* item = new QListWidgetItem(Text::NothingToCreate, toCreate_);
        item->setFlags(Qt::NoItemFlags);
        return;
    }
    for (const int index : entries) {
        const ImportPlan::Entry& entry = plan_->entries()[index];
        // Filled before it joins the list, so the list reports only the user's changes.
        auto* item =
            new QListWidgetItem(Formats::plural(entry.lines, Text::CreateItem[0], Text::CreateItem[1])
                                    .arg(ImportPlan::kindTitle(entry.kind, false), entry.name)
                                    .arg(entry.lines));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.accepted ? Qt::Checked : Qt::Unchecked);
        // The entry's index in the plan's entries, read back by the itemChanged handler.
        item->setData(Qt::UserRole, index);
        toCreate_->addItem(item);
    }
}

void ImportWizard::fillSimulation() {
    if (plan_)
        simulation_->setPlainText(plan_->report());
}

void ImportWizard::runImport() {
    if (!plan_)
        return;
    // The count confirmed is summary().added, the same number the simulation report shows.
    const int added = plan_->summary().added;
    if (added == 0) {
        prompt().information(Text::NothingToImport);
        return;
    }
    if (!prompt().confirm(counted(added, Text::Confirm)))
        return;
    ImportWriter::Result result;
    {
        // Hundreds of thousands of lines take a while: the window says how far the write is.
        const BusyCursor busy;
        // The bar runs from 0 to the count to add and has no cancel button. With a minimum
        // duration of 500 ms, a short write shows no dialog at all.
        QProgressDialog progress(Text::Writing, QString(), 0, added, this);
        progress.setObjectName(QStringLiteral("ProgressImport"));
        progress.setWindowTitle(windowTitle());
        progress.setCancelButton(nullptr);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(500);
        progress.setValue(0);
        // The writer's callback moves the bar by the sessions written. The dialog and the wait
        // cursor end with this block, before any message is shown.
        result = ImportWriter::write(logbook_, *plan_,
                                     [&progress](int written, int) { progress.setValue(written); });
    }
    // A failed write shows its error and leaves the wizard on the simulation page.
    if (!result.written) {
        prompt().error(result.error);
        return;
    }
    // changed_ makes closing return Accepted. copyPath_ is the dated copy that undoImport puts
    // back.
    changed_ = true;
    copyPath_ = result.copyPath;
    done_->setPlainText(Text::DoneText.arg(counted(result.added, Text::SessionsImported),
                                           counted(result.created, Text::EntriesCreated), result.copyPath));
    showPage(Done);
}

void ImportWizard::undoImport() {
    // restore asks with ConfirmUndo, and nothing more happens when it returns false.
    if (!UndoCopy::restore(logbook_, copyPath_, Text::ConfirmUndo))
        return;
    // The views are read again all the same: the logbook is what it was before.
    undo_->setEnabled(false);
    done_->setPlainText(Text::Undone);
    prompt().information(Text::Undone);
}
