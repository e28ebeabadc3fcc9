// SPDX-License-Identifier: GPL-3.0-or-later
// What each catalog shows and stores: the numbers of the ammunition, the choices and purchase date
// of the optics, the ranges' postal codes, the events' keys and the cells' layout.
#include "CatalogTest.h"

using namespace CatalogTests;

namespace {

// Three optics whose stored choices the editor reads in its own way: small letters "mrad", a
// height of 7, an illumination flag of 2, no adjustment type.
void addOptics(const QString& path) {
    // Each call inserts one optic with model "mk5" and the same purchase date, stored as a Julian
    // day number with one decimal. Sorted by make, AIM, BURRIS and CARL become rows 0, 1 and 2 of
    // the grid.
    const auto add = [&](const char* marque, int hauteur, int illumination, const char* reglage,
                         const char* clic) {
        return Fixtures::insert(
            path, "T_OPTIQUES",
            {{"F_marque", sqlText(marque)},
             {"F_modele", "'mk5'"},
             {"F_hauteur", QString::number(hauteur)},
             {"F_dateachat", QString::number(DateValue::fromDate(QDate(2023, 4, 2)).julian(), 'f', 1)},
             {"F_illumination", QString::number(illumination)},
             {"F_typereglage", sqlText(reglage)},
             {"F_valeurreglage100", sqlText(clic)}});
    };
    // Height 0, illumination on, lower-case "mrad", and a click value with surrounding spaces that
    // must survive unchanged.
    add("AIM", 0, 1, "mrad", " 0,1 ");
    // Height 7, illumination off, upper-case "MRAD".
    add("BURRIS", 7, 0, "MRAD", "1/4");
    // An illumination flag of 2, with an empty adjustment type and click value.
    add("CARL", 0, 2, "", "");
}

} // namespace

class TestCatalogContents : public CatalogTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void munitionsShowNumbersByTheirPatterns();
    void editingUnchangedRoundsToTheShownPrecision_data();
    void editingUnchangedRoundsToTheShownPrecision();
    void opticsShowAndSaveTheirChoices();
    void opticConfirmedUnchangedIsStoredNormalised_data();
    void opticConfirmedUnchangedIsStoredNormalised();
    void opticsPurchaseDate_data();
    void opticsPurchaseDate();
    void standsKeepThePostalCodeAsANumber_data();
    void standsKeepThePostalCodeAsANumber();
    void eventItemsKeepTheirKeyAndTheAddedOneIsShown();
    void cellsAreFilledAndCutAtTheBottom();
};

// ---- What each catalog shows -----------------------------------------------------------------

void TestCatalogContents::munitionsShowNumbersByTheirPatterns() {
    // A single row covering each number pattern: zero energy and powder weight, a negative total
    // length, and more decimals than are shown for velocity and case length.
    Fixtures::insert(path_, "T_MUNITIONS",
                     {{"F_fabriquant", "'Lapua'"},
                      {"F_reference", "'Scenar'"},
                      {"F_calibre", "''"},
                      {"F_poidsballe", "150"},
                      {"F_velocite", "853.25"},
                      {"F_balistique", "0.5"},
                      {"F_energie", "0"},
                      {"F_balle", "'HPBT'"},
                      {"F_typeballe", "'Match'"},
                      {"F_amorce", "'CCI'"},
                      {"F_poudre", "'N140'"},
                      {"F_poidspoudre", "0"},
                      {"F_longueurtotale", "-2"},
                      {"F_longueuretui", "2.456"},
                      {"F_prixunitaire", "0.4"},
                      {"F_fcttrainee", "'G7'"}});
    // The logbook is opened only after the direct inserts, so the catalog reads them when it
    // opens.
    open();
    AmmunitionCatalog w(*logbook_);
    // The tester watches the model's consistency for as long as the window lives and reports
    // through QtTest.
    QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(w);

    QCOMPARE(Ui::find<QTableView>(w, "GridMunitions")->verticalHeader()->sectionSize(0), 67);
    QCOMPARE(Ui::find<QTableView>(w, "GridMunitions")->horizontalHeader()->height(), 30);
    // The columns fill the grid, and one the user resizes keeps within its limits.
    QHeaderView* titles = Ui::find<QTableView>(w, "GridMunitions")->horizontalHeader();
    // The three first columns start at 250, 190 and 230 pixels, and together the sections span
    // exactly the viewport width.
    QCOMPARE(titles->sectionSize(0), 250);
    QCOMPARE(titles->sectionSize(1), 190);
    QCOMPARE(titles->sectionSize(2), 230);
    QCOMPARE(titles->length(), Ui::find<QTableView>(w, "GridMunitions")->viewport()->width());
    // Each column has its own bounds. 400 falls back to 250 and 300 to 190, while 100 is raised to
    // 200. After that, 120 for the second column is accepted as it is.
    titles->resizeSection(0, 400);
    titles->resizeSection(1, 300);
    titles->resizeSection(2, 100);
    QCOMPARE(titles->sectionSize(0), 250);
    QCOMPARE(titles->sectionSize(1), 190);
    QCOMPARE(titles->sectionSize(2), 200);
    titles->resizeSection(1, 120);
    QCOMPARE(titles->sectionSize(1), 120);
    // The grid keeps the stored case and uses French numbers. 853.25 shows as "853,25", 0.5 as
    // "0,500", 2.456 as "2,46" and 0.4 as "0,40". Energy 0 shows as "0", but a powder weight of 0
    // and the negative total length show empty.
    QCOMPARE(w.model()->cellText(0, 0),
             QStringLiteral("Lapua\r\nScenar\r\nCalibre : \r\nPoids de la balle : 150"));
    QCOMPARE(w.model()->cellText(0, 1),
             QStringLiteral("Vitesse : 853,25\r\nBalistique : 0,500\r\nFct. trainée : G7\r\nEnergie : 0"));
    QCOMPARE(w.model()->cellText(0, 2),
             QStringLiteral("Balle : HPBT\r\nType de balle : Match\r\nAmorce : CCI\r\nPoudre : N140"));
    QCOMPARE(w.model()->cellText(0, 3), QStringLiteral("Poids poudre : \r\nLongueur HT : \r\nLongueur étui : "
                                                       "2,46\r\nPris unitaire : 0,40"));

    // The callback receives the next dialog shown and returns an int result code.
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<AmmunitionEditor>(d);
        // QCOMPARE returns from the enclosing function on failure. The checks therefore sit in an
        // immediately called lambda returning void, so the outer callback can still return its
        // result.
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFabriquant")->text(),
                     QStringLiteral("LAPUA")); // upper-case field
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditreference")->text(), QStringLiteral("SCENAR"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPoidsBalle")->text(), QStringLiteral("150"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditVelocite")->text(), QStringLiteral("853,25"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditBalistique")->text(), QStringLiteral("0,500"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditEnergie")->text(), QStringLiteral("0"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPrixUnit")->text(), QStringLiteral("0,40"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPoidsPoudre")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditLongueurTotale")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->text(), QStringLiteral("G7"));
        }();
        return int(QDialog::Rejected);
    });
    // F3 opens the editor on the current entry and F2 opens it for a new one, as the purchase-date
    // test's choice of key shows.
    QTest::keyClick(&w, Qt::Key_F3);

    // A new entry starts empty but for the drag function.
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<AmmunitionEditor>(d);
        [&] {
            // Only the drag function has a starting value, "G1". Energy is empty here, whereas the
            // stored 0 showed as "0" when editing.
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->text(), QStringLiteral("G1"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditEnergie")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFabriquant")->text(), QString());
        }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&w, Qt::Key_F2);
}

// Each row stores an unrounded value, confirms the editor unchanged, and expects the value rounded
// to the shown decimals. 0.4567 with three decimals gives 0.457, and 12.3456 with two gives 12.35.
// The double nearest 1.005 lies slightly below it, yet 1.01 is expected.
void TestCatalogContents::editingUnchangedRoundsToTheShownPrecision_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("storedBack");
    QTest::newRow("coefficient") << "F_balistique"
                                 << "0.4567" << 0.457;
    QTest::newRow("bullet weight") << "F_poidsballe"
                                   << "12.3456" << 12.35;
    QTest::newRow("price") << "F_prixunitaire"
                           << "1.005" << 1.01;
    QTest::newRow("zero stays zero") << "F_velocite"
                                     << "0" << 0.0;
    // A negative length is not kept on saving; zero is written instead.
    QTest::newRow("a negative length becomes zero") << "F_longueuretui"
                                                    << "-3" << 0.0;
    QTest::newRow("energy") << "F_energie"
                            << "0" << 0.0;
}

void TestCatalogContents::editingUnchangedRoundsToTheShownPrecision() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(double, storedBack);
    // Only the make, the reference and the tested column are set; every other column keeps its
    // default.
    Fixtures::insert(path_, "T_MUNITIONS",
                     {{"F_fabriquant", "'SAKO'"}, {"F_reference", "'X'"}, {column, value}});
    open();
    AmmunitionCatalog w(*logbook_);
    show(w);
    // clickOk is passed directly, so the editor is confirmed without touching any field.
    seam_->expectDialog(clickOk);
    QTest::keyClick(&w, Qt::Key_F3);
    // The table holds only this row, so the unfiltered SELECT reads it.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM T_MUNITIONS").arg(column)).toDouble(), storedBack);
}

void TestCatalogContents::opticsShowAndSaveTheirChoices() {
    addOptics(path_);
    open();
    OpticsCatalog w(*logbook_);
    show(w);
    // Optic rows are 55 pixels high, against 67 for ammunition.
    QCOMPARE(Ui::find<QTableView>(w, "GridOptiques")->verticalHeader()->sectionSize(0), 55);
    // The Julian date shows as day/month/year. Height 0 shows empty and 7 shows "7". Illumination
    // 1 shows "Oui", while both 0 and 2 show "Non".
    QCOMPARE(w.model()->cellText(0, 0), QStringLiteral("AIM\r\nmk5\r\nDate d'achat : 02/04/2023"));
    QCOMPARE(w.model()->cellText(0, 1), QStringLiteral("Zoom : \r\nhauteur : \r\nIllumination : Oui"));
    QCOMPARE(w.model()->cellText(1, 1), QStringLiteral("Zoom : \r\nhauteur : 7\r\nIllumination : Non"));
    QCOMPARE(w.model()->cellText(2, 1), QStringLiteral("Zoom : \r\nhauteur : \r\nIllumination : Non"));
    // The click value keeps its spaces in the grid too.
    QCOMPARE(w.model()->cellText(0, 3), QStringLiteral("Type de réglage : mrad\r\nValeur de clic :  0,1 "));

    // A new optic: today's date, "Non" and "MRAD"; text fields trimmed but the click value.
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<OpticEditor>(d);
        [&] {
            // This is the fixed clock date set in setUpTestCase.
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("31/05/2025"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxIllumination")->currentText(), QStringLiteral("Non"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxSystMesure")->currentText(), QStringLiteral("MRAD"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->text(), QString());
        }();
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("  zeiss ");
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("v8");
        Ui::find<LabeledEdit>(e, "LabeledEditZoom")->setText(" 1-8 ");
        Ui::find<LabeledEdit>(e, "LabeledEditclicvalue")->setText(" 1 ");
        // Index 1 of the illumination box is the choice stored below as 1.
        Ui::find<QComboBox>(e, "ComboBoxIllumination")->setCurrentIndex(1);
        return clickOk(d);
    });
    QTest::keyClick(&w, Qt::Key_F2);
    // Make and model are trimmed and put in capitals, and the zoom is trimmed. The click value
    // keeps its spaces, and the empty height is stored as 0.
    QCOMPARE(
        stored("SELECT F_marque || '|' || F_modele || '|' || F_zoom || '|' || F_valeurreglage100 || '|' || "
               "F_illumination || '|' || F_typereglage || '|' || F_hauteur FROM T_OPTIQUES WHERE F_marque "
               "LIKE 'ZEISS%'")
            .toString(),
        QStringLiteral("ZEISS|V8|1-8| 1 |1|MRAD|0"));
}

void TestCatalogContents::opticConfirmedUnchangedIsStoredNormalised_data() {
    QTest::addColumn<QString>("marque");
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("illumination");
    QTest::addColumn<QString>("reglage");
    QTest::addColumn<QString>("stored"); // model, adjustment type, illumination, click value
    // Lower-case "mrad" is read as MOA, not as MRAD.
    QTest::newRow("small letters mrad") << "AIM"
                                        << "0"
                                        << "Oui"
                                        << "MOA"
                                        << "MK5|MOA|1| 0,1 ";
    QTest::newRow("MRAD") << "BURRIS"
                          << "7"
                          << "Non"
                          << "MRAD"
                          << "MK5|MRAD|0|1/4";
    // A flag of 2 shows "Oui" in the editor even though the grid shows "Non". The empty adjustment
    // type shows as MOA.
    QTest::newRow("no adjustment type, illumination 2") << "CARL"
                                                        << "0"
                                                        << "Oui"
                                                        << "MOA"
                                                        << "MK5|MOA|1|";
}

void TestCatalogContents::opticConfirmedUnchangedIsStoredNormalised() {
    QFETCH(QString, marque);
    QFETCH(QString, hauteur);
    QFETCH(QString, illumination);
    QFETCH(QString, reglage);
    QFETCH(QString, stored);
    addOptics(path_);
    // The key is read from the file before the logbook opens; the model then maps it to a grid
    // row.
    const int key = keyOf(Optiques, marque);
    open();
    OpticsCatalog w(*logbook_);
    show(w);
    // Without this selection, F3 would edit whatever entry is current instead of the chosen optic.
    selectRow(w, w.model()->findGridRow(key));
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<OpticEditor>(d);
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditModele")->text(), QStringLiteral("MK5"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->text(), hauteur);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxIllumination")->currentText(), illumination);
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxSystMesure")->currentText(), reglage);
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("02/04/2023"));
        }();
        return clickOk(d);
    });
    QTest::keyClick(&w, Qt::Key_F3);
    QVERIFY(seam_->done());
    // Confirmed unchanged: small letters "mrad" and nothing both went back as MOA, make and model
    // in capitals, a flag of 2 as 1, and the click value exactly as it was.
    const QString row =
        QStringLiteral("SELECT F_modele || '|' || F_typereglage || '|' || F_illumination || '|' || "
                       "F_valeurreglage100 FROM T_OPTIQUES WHERE F_idx = %1");
    // this-> is needed because the local QString named stored, declared by QFETCH, hides the
    // member function stored.
    QCOMPARE(this->stored(row.arg(key)).toString(), stored);
    // The height goes back as the number the editor showed: 0 for an empty field, 7 for BURRIS.
    QCOMPARE(
        this->stored(QStringLiteral("SELECT F_hauteur FROM T_OPTIQUES WHERE F_idx = %1").arg(key)).toInt(),
        hauteur.toInt());
}

// When adding, an empty or unreadable date writes today. When editing, an empty or impossible date
// keeps the stored one, and a stored NULL falls back to today. A valid typed date is written in
// both modes.
void TestCatalogContents::opticsPurchaseDate_data() {
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QDate>("storedDate"); // invalid: NULL
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("written");
    const QDate today(2025, 5, 31);
    const QDate old(2020, 1, 10);
    QTest::newRow("add, erased") << false << QDate() << "" << today;
    QTest::newRow("add, not a date") << false << QDate() << "pas une date" << today;
    QTest::newRow("add, typed") << false << QDate() << "15/03/2021" << QDate(2021, 3, 15);
    QTest::newRow("edit, erased") << true << old << "" << old;
    QTest::newRow("edit, impossible date") << true << old << "32/13/2020" << old;
    QTest::newRow("edit, typed") << true << old << "15/03/2021" << QDate(2021, 3, 15);
    QTest::newRow("edit, kept") << true << old << "10/01/2020" << old;
    QTest::newRow("edit without a stored date, erased") << true << QDate() << "" << today;
}

void TestCatalogContents::opticsPurchaseDate() {
    QFETCH(bool, edit);
    QFETCH(QDate, storedDate);
    QFETCH(QString, typed);
    QFETCH(QDate, written);
    // Edit rows create the single optic before opening, with an invalid storedDate written as SQL
    // NULL. Add rows start with an empty table.
    if (edit)
        Fixtures::insert(
            path_, "T_OPTIQUES",
            {{"F_marque", "'A'"},
             {"F_modele", "'B'"},
             {"F_dateachat", storedDate.isValid()
                                 ? QString::number(DateValue::fromDate(storedDate).julian(), 'f', 1)
                                 : QStringLiteral("NULL")}});
    open();
    OpticsCatalog w(*logbook_);
    show(w);
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<OpticEditor>(d);
        // fillName sets make "A" and model "M". In edit mode it rewrites the existing row, so the
        // count must still be one.
        fillName(Optiques, d, "A");
        Ui::find<DateEdit>(e, "DateEditAchat")->setText(typed);
        return clickOk(d);
    });
    QTest::keyClick(&w, edit ? Qt::Key_F3 : Qt::Key_F2);
    QCOMPARE(stored("SELECT COUNT(*) FROM T_OPTIQUES").toInt(), 1);
    // Compared as Julian day numbers, the form the file stores.
    QCOMPARE(stored("SELECT F_dateachat FROM T_OPTIQUES").toDouble(), DateValue::fromDate(written).julian());
}

void TestCatalogContents::standsKeepThePostalCodeAsANumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("storedCode");
    QTest::addColumn<QString>("shown");
    // The postal code is kept as a number. "01000" loses its leading zero, and empty or
    // non-numeric text becomes 0, which then shows as "0".
    QTest::newRow("leading zero") << "01000" << 1000 << "1000";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("not a number") << "7500A" << 0 << "0";
}

void TestCatalogContents::standsKeepThePostalCodeAsANumber() {
    QFETCH(QString, typed);
    QFETCH(int, storedCode);
    QFETCH(QString, shown);
    open();
    RangesCatalog w(*logbook_);
    show(w);
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<RangeEditor>(d);
        Ui::find<LabeledEdit>(e, "LabeledEditNom")->setText("club de tir");
        Ui::find<LabeledEdit>(e, "LabeledEditAdresse")->setText(" 3 rue du Stand ");
        Ui::find<LabeledEdit>(e, "LabeledEditCodePostal")->setText(typed);
        Ui::find<LabeledEdit>(e, "LabeledEditVille")->setText("Tours");
        Ui::find<LabeledEdit>(e, "LabeledEditPays")->setText("France");
        Ui::find<LabeledEdit>(e, "LabeledEditTelephone")->setText(" 02 47 ");
        return clickOk(d);
    });
    QTest::keyClick(&w, Qt::Key_F2);
    // The postal code is stored in F_departement.
    QCOMPARE(stored("SELECT F_departement FROM T_STANDS").toInt(), storedCode);
    // The name is put in capitals, and the address and phone are trimmed; the address keeps its
    // own case.
    QCOMPARE(stored("SELECT F_name || '|' || F_adresse || '|' || F_telephone FROM T_STANDS").toString(),
             QStringLiteral("CLUB DE TIR|3 rue du Stand|02 47"));
    // The cells hold the name with its phone, then the address, code and city, then the country.
    QCOMPARE(w.model()->cellText(0, 0), QStringLiteral("CLUB DE TIR\r\nTéléphone : 02 47"));
    QCOMPARE(w.model()->cellText(0, 1), QStringLiteral("3 rue du Stand\r\n%1\r\nTours").arg(shown));
    QCOMPARE(w.model()->cellText(0, 2), QStringLiteral("France"));

    // Reopening the entry shows the code as the stored number, not as typed.
    seam_->expectDialog([&](QDialog& d) {
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditCodePostal")->text(), shown);
        }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&w, Qt::Key_F3);
}

void TestCatalogContents::eventItemsKeepTheirKeyAndTheAddedOneIsShown() {
    QStringList expected;
    for (int i = 0; i < 60; ++i) {
        // Two-digit numbering makes text order match insertion order, from "Epreuve 00" to
        // "Epreuve 59".
        const QString name = QStringLiteral("Epreuve %1").arg(i, 2, 10, QLatin1Char('0'));
        addRow(Epreuves, name);
        expected << name;
    }
    open();
    EventsCatalog w(*logbook_);
    QAbstractItemModelTester tester(static_cast<EventsModel*>(w.model()),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(w);
    QCOMPARE(names(w), expected);
    QCOMPARE(w.currentRow(), 0); // nothing selected at opening
    // Grid rows are counted from 1 here and mapped to model rows with modelRow. Each item's key
    // text must equal its row's F_idx in the file.
    for (int row = 1; row <= 60; ++row)
        QCOMPARE(static_cast<EventsModel*>(w.model())->text(
                     static_cast<EventsModel*>(w.model())->row(CatalogModel::modelRow(row))->keyText),
                 QString::number(keyOf(Epreuves, expected.at(row - 1))));
    // The header does not respond to clicks, and the only column is 580 pixels wide.
    QVERIFY(!Ui::find<QTableView>(w, "ListViewEpreuves")->horizontalHeader()->sectionsClickable());
    QCOMPARE(Ui::find<QTableView>(w, "ListViewEpreuves")->horizontalHeader()->sectionSize(0), 580);

    // Enter confirms from the field, whose exit rule still applies.
    seam_->expectDialog([&](QDialog& d) {
        // The dialog must be active so that focus and the key press reach the field.
        [&] { QVERIFY(QTest::qWaitForWindowActive(&d)); }();
        LabeledEdit* field = nameField(Epreuves, d);
        // Stored as "Zoulou 300 m": the field trims the text and capitalises its first letter.
        field->setText("  zoulou 300 m ");
        field->setFocus();
        QTest::keyClick(field->edit(), Qt::Key_Return);
        return d.result();
    });
    QTest::keyClick(&w, Qt::Key_F2);
    QCOMPARE(stored("SELECT F_epreuve FROM T_EPREUVES WHERE F_idx = (SELECT MAX(F_idx) FROM T_EPREUVES)")
                 .toString(),
             QStringLiteral("Zoulou 300 m"));
    // "Zoulou" sorts after every "Epreuve", so the new entry is grid row 61, model index 60. The
    // list has focus and shows that row inside its viewport.
    QCOMPARE(w.currentRow(), 61);
    QVERIFY(Ui::find<QTableView>(w, "ListViewEpreuves")->hasFocus());
    const QRect shown = Ui::find<QTableView>(w, "ListViewEpreuves")
                            ->visualRect(static_cast<EventsModel*>(w.model())->index(60, 0));
    QVERIFY(Ui::find<QTableView>(w, "ListViewEpreuves")->viewport()->rect().contains(shown));

    // An item whose key text is no whole number stands for no event.
    TextArena texts;
    // A key text is read only as a whole number: "12a" gives 0 and "12" gives 12.
    const EventItem bad{texts.add("X"), texts.add("12a")};
    const EventItem good{texts.add("Y"), texts.add("12")};
    QCOMPARE(EventsTraits::key(bad, texts), 0);
    QCOMPARE(EventsTraits::key(good, texts), 12);
}

void TestCatalogContents::cellsAreFilledAndCutAtTheBottom() {
    QTableView view;
    MultiLineDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    // A 120×40 cell at (10,10) in a 140×80 image leaves 30 transparent rows below it and 10
    // columns beside it for catching stray ink.
    option.rect = QRect(10, 10, 120, 40);
    option.font = view.font();

    QImage image(140, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStandardItemModel cells(1, 1);
    // Eight lines need more height than 40 pixels, so the text has to be cut at the bottom.
    cells.setData(cells.index(0, 0), QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    cells.setData(cells.index(0, 0), QColor(Qt::yellow), Qt::BackgroundRole);
    cells.setData(cells.index(0, 0), QColor(Qt::black), Qt::ForegroundRole);
    {
        // The painter lives in its own scope and is destroyed before any pixel is read, which ends
        // the painting.
        QPainter painter(&image);
        delegate.paint(&painter, option, cells.index(0, 0));
    }
    // The whole cell has its background; nothing is drawn below or beside it.
    QCOMPARE(image.pixelColor(option.rect.bottomRight()), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(option.rect.left() + 1, option.rect.top() + 1), QColor(Qt::yellow));
    bool inkBelow = false;
    // Scans every row below the cell across the full image width for any pixel that is not fully
    // transparent.
    for (int y = option.rect.bottom() + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inkBelow = inkBelow || image.pixelColor(x, y).alpha() != 0;
    QVERIFY(!inkBelow);
    // Text starts inside the 4-pixel inset, at the top left.
    bool inkInInset = false;
    bool inkInText = false;
    // Within the cell, the top and left bands Inset pixels wide must stay yellow, and at least one
    // pixel past them must differ, which shows text was drawn.
    for (int y = option.rect.top(); y <= option.rect.bottom(); ++y)
        for (int x = option.rect.left(); x <= option.rect.right(); ++x) {
            const bool ink = image.pixelColor(x, y) != QColor(Qt::yellow);
            if (y < option.rect.top() + MultiLineDelegate::Inset ||
                x < option.rect.left() + MultiLineDelegate::Inset)
                inkInInset = inkInInset || ink;
            else
                inkInText = inkInText || ink;
        }
    QVERIFY(!inkInInset);
    QVERIFY(inkInText);
}

int main(int argc, char** argv) {
    // The application object is created before the tests build any widget.
    CarnetirApplication app(argc, argv);
    TestCatalogContents test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogcontents.moc"
