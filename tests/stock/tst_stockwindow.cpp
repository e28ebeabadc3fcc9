// SPDX-License-Identifier: GPL-3.0-or-later
// "Munitions en stock" driven as a user drives it: its menu entry, purchases, counts, threshold and
// export; the session editor's "En stock" as the shots are typed; the reminder of a low stock.
#include "data/Formats.h"
#include "data/Periods.h"
#include "records/SessionEditor.h"
#include "register/ReminderStrip.h"
#include "reports/ChartsWindow.h"
#include "shell/Application.h"
#include "stock/CountDialog.h"
#include "stock/PurchaseEditor.h"
#include "stock/StockWindow.h"
#include "stock/ThresholdDialog.h"
#include "support/Csv.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "widgets/ChartView.h"
#include "widgets/DateEdit.h"
#include "widgets/LabeledEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// Writes a date as its Julian day with one decimal, so it can be put straight into the SQL text of
// an insert into T_ACHATS.
QString jd(const QDate& day) {
    return QString::number(Fixtures::julianDay(day), 'f', 1);
}

} // namespace

// Qt Test runs each private slot below as one test, calling init before it and cleanup after it;
// initTestCase runs once before all of them.
class TestStockWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void ctrlMOpensTheStockWithLowLinesMarked();
    void purchasesAreAddedChangedAndDeleted();
    void countAndThresholdAreRecorded();
    void entriesThatMakeNoSenseAreRefused();
    void exportWritesTheTable();
    void sessionEditorShowsWhatIsLeftAsShotsAreTyped();
    void lowStockJoinsTheRemindersAtOpening();
    void costChartGivesThePricePaidBesideTheCatalogs();
    // Gives the rows of data; Qt Test runs historyShowsTheMonthsBelowZero once for each row, with
    // its values read by QFETCH.
    void historyShowsTheMonthsBelowZero_data();
    void historyShowsTheMonthsBelowZero();

private:
    // Opens the logbook if init left it closed, then builds the window on it; the reference stays
    // valid until cleanup resets window_.
    StockWindow& openWindow();
    // Reads a computed stock from the open window, so openWindow must come first; an absent
    // ammunition gives -999999, which fails any comparison it meets.
    qint64 stockOf(int ammunition);

    // Rebuilt in each init, so each test starts from the same fixture data.
    std::unique_ptr<Harness> h_;
    AppSettings settings_;
    // Reset inside cleanup's teardown, since the window was built on h_->logbook.
    std::unique_ptr<StockWindow> window_;
    // Row ids handed back by the fixture inserts in init, used to select, filter and check each
    // line.
    int weapon_ = 0;
    int rws_ = 0;
    int sk_ = 0;
    int session_ = 0;
};

void TestStockWindow::initTestCase() {
    useFrenchLocale();
}

void TestStockWindow::init() {
    // The day the stock is read on, with the session in the main window's default period.
    Clock::setToday(QDate(2020, 3, 1));
    h_ = std::make_unique<Harness>();
    weapon_ = Fixtures::addArme(h_->path, {"ANSCHUTZ", "1913"});
    // RWS is written "22 LR" and SK "22lr"; the calibre grid still shows them as one row, as the
    // first test checks.
    rws_ = Fixtures::insert(h_->path, "T_MUNITIONS",
                            {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R50'"}, {"F_calibre", "'22 LR'"}});
    sk_ =
        Fixtures::insert(h_->path, "T_MUNITIONS",
                         {{"F_fabriquant", "'SK'"}, {"F_reference", "'Standard'"}, {"F_calibre", "'22lr'"}});
    // The only purchase: 500 rounds for 100, so 0,20 a round.
    Fixtures::exec(h_->path,
                   QStringLiteral("INSERT INTO T_ACHATS (F_date, F_idmunition, F_quantite, F_prixtotal) "
                                  "VALUES (%1, %2, 500, 100)")
                       .arg(jd(QDate(2020, 1, 1)))
                       .arg(rws_));
    // 100 shots of RWS on 01/02, so its stock is 500 - 100 = 400, worth 400 × 0,20 = 80,00.
    Fixtures::Session s{weapon_, QDate(2020, 2, 1), 100};
    s.munition = rws_;
    s.stand = Fixtures::insert(h_->path, "T_STANDS", {{"F_name", "'Stand du Lac'"}});
    s.epreuve = 1;
    session_ = Fixtures::addSession(h_->path, s);
}

void TestStockWindow::cleanup() {
    // The lambda drops the window as part of the teardown, before its checks run.
    tearDownThenCheck(h_, [this] { window_.reset(); });
    // Hands Clock a null date, to match init fixing the day before each test.
    Clock::setToday(QDate());
}

StockWindow& TestStockWindow::openWindow() {
    // Any failure here aborts the whole run, as no test can go on without a logbook.
    if (!h_->logbook.isOpen() && !h_->open())
        qFatal("the logbook did not open");
    // Config and data files are kept inside the harness folder.
    settings_.configFile = h_->filePath("Carnetir.cfg");
    settings_.dataFolder = h_->dir.path();
    window_ = std::make_unique<StockWindow>(h_->logbook, settings_);
    return *window_;
}

qint64 TestStockWindow::stockOf(int ammunition) {
    for (const AmmunitionStock& s : window_->stocks())
        if (s.id == ammunition)
            return s.stock;
    return -999999;
}

void TestStockWindow::ctrlMOpensTheStockWithLowLinesMarked() {
    // A threshold of 1000 against a stock of 400 puts RWS under it; SK has no threshold row, so
    // its line gets no colour.
    Fixtures::exec(h_->path, QStringLiteral("INSERT INTO T_SEUILS VALUES (%1, 1000)").arg(rws_));
    h_->start();
    // The handler runs when the modal window opens from the Ctrl+M at the end, so it has to be
    // registered before the key is sent.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& w = Ui::as<StockWindow>(d);
        // The checks sit in an inner lambda because QCOMPARE returns from its function on failure,
        // which needs a void function, while the handler has to return a dialog code.
        [&] {
            QCOMPARE(w.windowTitle(), QStringLiteral("Munitions en stock"));
            const QAbstractItemModel* model = Ui::find<QTableView>(w, "GridStock")->model();
            QCOMPARE(model->rowCount(), 2);
            QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("RWS R50"));
            QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("400"));
            QCOMPARE(model->index(0, 4).data().toString(), QStringLiteral("80,00"));
            QCOMPARE(model->index(0, 6).data().toString(), QStringLiteral("Sous le seuil"));
            QCOMPARE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
            QVERIFY(!model->index(1, 0).data(Qt::ForegroundRole).isValid());
            // The purchases of the current ammunition, and the calibres as one.
            QCOMPARE(Ui::find<QLabel>(w, "LabelAchats")->text(),
                     QStringLiteral("Achats et sorties de RWS R50"));
            QCOMPARE(Ui::find<QTableView>(w, "GridAchats")->model()->rowCount(), 1);
            QCOMPARE(Ui::find<QTableView>(w, "GridCalibres")->model()->rowCount(), 1);
        }();
        return QDialog::Accepted;
    });
    QTest::keyClick(h_->form, Qt::Key_M, Qt::ControlModifier);
}

void TestStockWindow::purchasesAreAddedChangedAndDeleted() {
    StockWindow& w = openWindow();
    // Selecting SK first makes the editor's label and the new purchase refer to it.
    w.selectAmmunition(sk_);
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<PurchaseEditor>(d);
        [&] { QCOMPARE(Ui::find<QLabel>(e, "LabelMunitionAchat")->text(), QStringLiteral("SK Standard")); }();
        Ui::find<DateEdit>(e, "DateEditAchat")->setText(QStringLiteral("10/01/2020"));
        Ui::find<LabeledEdit>(e, "EditQuantiteAchat")->setText(QStringLiteral("250"));
        // 37,5 over 250 rounds gives the unit price 0,150 checked below; the supplier's markup
        // must come back as plain text.
        Ui::find<LabeledEdit>(e, "EditPrixAchat")->setText(QStringLiteral("37,5"));
        Ui::find<LabeledEdit>(e, "EditFournisseur")->setText(QStringLiteral("<b>Armurerie</b>"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(w, "ButtonAjouterAchat")->click();
    QCOMPARE(stockOf(sk_), qint64(250));
    QCOMPARE(w.currentAmmunition(), sk_);
    const QAbstractItemModel* purchases = Ui::find<QTableView>(w, "GridAchats")->model();
    QCOMPARE(purchases->index(0, 3).data().toString(), QStringLiteral("0,150"));
    QCOMPARE(purchases->index(0, 4).data().toString(), QStringLiteral("<b>Armurerie</b>"));

    // 50 of them given away.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<PurchaseEditor>(d);
        [&] { QCOMPARE(Ui::find<LabeledEdit>(e, "EditQuantiteAchat")->text(), QStringLiteral("250")); }();
        Ui::find<LabeledEdit>(e, "EditQuantiteAchat")->setText(QStringLiteral("50"));
        Ui::find<QCheckBox>(e, "CheckBoxSortie")->setChecked(true);
        Ui::find<LabeledEdit>(e, "EditPrixAchat")->setText(QString());
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    Ui::find<QPushButton>(w, "ButtonModifierAchat")->click();
    QCOMPARE(stockOf(sk_), qint64(-50));
    QCOMPARE(h_->stored("SELECT F_prixtotal IS NULL FROM T_ACHATS WHERE F_quantite = -50").toInt(), 1);

    // With the deletion refused, both rows stay: the RWS purchase and the SK exit.
    h_->seam.expectConfirm(QStringLiteral("Supprimer l'achat du 10/01/2020 (-50 cartouches) ?"), false);
    Ui::find<QPushButton>(w, "ButtonSupprimerAchat")->click();
    QCOMPARE(h_->count("T_ACHATS"), 2);
    // With the deletion accepted, only the RWS purchase is left and SK's stock is back to 0.
    h_->seam.expectConfirm(QString(), true);
    Ui::find<QPushButton>(w, "ButtonSupprimerAchat")->click();
    QCOMPARE(h_->count("T_ACHATS"), 1);
    QCOMPARE(stockOf(sk_), qint64(0));
    // Nothing is selected after the deletion, so changing a purchase only brings a message.
    h_->seam.expectPlain(QStringLiteral("Aucun achat sélectionné"));
    Ui::find<QPushButton>(w, "ButtonModifierAchat")->click();
}

void TestStockWindow::countAndThresholdAreRecorded() {
    StockWindow& w = openWindow();
    QCOMPARE(w.currentAmmunition(), rws_);
    h_->seam.expectDialog([&](QDialog& d) {
        auto& c = Ui::as<CountDialog>(d);
        // On 15/01 the session of 01/02 is not counted yet, so the computed stock is 500; on 01/02
        // it is, so it is 400.
        Ui::find<DateEdit>(c, "DateEditComptage")->setText(QStringLiteral("15/01/2020"));
        [&] {
            QCOMPARE(Ui::find<QLabel>(c, "LabelStockCalcule")->text(), QStringLiteral("500 cartouches"));
        }();
        Ui::find<DateEdit>(c, "DateEditComptage")->setText(QStringLiteral("01/02/2020"));
        [&] {
            QCOMPARE(Ui::find<QLabel>(c, "LabelStockCalcule")->text(), QStringLiteral("400 cartouches"));
        }();
        // The counted 390 becomes the stock, taking the place of the computed 400.
        Ui::find<LabeledEdit>(c, "EditComptees")->setText(QStringLiteral("390"));
        return Ui::ok(c, Ui::find<QPushButton>(c, "ButtonOk"));
    });
    Ui::find<QPushButton>(w, "ButtonCompter")->click();
    QCOMPARE(stockOf(rws_), qint64(390));

    h_->seam.expectDialog([&](QDialog& d) {
        auto& t = Ui::as<ThresholdDialog>(d);
        Ui::find<LabeledEdit>(t, "EditSeuil")->setText(QStringLiteral("400"));
        return Ui::ok(t, Ui::find<QPushButton>(t, "ButtonOk"));
    });
    Ui::find<QPushButton>(w, "ButtonSeuil")->click();
    // 390 is below the threshold of 400; RWS is the first line, as the first test shows.
    QVERIFY(w.stocks().front().belowThreshold());
    // Emptied: no threshold any more.
    h_->seam.expectDialog([&](QDialog& d) {
        auto& t = Ui::as<ThresholdDialog>(d);
        [&] { QCOMPARE(Ui::find<LabeledEdit>(t, "EditSeuil")->text(), QStringLiteral("400")); }();
        // An emptied threshold deletes the row of T_SEUILS rather than storing a value.
        Ui::find<LabeledEdit>(t, "EditSeuil")->setText(QString());
        return Ui::ok(t, Ui::find<QPushButton>(t, "ButtonOk"));
    });
    Ui::find<QPushButton>(w, "ButtonSeuil")->click();
    QCOMPARE(h_->count("T_SEUILS"), 0);
}

// Each refused Ok shows its message and leaves the dialog open, so Cancel is what finally closes
// it.
void TestStockWindow::entriesThatMakeNoSenseAreRefused() {
    StockWindow& w = openWindow();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<PurchaseEditor>(d);
        h_->seam.expectPlain(
            QStringLiteral("Le nombre de cartouches doit être un nombre entier supérieur à 0."));
        // Zero rounds is refused; the price typed next is tried only once the quantity is valid.
        Ui::find<LabeledEdit>(e, "EditQuantiteAchat")->setText(QStringLiteral("0"));
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        h_->seam.expectPlain(QStringLiteral("Le prix total doit être un nombre positif, ou rester vide."));
        Ui::find<LabeledEdit>(e, "EditQuantiteAchat")->setText(QStringLiteral("10"));
        Ui::find<LabeledEdit>(e, "EditPrixAchat")->setText(QStringLiteral("abc"));
        Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonCancel"));
    });
    Ui::find<QPushButton>(w, "ButtonAjouterAchat")->click();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& c = Ui::as<CountDialog>(d);
        h_->seam.expectPlain(
            QStringLiteral("Le nombre de cartouches comptées doit être un nombre entier positif ou nul."));
        // An empty count is refused in the same way.
        Ui::ok(c, Ui::find<QPushButton>(c, "ButtonOk"));
        return Ui::ok(c, Ui::find<QPushButton>(c, "ButtonCancel"));
    });
    Ui::find<QPushButton>(w, "ButtonCompter")->click();
    // Nothing is written: still the single purchase from init and no count.
    QCOMPARE(h_->count("T_ACHATS"), 1);
    QCOMPARE(h_->count("T_INVENTAIRES"), 0);
}

void TestStockWindow::exportWritesTheTable() {
    StockWindow& w = openWindow();
    const QString out = h_->filePath("stock.csv");
    h_->seam.expectSaveFile(out).expectInformation(QStringLiteral("Le stock a été exporté dans stock.csv."));
    Ui::find<QPushButton>(w, "ButtonExporterStock")->click();
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QStringList> rows = Csv::parse(file.readAll());
    // A header and one record per ammunition; fields are read with the default ';' separator.
    QCOMPARE(rows.size(), 3);
    // The first record starts with the calibre, the ammunition and its stock.
    QCOMPARE(rows.at(1).mid(0, 3), (QStringList{"22 LR", "RWS R50", "400"}));
    // A file already there is replaced only when the user says so.
    h_->seam.expectSaveFile(out).expectConfirm(QString(), false);
    Ui::find<QPushButton>(w, "ButtonExporterStock")->click();
}

void TestStockWindow::sessionEditorShowsWhatIsLeftAsShotsAreTyped() {
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        Ui::activate(e);
        auto* shots = Ui::find<LabeledEdit>(e, "LabeledEditTirs");
        [&] {
            // The stored session is left out, then its shots typed again.
            QCOMPARE(e.stockText(), QStringLiteral("En stock : 400"));
            Ui::typeAndLeave(shots, QStringLiteral("150"));
            QCOMPARE(e.stockText(), QStringLiteral("En stock : 350"));
            Ui::typeAndLeave(shots, QStringLiteral("650"));
            QCOMPARE(e.stockText(), QStringLiteral("En stock : -150 (séance au-delà du stock)"));
            QCOMPARE(Ui::find<QLabel>(e, "LabelEnStock")->palette().color(QPalette::WindowText),
                     QColor(Qt::red));
            // An ammunition whose stock is not kept shows nothing.
            Ui::pick(Ui::find<QComboBox>(&e, "ComboBoxMunitions"), "SK - Standard");
            QCOMPARE(e.stockText(), QString());
            Ui::pick(Ui::find<QComboBox>(&e, "ComboBoxMunitions"), "RWS - R50");
            QCOMPARE(e.stockText(), QStringLiteral("En stock : -150 (séance au-delà du stock)"));
            // Each keystroke only subtracts.
            QElapsedTimer timer;
            timer.start();
            for (int i = 0; i < 50; ++i)
                QTest::keyClick(shots->edit(), i % 2 ? Qt::Key_Backspace : Qt::Key_5);
            // 50 keystrokes must take less than 250 ms, 5 ms each on average, so each one cannot
            // redo the whole stock.
            QVERIFY2(timer.elapsed() < 50 * 5, qPrintable(QString::number(timer.elapsed())));
        }();
        // A warning, never a refusal.
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    // F3 opens the editor on the stored session; what Ok saves is checked afterwards.
    QTest::keyClick(h_->form, Qt::Key_F3);
    QCOMPARE(
        h_->stored(QStringLiteral("SELECT F_tirs FROM T_SESSIONS WHERE F_idx = %1").arg(session_)).toInt(),
        650);
}

void TestStockWindow::lowStockJoinsTheRemindersAtOpening() {
    Fixtures::exec(h_->path,
                   QStringLiteral("INSERT INTO T_SEUILS VALUES (%1, 480), (%2, 0)").arg(rws_).arg(sk_));
    h_->start();
    auto* strip = h_->form->findChild<ReminderStrip*>();
    QVERIFY(strip);
    QCOMPARE(strip->reminders(), QStringList{QStringLiteral("Plus que 400 cartouches de RWS R50")});
}

void TestStockWindow::costChartGivesThePricePaidBesideTheCatalogs() {
    // A catalog price of 0,3 against 0,20 paid: 100 shots in February cost 30,00 at the catalog
    // price and 20,00 at the price paid.
    Fixtures::exec(h_->path,
                   QStringLiteral("UPDATE T_MUNITIONS SET F_prixunitaire = 0.3 WHERE F_idx = %1").arg(rws_));
    QVERIFY(h_->open());
    settings_.configFile = h_->filePath("Carnetir.cfg");
    // Set by hand here, since the chart is opened without openWindow.
    settings_.logbookOpen = true;
    ChartsWindow charts(h_->logbook, settings_);
    charts.followSessionsView(weapon_, Periods::All);
    charts.showChart(ChartsWindow::CostPerMonth);
    QVERIFY2(!charts.chartView().isShowingMessage(), qPrintable(charts.chartView().message()));
    QCOMPARE(charts.chartView().toolTipText(0, 0),
             QStringLiteral("février 2020 : 30,00 (au prix moyen payé : 20,00)"));
}

void TestStockWindow::historyShowsTheMonthsBelowZero_data() {
    QTest::addColumn<int>("shots");
    QTest::addColumn<double>("lowest"); // the stock's lowest level
    // A second session on 15/02 on top of the 400 left after 01/02: 300 shots leave 100, 700 leave
    // -300, 403 leave -3.
    QTest::newRow("never below zero") << 300 << 100.0;
    QTest::newRow("300 below zero") << 700 << -300.0;
    QTest::newRow("3 below zero") << 403 << -3.0;
}

void TestStockWindow::historyShowsTheMonthsBelowZero() {
    QFETCH(int, shots);
    QFETCH(double, lowest);
    Fixtures::Session s{weapon_, QDate(2020, 2, 15), shots};
    s.munition = rws_;
    Fixtures::addSession(h_->path, s);
    StockWindow& w = openWindow();
    w.selectAmmunition(rws_);
    // Index 2 is the third page, the one that holds the stock chart.
    Ui::find<QTabWidget>(w, "PageControlStock")->setCurrentIndex(2);
    const ChartView* chart = Ui::find<ChartView>(w, "ChartStock");
    QVERIFY2(!chart->isShowingMessage(), qPrintable(chart->message()));
    // The axis must reach down to the lowest level, or to 0 if higher, and up to at least 400.
    const auto [low, high] = chart->valueAxisRange();
    QVERIFY2(low <= std::min(lowest, 0.0) && high >= 400,
             qPrintable(QStringLiteral("%1 .. %2").arg(low).arg(high)));
    // A stock that never goes below zero keeps the axis starting exactly at 0.
    if (lowest >= 0)
        QCOMPARE(low, 0.0);
}

int main(int argc, char** argv) {
    // The application object comes first, since the widgets under test need it before qExec runs
    // the slots.
    CarnetirApplication app(argc, argv);
    TestStockWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_stockwindow.moc"
