// SPDX-License-Identifier: GPL-3.0-or-later
// The stock window: its tabs, lists and commands.
#include "StockWindow.h"

#include "CountDialog.h"
#include "PurchaseEditor.h"
#include "StockListModel.h"
#include "StockRecords.h"
#include "StockSettings.h"
#include "StockTable.h"
#include "ThresholdDialog.h"
#include "data/Formats.h"
#include "data/InputRules.h"
#include "data/Logbook.h"
#include "data/Prompt.h"
#include "data/Settings.h"
#include "widgets/ChartView.h"
#include "widgets/Controls.h"
#include "widgets/DialogParts.h"
#include "widgets/EditorParts.h"
#include "widgets/LabeledEdit.h"
#include "widgets/Seam.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Every text the window shows.
namespace Text {
const QString Caption = QStringLiteral("Munitions en stock");
const QString StockTab = QStringLiteral("Stock");
const QString CalibresTab = QStringLiteral("Par calibre");
const QString HistoryTab = QStringLiteral("Historique");
// %1 is filled once, with the year of the day the stock tab is built.
const QString ShotsOfYear = QStringLiteral("Tirs %1");
const QString CostPaid = QStringLiteral("Coût au prix payé");
const QString CostCatalog = QStringLiteral("Coût au prix catalogue");
const QString BelowTip = QStringLiteral("Stock sous le seuil d'alerte");
const QString Count = QStringLiteral("Compter le stock…");
const QString Threshold = QStringLiteral("Seuil d'alerte…");
const QString Export = QStringLiteral("Exporter en CSV…");
const QString PurchasesOf = QStringLiteral("Achats et sorties de %1");
const QString NoPurchasesOf = QStringLiteral("Achats et sorties");
const QString AddPurchase = QStringLiteral("Ajouter un achat…");
const QString EditPurchase = QStringLiteral("Modifier l'achat…");
const QString DeletePurchase = QStringLiteral("Supprimer l'achat");
const QString AddCaption = QStringLiteral("Ajouter un achat de munitions");
const QString EditCaption = QStringLiteral("Modifier un achat de munitions");
// Same order as the cells loadPurchases builds. Columns 1 to 3 (rounds, total price, price per
// round) are the numeric ones given to the model.
const QStringList PurchaseTitles = {QStringLiteral("Date"),        QStringLiteral("Cartouches"),
                                    QStringLiteral("Prix total"),  QStringLiteral("Prix par cartouche"),
                                    QStringLiteral("Fournisseur"), QStringLiteral("Lot"),
                                    QStringLiteral("Observations")};
const QStringList CalibreTitles = {QStringLiteral("Calibre"), QStringLiteral("Munitions"),
                                   QStringLiteral("Stock"), QStringLiteral("Valeur")};
// Same order as loadYear's cells: Reste is the limit minus the rounds bought, and is negative once
// the limit is passed.
const QStringList YearTitles = {QStringLiteral("Calibre"), QStringLiteral("Cartouches achetées"),
                                QStringLiteral("Limite"), QStringLiteral("Reste")};
const QString OverLimitTip = QStringLiteral("Achats de l'année au-delà de la limite");
const QString StockPerCalibre =
    QStringLiteral("Stock par calibre (calibres comparés sans majuscules ni espaces)");
const QString YearPurchases = QStringLiteral("Achats de l'année");
const QString Limit = QStringLiteral("Limite annuelle par calibre (cartouches, vide : aucune)");
const QString LimitInvalid = QStringLiteral("La limite doit être un nombre entier positif, ou rester vide.");
const QString LimitNotSaved =
    QStringLiteral("La limite n'a pas pu être enregistrée dans le fichier de configuration.");
const QString HistoryOf = QStringLiteral("Stock de %1");
const QString NoHistory = QStringLiteral("Ni achat, ni comptage, ni séance pour cette munition.");
const QString NoAmmunitionHistory = QStringLiteral("Choisissez une munition dans l'onglet « Stock ».");
const QString StockSeries = QStringLiteral("Stock");
const QString ThresholdSeries = QStringLiteral("Seuil d'alerte");
const QString PointTip = QStringLiteral("%1 : %2 cartouches");
const QString NoAmmunition = QStringLiteral("Aucune munition sélectionnée");
const QString NoPurchase = QStringLiteral("Aucun achat sélectionné");
const QString ConfirmDelete = QStringLiteral("Supprimer l'achat du %1 (%2 cartouches) ?");
const QString WriteError = QStringLiteral("Erreur d'enregistrement du stock : ");
const QString ExportTitle = QStringLiteral("Exporter le stock de munitions");
const QString ExportFilter = QStringLiteral("Fichier CSV (*.csv)");
const QString ExportName = QStringLiteral("stock-munitions.csv");
const QString ExportExists = QStringLiteral("Le fichier %1 existe déjà. Voulez-vous le remplacer ?");
const QString ExportDone = QStringLiteral("Le stock a été exporté dans %1.");
const QString ExportFailed = QStringLiteral("Impossible d'écrire %1 : %2");
} // namespace Text

// The stock tab's extra columns continue StockTable's numbering: shots are 7, cost at the price
// paid 8, cost at the catalog price 9.
enum ExtraColumn { ShotsColumn = StockTable::ColumnCount, CostPaidColumn, CostCatalogColumn };

// A list; its last column takes the room left only when it holds text (numbers would stray far to
// the right).
QTableView* listView(QWidget* parent, const char* name, StockListModel* model, bool stretchLast = false) {
    // Whole rows, one at a time, never edited in place: the window reads each row's key from the
    // current row of the selection.
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(stretchLast);
    view->setAlternatingRowColors(true);
    return view;
}

// A command button of the window's pages, with a hand over it.
template <class Slot>
QPushButton* button(QWidget* parent, const char* name, const QString& text, const StockWindow* window,
                    Slot slot) {
    QPushButton* b = Controls::button(parent, name, text, window, slot);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An unknown amount shows as an empty cell rather than as 0.
QString money(std::optional<double> value) {
    return value ? Formats::fixed(*value, 2) : QString();
}

} // namespace

// The three tabs are built first, because load() fills every model and selects a row, which
// reaches the purchases list and the history chart.
StockWindow::StockWindow(Logbook& logbook, const AppSettings& settings, QWidget* parent)
    : QDialog(parent), logbook_(logbook), settings_(settings) {
    setObjectName(QStringLiteral("FormStock"));
    setWindowTitle(Text::Caption);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PageControlStock"));
    tabs_->addTab(buildStockTab(), Text::StockTab);
    tabs_->addTab(buildCalibresTab(), Text::CalibresTab);
    tabs_->addTab(buildHistoryTab(), Text::HistoryTab);
    // Connected after the tabs are added, so building them draws nothing. The chart is computed
    // only when the history tab becomes current, since loadHistory returns on the other tabs.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { loadHistory(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addWidget(DialogParts::closeBand(this, QDialog::Accepted, Qt::AlignRight));
    resize(1180, 720);
    load();
}

QWidget* StockWindow::buildStockTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabStock"));
    // Three titles are appended to StockTable's so they match ExtraColumn: shots of the year, cost
    // at the price paid, cost at the catalog price.
    QStringList titles = StockTable::titles();
    titles << Text::ShotsOfYear.arg(Clock::today().year()) << Text::CostPaid << Text::CostCatalog;
    // The second list names the columns that hold numbers. BelowTip goes with each row's flag,
    // which load() sets when the ammunition is below its threshold.
    stockModel_ = new StockListModel(titles,
                                     {StockTable::Stock, StockTable::Threshold, StockTable::Value,
                                      ShotsColumn, CostPaidColumn, CostCatalogColumn},
                                     Text::BelowTip, this);
    stockView_ = listView(page, "GridStock", stockModel_);
    // A new current row refreshes the purchase list and the history for the ammunition now chosen.
    connect(stockView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showCurrentAmmunition(); });
    countButton_ = button(page, "ButtonCompter", Text::Count, this, &StockWindow::countStock);
    thresholdButton_ = button(page, "ButtonSeuil", Text::Threshold, this, &StockWindow::editThreshold);
    exportButton_ = button(page, "ButtonExporterStock", Text::Export, this, &StockWindow::exportCsv);

    purchasesTitle_ = Controls::boldLabel(page, "LabelAchats");
    // Only this list stretches its last column, Observations, which holds text.
    purchasesModel_ = new StockListModel(Text::PurchaseTitles, {1, 2, 3}, QString(), this);
    purchasesView_ = listView(page, "GridAchats", purchasesModel_, true);
    connect(purchasesView_, &QTableView::doubleClicked, this, &StockWindow::editPurchase);
    addPurchaseButton_ =
        button(page, "ButtonAjouterAchat", Text::AddPurchase, this, &StockWindow::addPurchase);
    editPurchaseButton_ =
        button(page, "ButtonModifierAchat", Text::EditPurchase, this, &StockWindow::editPurchase);
    deletePurchaseButton_ =
        button(page, "ButtonSupprimerAchat", Text::DeletePurchase, this, &StockWindow::deletePurchase);

    auto* stockButtons = new QHBoxLayout;
    stockButtons->addWidget(countButton_);
    stockButtons->addWidget(thresholdButton_);
    stockButtons->addStretch(1);
    stockButtons->addWidget(exportButton_);
    auto* purchaseButtons = new QHBoxLayout;
    purchaseButtons->addWidget(addPurchaseButton_);
    purchaseButtons->addWidget(editPurchaseButton_);
    purchaseButtons->addWidget(deletePurchaseButton_);
    purchaseButtons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(stockView_, 3);
    layout->addLayout(stockButtons);
    layout->addSpacing(6);
    layout->addWidget(purchasesTitle_);
    layout->addWidget(purchasesView_, 2);
    layout->addLayout(purchaseButtons);
    return page;
}

QWidget* StockWindow::buildCalibresTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabCalibres"));
    calibresModel_ = new StockListModel(Text::CalibreTitles, {1, 2, 3}, QString(), this);
    calibresView_ = listView(page, "GridCalibres", calibresModel_);
    auto* calibresTitle = new QLabel(Text::StockPerCalibre, page);

    auto* yearLabel = new QLabel(Text::YearPurchases, page);
    year_ = new QSpinBox(page);
    year_->setObjectName(QStringLiteral("SpinEditAnnee"));
    year_->setRange(1900, 9999);
    year_->setValue(Clock::today().year());
    // Changing the year refills only the year's purchases; the stock and calibre lists do not
    // depend on it.
    connect(year_, &QSpinBox::valueChanged, this, &StockWindow::loadYear);
    limit_ = EditorParts::field(page, "EditLimiteAnnuelle", Text::Limit, {FieldRule::Integer, 9, false});
    limit_->edit()->setFixedWidth(130);
    // The field starts with the saved limit, or stays empty when the file has none.
    if (const std::optional<int> limit = StockSettings::read(settings_.configFile).yearlyLimit)
        limit_->setText(QString::number(*limit));
    // editingFinished fires on Return and on every loss of focus, so saveLimit skips writing when
    // the value has not changed.
    connect(limit_->edit(), &QLineEdit::editingFinished, this, &StockWindow::saveLimit);
    // Rows whose purchases pass the limit carry OverLimitTip.
    yearModel_ = new StockListModel(Text::YearTitles, {1, 2, 3}, Text::OverLimitTip, this);
    yearView_ = listView(page, "GridAchatsAnnee", yearModel_);

    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(yearLabel);
    yearRow->addWidget(year_);
    yearRow->addSpacing(24);
    yearRow->addWidget(limit_);
    yearRow->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(calibresTitle);
    layout->addWidget(calibresView_, 1);
    layout->addSpacing(6);
    layout->addLayout(yearRow);
    layout->addWidget(yearView_, 1);
    return page;
}

QWidget* StockWindow::buildHistoryTab() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabHistorique"));
    historyTitle_ = new QLabel(page);
    historyTitle_->setObjectName(QStringLiteral("LabelHistorique"));
    historyTitle_->setTextFormat(Qt::PlainText);
    chart_ = new ChartView(page);
    chart_->setObjectName(QStringLiteral("ChartStock"));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(historyTitle_);
    layout->addWidget(chart_, 1);
    return page;
}

void StockWindow::load() {
    // Read before the model is refilled, so the same ammunition can be selected again once the
    // rows are replaced.
    const int keep = currentAmmunition();
    // today_ is taken on every load, so the stocks and the end of the history line follow the day
    // of the latest reload.
    today_ = Clock::today();
    stocks_ = StockRule::perAmmunition(logbook_.query(), today_);
    const QHash<int, qint64> shots = StockRule::shotsOfYear(logbook_.query(), today_.year());
    std::vector<StockListModel::Row> rows;
    rows.reserve(stocks_.size());
    for (const AmmunitionStock& s : stocks_) {
        QStringList cells = StockTable::cells(s);
        // An ammunition not fired this year is missing from the hash and counts 0 shots.
        const qint64 fired = shots.value(s.id);
        const std::optional<double> average = s.averagePrice();
        // Costs are the shots times a unit price. For example, 150 shots at an average paid of
        // 0.12 give 18.00. The catalog cost stays empty when the catalog price is 0 or less.
        cells << QString::number(fired) << money(average ? std::optional(fired * *average) : std::nullopt)
              << money(s.catalogPrice > 0 ? std::optional(fired * s.catalogPrice) : std::nullopt);
        rows.push_back({s.id, cells, s.belowThreshold()});
    }
    stockModel_->setRows(std::move(rows));
    stockView_->resizeColumnsToContents();
    // On the first load nothing is current, so the first ammunition is chosen. A kept key that is
    // no longer in the list selects no row.
    selectAmmunition(keep > 0 ? keep : stockModel_->keyAt(0));
    // The calibre list is summed from stocks_, so it must come after stocks_ is refreshed.
    loadCalibres();
    loadYear();
}

void StockWindow::selectAmmunition(int key) {
    const int row = stockModel_->findKey(key);
    if (row >= 0)
        stockView_->selectRow(row);
    // Also called directly, since selecting a row that is already current, or finding no row,
    // emits no currentRowChanged.
    showCurrentAmmunition();
}

int StockWindow::currentAmmunition() const {
    // 0 means none: before the view exists or when no row is current.
    if (!stockView_ || !stockView_->selectionModel()->currentIndex().isValid())
        return 0;
    return stockModel_->keyAt(stockView_->selectionModel()->currentIndex().row());
}

// The pointer is into stocks_ and lasts only until the next load() replaces the vector, which
// every write() triggers.
const AmmunitionStock* StockWindow::current() const {
    const int key = currentAmmunition();
    for (const AmmunitionStock& s : stocks_)
        if (s.id == key)
            return &s;
    return nullptr;
}

// Shows a message when no ammunition is current, so the commands can simply return on null.
const AmmunitionStock* StockWindow::chosenAmmunition() const {
    const AmmunitionStock* s = current();
    if (!s)
        prompt().plain(Text::NoAmmunition);
    return s;
}

int StockWindow::currentPurchase() const {
    const QModelIndex index = purchasesView_->selectionModel()->currentIndex();
    // 0 when no purchase row is current.
    return index.isValid() ? purchasesModel_->keyAt(index.row()) : 0;
}

void StockWindow::showCurrentAmmunition() {
    const AmmunitionStock* s = current();
    purchasesTitle_->setText(s ? Text::PurchasesOf.arg(s->name()) : Text::NoPurchasesOf);
    loadPurchases();
    loadHistory();
}

void StockWindow::loadPurchases() {
    std::vector<StockListModel::Row> rows;
    if (const AmmunitionStock* s = current()) {
        for (const Purchase& p : Purchase::ofAmmunition(logbook_.query(), s->id)) {
            // Total price over the absolute count, so rows with a negative quantity still give a
            // positive unit price. For example, 25.00 for 50 rounds gives 0.500. No price or a
            // zero quantity leaves the cell empty.
            const std::optional<double> perRound = p.prixtotal && p.quantite != 0
                                                       ? std::optional(*p.prixtotal / qAbs(p.quantite))
                                                       : std::nullopt;
            rows.push_back(
                {p.id,
                 {Formats::shortDate(p.date), QString::number(p.quantite), money(p.prixtotal),
                  perRound ? Formats::fixed(*perRound, 3) : QString(), p.fournisseur, p.lot, p.observations},
                 false});
        }
    }
    purchasesModel_->setRows(std::move(rows));
    purchasesView_->resizeColumnsToContents();
    // The first purchase is selected so that Edit and Delete work without a click.
    if (purchasesModel_->rowCount() > 0)
        purchasesView_->selectRow(0);
}

void StockWindow::loadCalibres() {
    std::vector<StockListModel::Row> rows;
    // Calibre rows carry key 0 and no flag, since nothing is selected or marked on this list.
    for (const CalibreStock& c : StockRule::perCalibre(stocks_))
        rows.push_back({0,
                        {c.calibre, QString::number(c.ammunitions), QString::number(c.stock), money(c.value)},
                        false});
    calibresModel_->setRows(std::move(rows));
    calibresView_->resizeColumnsToContents();
}

void StockWindow::loadYear() {
    // The limit is read from the file on each reload, so a value saveLimit has just written shows
    // at once.
    const std::optional<int> limit = StockSettings::read(settings_.configFile).yearlyLimit;
    std::vector<StockListModel::Row> rows;
    for (const CalibrePurchases& c : StockRule::purchasesOfYear(logbook_.query(), year_->value())) {
        // Only strictly more than the limit is flagged. With a limit of 1000, 1000 bought shows
        // Reste 0 unflagged; 1200 bought shows -200 flagged.
        const bool over = limit && c.rounds > *limit;
        rows.push_back({0,
                        {c.calibre, QString::number(c.rounds), limit ? QString::number(*limit) : QString(),
                         limit ? QString::number(*limit - c.rounds) : QString()},
                        over});
    }
    yearModel_->setRows(std::move(rows));
    yearView_->resizeColumnsToContents();
}

void StockWindow::saveLimit() {
    // Empty text clears the limit. Text that is not a positive whole number shows an error and
    // leaves the file and the table as they were.
    const QString text = limit_->text().trimmed();
    int value = 0;
    StockSettings settings;
    if (!text.isEmpty()) {
        if (!textToInt(text, value) || value <= 0) {
            prompt().error(Text::LimitInvalid);
            return;
        }
        settings.yearlyLimit = value;
    }
    // Nothing is written when the file already holds this value, which also avoids a write on
    // every focus change.
    if (StockSettings::read(settings_.configFile).yearlyLimit == settings.yearlyLimit)
        return;
    if (!settings.write(settings_.configFile))
        prompt().error(Text::LimitNotSaved);
    // loadYear rereads the file, so after a failed write the table still shows the limit the file
    // holds.
    loadYear();
}

void StockWindow::loadHistory() {
    // Index 2 is the history tab, the third added in the constructor.
    if (tabs_->currentIndex() != 2)
        return;
    const AmmunitionStock* s = current();
    if (!s) {
        historyTitle_->clear();
        chart_->showMessage(Text::NoAmmunitionHistory);
        return;
    }
    historyTitle_->setText(Text::HistoryOf.arg(s->name()));
    const std::vector<StockPoint> points = StockRule::history(logbook_.query(), s->id);
    if (points.empty()) {
        chart_->showMessage(Text::NoHistory);
        return;
    }
    ChartView::Series stock{Text::StockSeries, QColor(0x1f, 0x77, 0xb4), {}, {}, false, true};
    for (const StockPoint& p : points)
        stock.points.emplace_back(DateValue::fromDate(p.day).days(), double(p.stock));
    // The last level holds until today.
    if (points.back().day < today_)
        stock.points.emplace_back(DateValue::fromDate(today_).days(), double(points.back().stock));
    std::vector<ChartView::Series> series{stock};
    // The threshold is a flat line from the first to the last x of the stock line, including the
    // point added for today.
    if (s->threshold) {
        ChartView::Series threshold{Text::ThresholdSeries, QColor(Qt::red), {}, {}, true, false};
        threshold.points = {{stock.points.front().x(), double(*s->threshold)},
                            {stock.points.back().x(), double(*s->threshold)}};
        series.push_back(threshold);
    }
    // A copy is captured because the tooltip function outlives this call. i indexes the stock
    // points, and an index outside them gives no tip.
    const std::vector<QPointF> shown = stock.points;
    chart_->showLines(Text::HistoryOf.arg(s->name()), series, QStringLiteral("%.0f"), [shown](int, int i) {
        if (i < 0 || i >= int(shown.size()))
            return QString();
        const QPointF& p = shown[size_t(i)];
        return Text::PointTip.arg(Formats::shortDate(DateValue(p.x())), QString::number(qint64(p.y())));
    });
}

bool StockWindow::write(Logbook::WriteKind kind, const Logbook::Statements& statements) {
    // The window reloads whether or not the write succeeded, so it always shows what the logbook
    // holds.
    const bool written = logbook_.write(kind, Text::WriteError, statements);
    load();
    return written;
}

void StockWindow::addPurchase() {
    const AmmunitionStock* s = chosenAmmunition();
    if (!s)
        return;
    // The key is copied before the dialog because write() calls load(), which replaces stocks_ and
    // leaves s dangling.
    const int key = s->id;
    PurchaseEditor editor(Text::AddCaption, s->name(), this);
    if (!editor.confirmEntry())
        return;
    Purchase p = editor.entry();
    // The ammunition is set after the editor, so the purchase always belongs to the ammunition
    // chosen here.
    p.idmunition = key;
    write(Logbook::WriteKind::Insert, [&](Query& q) { p.insert(q); });
}

void StockWindow::editPurchase() {
    const AmmunitionStock* s = current();
    const int key = currentPurchase();
    // Both an ammunition and a purchase must be current. The purchase is then reread from the
    // logbook, and nothing happens if its row is gone.
    if (!s || key <= 0) {
        prompt().plain(Text::NoPurchase);
        return;
    }
    const std::optional<Purchase> stored = Purchase::read(logbook_.query(), key);
    if (!stored)
        return;
    PurchaseEditor editor(Text::EditCaption, s->name(), this);
    editor.setPurchase(*stored);
    if (!editor.confirmEntry())
        return;
    Purchase p = editor.entry();
    // The stored ammunition is kept, so editing never moves a purchase to another ammunition.
    p.idmunition = stored->idmunition;
    write(Logbook::WriteKind::Update, [&](Query& q) { p.update(q, key); });
}

void StockWindow::deletePurchase() {
    const int key = currentPurchase();
    // The row is reread to show its date and quantity in the question. A purchase that no longer
    // exists gets the same message as no selection.
    const std::optional<Purchase> stored = key > 0 ? Purchase::read(logbook_.query(), key) : std::nullopt;
    if (!stored) {
        prompt().plain(Text::NoPurchase);
        return;
    }
    if (!prompt().confirm(Text::ConfirmDelete.arg(Formats::shortDate(stored->date)).arg(stored->quantite)))
        return;
    write(Logbook::WriteKind::Delete, [&](Query& q) { Purchase::remove(q, key); });
}

void StockWindow::countStock() {
    const AmmunitionStock* s = chosenAmmunition();
    if (!s)
        return;
    const int key = s->id;
    // The dialog gets a function giving the computed stock on any day it picks. The function
    // captures the key rather than s, and gives 0 when the ammunition has left the catalog.
    CountDialog dialog(
        s->name(),
        [this, key](const QDate& day) {
            const std::optional<AmmunitionStock> stock = StockRule::ofAmmunition(logbook_.query(), key, day);
            return stock ? stock->stock : 0;
        },
        this);
    if (!dialog.confirmEntry())
        return;
    // The count is stored on the day picked in the dialog, for the ammunition whose key was copied
    // above.
    const StockCount count{0, DateValue::fromDate(dialog.day()), key, dialog.counted()};
    write(Logbook::WriteKind::Insert, [&](Query& q) { count.insert(q); });
}

void StockWindow::editThreshold() {
    const AmmunitionStock* s = chosenAmmunition();
    if (!s)
        return;
    const int key = s->id;
    ThresholdDialog dialog(s->name(), s->threshold, this);
    if (!dialog.confirmEntry())
        return;
    // The dialog may give no threshold; that is passed to Thresholds::write as it is.
    const std::optional<int> threshold = dialog.threshold();
    write(Logbook::WriteKind::Update, [&](Query& q) { Thresholds::write(q, key, threshold); });
}

void StockWindow::exportCsv() {
    // An empty name means the user cancelled. The file gets the stocks of the last load, with only
    // StockTable's columns and not the window's three extra ones.
    const QString chosen =
        seam().saveFileName(this, {Text::ExportTitle, Config::exportFolder(logbook_.path()),
                                   Text::ExportFilter, QStringLiteral("csv"), Text::ExportName});
    if (chosen.isEmpty())
        return;
    // An existing file is replaced only after the user agrees.
    if (QFileInfo::exists(chosen) && !prompt().confirm(Text::ExportExists.arg(QFileInfo(chosen).fileName())))
        return;
    QString error;
    if (StockTable::writeCsv(chosen, stocks_, &error))
        prompt().information(Text::ExportDone.arg(QFileInfo(chosen).fileName()));
    else
        prompt().error(Text::ExportFailed.arg(chosen, error));
}
