// The four catalogs: their shared list window and its commands, what each catalog shows and
// stores, the quick-add of the session editor and the windows opened from the main window.

#include "catalogs/AmmunitionCatalog.h"
#include "catalogs/AmmunitionEditor.h"
#include "catalogs/CatalogModel.h"
#include "catalogs/CatalogRecords.h"
#include "catalogs/EventEditor.h"
#include "catalogs/EventsCatalog.h"
#include "catalogs/OpticEditor.h"
#include "catalogs/OpticsCatalog.h"
#include "catalogs/QuickAdd.h"
#include "catalogs/RangeEditor.h"
#include "catalogs/RangesCatalog.h"
#include "data/Formats.h"
#include "data/Logbook.h"
#include "shell/Application.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"
#include "widgets/DateEdit.h"
#include "widgets/MultiLineDelegate.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Kind values index every per-kind table in this file (the column arrays in nameColumn,
// sessionColumn and otherColumns) and pick the branches of each switch, so the order Munitions,
// Optiques, Stands, Epreuves must match all of them. Data rows carry a kind as a plain int and
// cast it back.
enum Kind { Munitions, Optiques, Stands, Epreuves };
// Command values index the actions and popupItems arrays of WindowNames and kButtonNames, so Add,
// Edit, Delete must keep the order those arrays are written in.
enum Command { Add, Edit, Delete };

// The documented object names of each catalog window and of its controls, by kind.
struct WindowNames {
    // Object name of the catalog window itself; namesOf matches a window against this field to
    // choose the whole entry.
    const char* window;
    // Name of the list control; the events catalog's list is also found as a QTableView under its
    // own name.
    const char* list;
    const char* popup;
    const char* actions[3]; // by command
    // Names of the pop-up menu's items, indexed by Command in the same order as actions.
    const char* popupItems[3];
};
// namesOf looks each entry up by window name, not by position, so the order of these entries is
// free. Their field order must follow WindowNames.
const WindowNames kWindowNames[] = {
    {"FormMunitions",
     "GridMunitions",
     "PopupMenuMunitions",
     {"ActionAddMunition", "ActionEditMunition", "ActionDellMunition"},
     {"PopupMenuAddMunition", "PopupMenuEditMunition", "PopupMenuDellMunition"}},
    {"FormOptic",
     "GridOptiques",
     "PopupMenuOptic",
     {"ActionAddOptic", "ActionEditOptic", "ActionDellOptic"},
     {"PopupMenuAddOptic", "PopupMenuEditOptic", "PopupMenuDellOptic"}},
    {"FormStands",
     "GridStands",
     "PopupMenuStands",
     {"ActionAddStand", "ActionEditStand", "ActionDellStand"},
     {"PopupMenuAddStand", "PopupMenuEditStand", "PopupMenuDellStand"}},
    {"FormEpreuves",
     "ListViewEpreuves",
     "PopupMenuEpreuve",
     {"ActionAddEpreuve", "ActionEditEpreuve", "ActionDellEpreuve"},
     {"PopupMenuAddEpreuve", "PopupMenuEditEpreuve", "PopupMenuDellEpreuve"}},
};
// The tool buttons have the same names in every catalog.
const char* const kButtonNames[] = {"SpeedButtonAdd", "SpeedButtonEdit", "SpeedButtonDell"};

// The names of a window, found by its own object name.
const WindowNames& namesOf(const CatalogWindow& w) {
    // A linear search over the four entries. An unknown window name reaches qFatal, which stops
    // the whole test run, so no reference to a missing entry is ever returned.
    for (const WindowNames& names : kWindowNames)
        if (w.objectName() == QLatin1String(names.window))
            return names;
    // qFatal does not return, so the function needs no return after it.
    qFatal("no catalog window named \"%s\"", qPrintable(w.objectName()));
}

// These finders all go through the window's own names, so one test body can drive any of the four
// catalogs by kind alone.
QTableView* listOf(const CatalogWindow& w) {
    return Ui::find<QTableView>(w, namesOf(w).list);
}
QMenu* popupOf(const CatalogWindow& w) {
    return Ui::find<QMenu>(w, namesOf(w).popup);
}
QAction* actionOf(const CatalogWindow& w, Command command) {
    return Ui::find<QAction>(w, namesOf(w).actions[command]);
}
QAction* popupItemOf(const CatalogWindow& w, Command command) {
    return Ui::find<QAction>(w, namesOf(w).popupItems[command]);
}
// Only the command picks the button name, because the tool buttons are named alike in every
// catalog.
QToolButton* buttonOf(const CatalogWindow& w, Command command) {
    return Ui::find<QToolButton>(w, kButtonNames[command]);
}

// The text that the test triggers raise with RAISE(ABORT, …). Reported errors are expected to be a
// catalog prefix such as insertError followed by exactly this text.
const QString kRefused = QStringLiteral("écriture refusée");

// Maps a kind to its catalog descriptor. Epreuves, and any value outside the enum, fall through to
// the events catalog.
const CatalogInfo& infoOf(int kind) {
    switch (kind) {
    case Munitions:
        return Catalogs::ammunition();
    case Optiques:
        return Catalogs::optics();
    case Stands:
        return Catalogs::ranges();
    default:
        return Catalogs::events();
    }
}

// The column a test names its entries by (the first sort key of the list).
QString nameColumn(int kind) {
    // Indexed by Kind with no bounds check, so kind must be 0 to 3; for example Stands (2) gives
    // F_name.
    static const char* const columns[] = {"F_fabriquant", "F_marque", "F_name", "F_epreuve"};
    return QLatin1String(columns[kind]);
}

// The T_SESSIONS column that points at an entry of each kind. The delete tests read it back to see
// whether a reference was cleared to -1 or kept.
QString sessionColumn(int kind) {
    static const char* const columns[] = {"F_idmunition", "F_idoptique", "F_idstand", "F_idepreuve"};
    return QLatin1String(columns[kind]);
}

// Makes an SQL string literal by doubling each single quote and wrapping the result in quotes; for
// example O'REILLY becomes 'O''REILLY'. QString(text) copies first because replace changes the
// string in place.
QString sqlText(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// qobject_cast gives null when the shown dialog is some other class. qFatal then ends the run
// instead of letting a test dereference it.
template <class Editor> Editor& as(QDialog& dialog) {
    auto* editor = qobject_cast<Editor*>(&dialog);
    if (!editor)
        qFatal("the dialog shown is not the expected editor");
    return *editor;
}

// Puts an entry named `name` into the editor of the catalog (every mandatory field filled).
void fillName(int kind, QDialog& d, const QString& name) {
    // Munitions and optics have a second mandatory field, so a fixed "REF" or "M" is put there.
    // Stands and events need only the name.
    switch (kind) {
    case Munitions:
        Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditFabriquant")->setText(name);
        Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditreference")->setText("REF");
        break;
    case Optiques:
        Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditMarque")->setText(name);
        Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditModele")->setText("M");
        break;
    case Stands:
        Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditNom")->setText(name);
        break;
    default:
        Ui::find<LabeledEdit>(as<EventEditor>(d), "LabeledEditEpreuve")->setText(name);
        break;
    }
}

// Returns the same field fillName writes the name into, so tests can read back what the editor
// shows or press keys in it.
LabeledEdit* nameField(int kind, QDialog& d) {
    switch (kind) {
    case Munitions:
        return Ui::find<LabeledEdit>(as<AmmunitionEditor>(d), "LabeledEditFabriquant");
    case Optiques:
        return Ui::find<LabeledEdit>(as<OpticEditor>(d), "LabeledEditMarque");
    case Stands:
        return Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditNom");
    default:
        return Ui::find<LabeledEdit>(as<EventEditor>(d), "LabeledEditEpreuve");
    }
}

// Every column of a catalog but its key and its name, as SQL literals, for comparing rows.
QString otherColumns(int kind) {
    // Events have no column besides key and name, so their entry is the empty literal, which
    // quote() turns into the same constant for every row.
    static const char* const columns[] = {
        "F_reference, F_calibre, F_poidsballe, F_velocite, F_balistique, F_energie, F_balle, F_typeballe, "
        "F_amorce, F_poudre, F_poidspoudre, F_longueurtotale, F_longueuretui, F_prixunitaire, F_fcttrainee",
        "F_modele, F_hauteur, F_zoom, F_dateachat, F_reticule, F_planfocal, F_illumination, F_typereglage, "
        "F_valeurreglage100",
        "F_adresse, F_departement, F_ville, F_pays, F_telephone", "''"};
    // Each column is wrapped in quote() so NULL and text stay distinct in the result. The list is
    // split on exactly ", "; for example "F_modele, F_hauteur" becomes quote(F_modele) || '|' ||
    // quote(F_hauteur).
    QStringList quoted;
    for (const QString& column : QString::fromLatin1(columns[kind]).split(QStringLiteral(", ")))
        quoted << QStringLiteral("quote(%1)").arg(column);
    return quoted.join(QStringLiteral(" || '|' || "));
}

QPushButton* okOf(QDialog& d) {
    return Ui::find<QPushButton>(d, "ButtonOk");
}

// Clicks OK and answers with the editor's own result, as a user closing it would.
int clickOk(QDialog& d) {
    // A real click, so the editor's own OK handling, including its mandatory-field check, runs
    // before the result is read.
    QTest::mouseClick(okOf(d), Qt::LeftButton);
    return d.result();
}

} // namespace

// A Qt Test class. Every private slot is a test run in the order declared, each _data slot feeds
// rows to the test of the same name, and init and cleanup wrap every row with a new logbook file
// and seam.
class TestCatalogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void kinds_data();
    // Tests that only vary by catalog reuse kinds_data, so they run once per kind.
    void emptyListHasNothingToEditOrDelete_data() { kinds_data(); }
    void emptyListHasNothingToEditOrDelete();
    void addedRowBecomesCurrentInItsPlace_data() { kinds_data(); }
    void addedRowBecomesCurrentInItsPlace();
    void editedRowMovesAndStaysCurrent_data() { kinds_data(); }
    void editedRowMovesAndStaysCurrent();
    void blankMandatoryFieldKeepsTheEditorOpen_data();
    void blankMandatoryFieldKeepsTheEditorOpen();
    void deleteClearsTheReferencesOfSessions_data() { kinds_data(); }
    void deleteClearsTheReferencesOfSessions();
    void failedDeleteKeepsEntryAndReferences_data() { kinds_data(); }
    void failedDeleteKeepsEntryAndReferences();
    void failedWritesAreReportedAndReloaded_data();
    void failedWritesAreReportedAndReloaded();
    void failedReadEmptiesTheListAndReachesTheTopLevel();

    void munitionsShowNumbersByTheirPatterns();
    void editingUnchangedRoundsToTheShownPrecision_data();
    void editingUnchangedRoundsToTheShownPrecision();
    void opticsShowAndSaveTheirChoices();
    void opticsPurchaseDate_data();
    void opticsPurchaseDate();
    void standsKeepThePostalCodeAsANumber_data();
    void standsKeepThePostalCodeAsANumber();
    void eventItemsKeepTheirKeyAndTheAddedOneIsShown();
    void cellsAreFilledAndCutAtTheBottom();

    void quickAddStoresWhatTheCatalogAddStores_data() { kinds_data(); }
    void quickAddStoresWhatTheCatalogAddStores();
    void quickAddCancelledOrRefused_data() { kinds_data(); }
    // Qt Test pairs a _data slot with its test by name, not by position. Tests run in declaration
    // order, so hostileNamesAreStoredAsTyped runs before quickAddCancelledOrRefused.
    void hostileNamesAreStoredAsTyped_data() { kinds_data(); }
    void hostileNamesAreStoredAsTyped();
    void quickAddCancelledOrRefused();

    void mainWindowOpensTheCatalogs_data();
    void mainWindowOpensTheCatalogs();
    void deletedAmmunitionLeavesAnEmptyCellInTheSessionsView();

private:
    // Builds the catalog window for a kind on the shared logbook. The caller owns it, so it is
    // destroyed when the test's pointer goes out of scope.
    std::unique_ptr<CatalogWindow> window(int kind);
    void open() { QVERIFY(logbook_->open(path_)); }
    // Waiting for activation makes the later key clicks reach this window rather than whatever had
    // focus.
    void show(CatalogWindow& w) {
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }
    // Inserts straight into the file through Fixtures, outside the program, and returns the new
    // key. Tests call it before open() so the window loads the rows.
    int addRow(int kind, const QString& name);
    // The first line of the first cell of each row.
    QStringList names(const CatalogWindow& w) const;
    // The name is compared as a literal built by sqlText, so names containing quotes still match.
    int keyOf(int kind, const QString& name) const {
        return stored(QStringLiteral("SELECT F_idx FROM %1 WHERE %2 = %3")
                          .arg(infoOf(kind).table, nameColumn(kind), sqlText(name)))
            .toInt();
    }
    int count(int kind) const {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1").arg(infoOf(kind).table)).toInt();
    }
    // Reads through Fixtures on the file path, apart from logbook_, so checks see what reached the
    // database rather than what a window holds.
    QVariant stored(const QString& sql) const { return Fixtures::scalar(path_, sql); }
    // Writes on the program's own connection, outside any window.
    void writeOnConnection(const QString& sql) {
        QVERIFY(logbook_->write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
            q.setSql(sql);
            q.exec();
        }));
    }
    // gridRow counts the title row: the first entry is grid row 1.
    void selectRow(CatalogWindow& w, int gridRow);

    // Created in init and deleted last in cleanup, after the teardown check has run against it.
    ScriptedSeam* seam_ = nullptr;
    // Holds the logbook file for one test row; deleting it removes the file.
    QTemporaryDir* dir_ = nullptr;
    // The program's logbook under test. It stays closed until open() is called, so fixtures can be
    // written to the file first.
    Logbook* logbook_ = nullptr;
    QString path_;
};

void TestCatalogs::initTestCase() {
    // Test mode sends QStandardPaths locations to test directories, away from the user's real
    // ones.
    QStandardPaths::setTestModeEnabled(true);
    // A French locale is why expected numbers use a decimal comma (853,25) and dates read
    // dd/MM/yyyy.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The fixed day 31/05/2025 is the purchase date expected for new optics and for erased or
    // invalid dates.
    Clock::setToday(QDate(2025, 5, 31));
}

void TestCatalogs::init() {
    // Each row starts from a new seam, a new directory and a new logbook file, so no test sees
    // another's rows or triggers.
    seam_ = new ScriptedSeam;
    dir_ = new QTemporaryDir;
    path_ = Fixtures::newLogbook(dir_->path());
    // The template's starting events would stand between the tests' own.
    Fixtures::exec(path_, "DELETE FROM T_EPREUVES");
    logbook_ = new Logbook;
}

// The logbook and directory are deleted inside tearDownThenCheck, so whatever the seam checks
// covers their destruction. The seam is deleted only afterwards.
void TestCatalogs::cleanup() {
    tearDownThenCheck(*seam_, [&] {
        delete logbook_;
        delete dir_;
    });
    delete seam_;
}

// One row per catalog, in Kind order, with the kind stored as an int column.
void TestCatalogs::kinds_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("munitions") << int(Munitions);
    QTest::newRow("optiques") << int(Optiques);
    QTest::newRow("stands") << int(Stands);
    QTest::newRow("epreuves") << int(Epreuves);
}

// Each branch returns the concrete catalog class for the kind, built on the same logbook; unlisted
// values get the events catalog.
std::unique_ptr<CatalogWindow> TestCatalogs::window(int kind) {
    switch (kind) {
    case Munitions:
        return std::make_unique<AmmunitionCatalog>(*logbook_);
    case Optiques:
        return std::make_unique<OpticsCatalog>(*logbook_);
    case Stands:
        return std::make_unique<RangesCatalog>(*logbook_);
    default:
        return std::make_unique<EventsCatalog>(*logbook_);
    }
}

// Each table's mandatory fields are filled besides the name. Stands get a telephone, so their
// first cell has a second line; deleteClearsTheReferencesOfSessions checks that for every kind but
// events.
int TestCatalogs::addRow(int kind, const QString& name) {
    switch (kind) {
    case Munitions:
        return Fixtures::insert(path_, "T_MUNITIONS",
                                {{"F_fabriquant", sqlText(name)}, {"F_reference", "'REF'"}});
    case Optiques:
        return Fixtures::insert(path_, "T_OPTIQUES", {{"F_marque", sqlText(name)}, {"F_modele", "'M'"}});
    case Stands:
        return Fixtures::insert(path_, "T_STANDS", {{"F_name", sqlText(name)}, {"F_telephone", "'01 02'"}});
    default:
        return Fixtures::insert(path_, "T_EPREUVES", {{"F_epreuve", sqlText(name)}});
    }
}

// Cells join their lines with "\r\n", so section(…, 0, 0) keeps only the first line, which for
// every catalog starts with the name.
QStringList TestCatalogs::names(const CatalogWindow& w) const {
    QStringList result;
    // Iterates model rows from 0. These run one below grid rows, which is why selectRow converts
    // through CatalogModel::modelRow.
    for (int row = 0; row < w.model()->rowCount(); ++row)
        result << w.model()->cellText(row, 0).section(QStringLiteral("\r\n"), 0, 0);
    return result;
}

// A real click in the viewport at the cell's centre, so the selection goes through the view the
// way a user's would.
void TestCatalogs::selectRow(CatalogWindow& w, int gridRow) {
    const QModelIndex index = w.model()->index(CatalogModel::modelRow(gridRow), 0);
    QTest::mouseClick(listOf(w)->viewport(), Qt::LeftButton, {}, listOf(w)->visualRect(index).center());
}

// ---- The shared design, on every catalog ------------------------------------------------------

void TestCatalogs::emptyListHasNothingToEditOrDelete() {
    QFETCH(int, kind);
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    // The tester watches the model for the whole test and fails it through QtTest on any
    // inconsistent signal or index.
    QAbstractItemModelTester tester(w->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(*w);
    // An empty catalog still has one grid row, the title row, and that row is current.
    QCOMPARE(w->model()->gridRowCount(), 1);
    QCOMPARE(w->currentRow(), 0);

    const CatalogInfo& info = infoOf(kind);
    // F3, F4 and the Edit button, pressed with nothing selected, must each give its plain message,
    // in this order: edit, delete, edit.
    seam_->expectPlain(info.noSelectionEdit)
        .expectPlain(info.noSelectionDelete)
        .expectPlain(info.noSelectionEdit);
    QTest::keyClick(w.get(), Qt::Key_F3);
    QTest::keyClick(w.get(), Qt::Key_F4);
    QTest::mouseClick(buttonOf(*w, Edit), Qt::LeftButton);
    QVERIFY(seam_->done());

    // Emitting aboutToShow runs the window's menu update without opening the menu, which would
    // block the test.
    Q_EMIT popupOf(*w)->aboutToShow();
    QVERIFY(popupItemOf(*w, Add)->isEnabled());
    QVERIFY(!popupItemOf(*w, Edit)->isEnabled());
    QVERIFY(!popupItemOf(*w, Delete)->isEnabled());
    // The pop-up's disabled items leave the keys and buttons working.
    QVERIFY(actionOf(*w, Edit)->isEnabled() && actionOf(*w, Delete)->isEnabled());

    // Escape closes the window and leaves ResultClose as its result.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), CatalogWindow::ResultClose);
}

// ALPHA and CHARLIE are stored before the window opens, so BRAVO must land between them.
void TestCatalogs::addedRowBecomesCurrentInItsPlace() {
    QFETCH(int, kind);
    addRow(kind, "ALPHA");
    addRow(kind, "CHARLIE");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);

    const CatalogInfo& info = infoOf(kind);
    seam_->expectDialog([&](QDialog& d) {
        // QCOMPARE returns from the enclosing function on failure, and a plain return cannot
        // compile in a lambda returning int. The checks therefore sit in an immediately called
        // void lambda.
        [&] {
            QCOMPARE(d.windowTitle(), info.addCaption);
            QCOMPARE(nameField(kind, d)->text(), QString());
        }();
        // Leading and trailing spaces: the name is later found and shown as "BRAVO", so the stored
        // value is trimmed.
        fillName(kind, d, "  BRAVO ");
        return clickOk(d);
    });
    QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    QCOMPARE(names(*w), QStringList({"ALPHA", "BRAVO", "CHARLIE"}));
    // BRAVO is model row 1, so grid row 2.
    QCOMPARE(w->currentRow(), 2);
    QCOMPARE(w->selectedKey(), keyOf(kind, "BRAVO"));
    // Focus is checked only for the item list, the events catalog.
    if (w->isItemList())
        QVERIFY(listOf(*w)->hasFocus());

    // Cancelling writes nothing and leaves the current row.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "DELTA");
        return int(QDialog::Rejected);
    });
    // The Add button, clicked directly, opens the same editor as F2.
    buttonOf(*w, Add)->click();
    // Still 3 rows: the cancelled DELTA was never written.
    QCOMPARE(count(kind), 3);
    QCOMPARE(w->currentRow(), 2);
}

void TestCatalogs::editedRowMovesAndStaysCurrent() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    addRow(kind, "BRAVO");
    addRow(kind, "CHARLIE");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    // Grid row 1 is ALPHA, the first name in sort order.
    selectRow(*w, 1);
    QCOMPARE(w->selectedKey(), alpha);

    const CatalogInfo& info = infoOf(kind);
    seam_->expectDialog([&](QDialog& d) {
        [&] {
            QCOMPARE(d.windowTitle(), info.editCaption);
            QCOMPARE(nameField(kind, d)->text(), QStringLiteral("ALPHA"));
        }();
        fillName(kind, d, "DELTA");
        // Enter in the name field confirms the dialog without touching OK.
        QTest::keyClick(nameField(kind, d)->edit(), Qt::Key_Return); // Enter confirms
        return d.result();
    });
    // Model index (0, 0) is ALPHA's cell; double-clicking it opens the editor on that row.
    const QModelIndex first = w->model()->index(0, 0);
    QTest::mouseDClick(listOf(*w)->viewport(), Qt::LeftButton, {}, listOf(*w)->visualRect(first).center());
    QVERIFY(seam_->done());

    // DELTA now sorts last, grid row 3, under the same key: the edit changed the row in place and
    // the count stays 3.
    QCOMPARE(names(*w), QStringList({"BRAVO", "CHARLIE", "DELTA"}));
    QCOMPARE(w->currentRow(), 3);
    QCOMPARE(w->selectedKey(), alpha);
    QCOMPARE(count(kind), 3);

    // Cancelling the editor changes nothing and keeps the current row.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "ECHO");
        return int(QDialog::Rejected);
    });
    // The menu update must enable Edit once a row is current, before its item is triggered.
    Q_EMIT popupOf(*w)->aboutToShow();
    QVERIFY(popupItemOf(*w, Edit)->isEnabled());
    popupItemOf(*w, Edit)->trigger();
    QCOMPARE(names(*w), QStringList({"BRAVO", "CHARLIE", "DELTA"}));
    QCOMPARE(w->currentRow(), 3);
}

void TestCatalogs::blankMandatoryFieldKeepsTheEditorOpen_data() {
    QTest::addColumn<int>("kind");
    // "maker" blanks the name field and "reference" the second mandatory field. Stands and events
    // have only the first.
    QTest::addColumn<QString>("blank"); // which mandatory field is left blank
    // Edit rows start from a stored ALPHA and are used only with grid catalogs, where F3 reaches
    // that row without a selection step.
    QTest::addColumn<bool>("edit");
    QTest::newRow("munitions, maker") << int(Munitions) << "maker" << false;
    QTest::newRow("munitions, reference") << int(Munitions) << "reference" << false;
    QTest::newRow("munitions, reference, edit") << int(Munitions) << "reference" << true;
    QTest::newRow("optiques, make") << int(Optiques) << "maker" << false;
    QTest::newRow("optiques, model") << int(Optiques) << "reference" << false;
    QTest::newRow("stands") << int(Stands) << "maker" << false;
    QTest::newRow("stands, edit") << int(Stands) << "maker" << true;
    QTest::newRow("epreuves") << int(Epreuves) << "maker" << false;
}

void TestCatalogs::blankMandatoryFieldKeepsTheEditorOpen() {
    QFETCH(int, kind);
    QFETCH(QString, blank);
    QFETCH(bool, edit);
    if (edit)
        addRow(kind, "ALPHA");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);

    // Blanks only, and another field typed that must survive the refusal.
    const auto blankOut = [&](QDialog& d) {
        LabeledEdit* field = nullptr;
        LabeledEdit* other = nullptr;
        switch (kind) {
        case Munitions: {
            auto& e = as<AmmunitionEditor>(d);
            field = blank == "maker" ? Ui::find<LabeledEdit>(e, "LabeledEditFabriquant")
                                     : Ui::find<LabeledEdit>(e, "LabeledEditreference");
            other = Ui::find<LabeledEdit>(e, "LabeledEditCalibre");
            break;
        }
        case Optiques: {
            auto& e = as<OpticEditor>(d);
            field = blank == "maker" ? Ui::find<LabeledEdit>(e, "LabeledEditMarque")
                                     : Ui::find<LabeledEdit>(e, "LabeledEditModele");
            other = Ui::find<LabeledEdit>(e, "LabeledEditZoom");
            break;
        }
        case Stands:
            field = Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditNom");
            other = Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditVille");
            break;
        default:
            field = Ui::find<LabeledEdit>(as<EventEditor>(d), "LabeledEditEpreuve");
            break;
        }
        // Three spaces count as blank after trimming, yet the field must still show them exactly
        // once the refusal keeps the editor open.
        field->setText("   ");
        if (other)
            other->setText("Gardé");
        return std::make_pair(field, other);
    };

    const CatalogInfo& info = infoOf(kind);
    const int before = count(kind);
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "BRAVO");
        const auto [field, other] = blankOut(d);
        // The mandatory message comes while the editor is still open, on the OK click, so it is
        // scripted from inside the dialog callback.
        seam_->expectPlain(info.mandatory);
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        [&] {
            QVERIFY(d.isVisible());
            QCOMPARE(field->text(), QStringLiteral("   "));
            if (other)
                QCOMPARE(other->text(), QStringLiteral("Gardé"));
            QCOMPARE(count(kind), before);
        }();
        // "BRAVO" restores the name; "REF2" fills the second field, while the name fillName set
        // earlier is left in place.
        field->setText(blank == "maker" ? "BRAVO" : "REF2");
        return clickOk(d);
    });
    if (edit)
        QTest::keyClick(w.get(), Qt::Key_F3);
    else
        QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    // One row either way: the add went into an empty table, and the edit replaced ALPHA.
    QCOMPARE(count(kind), 1);
    QCOMPARE(names(*w), QStringList({"BRAVO"}));
    // Only stands store the city, so only there is the field typed before the refusal checked in
    // the file.
    if (kind == Stands)
        QCOMPARE(stored("SELECT F_ville FROM T_STANDS").toString(), QStringLiteral("Gardé"));
}

void TestCatalogs::deleteClearsTheReferencesOfSessions() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    const int bravo = addRow(kind, "BRAVO");
    const int arme = Fixtures::addArme(path_, {});
    Fixtures::Session s{arme, QDate(2025, 5, 1)};
    // Copies the base session and sets just the reference column of the tested kind to the key,
    // then stores it.
    const auto refer = [&](int key) {
        Fixtures::Session session = s;
        (kind == Munitions  ? session.munition
         : kind == Optiques ? session.optique
         : kind == Stands   ? session.stand
                            : session.epreuve) = key;
        return Fixtures::addSession(path_, session);
    };
    // Two sessions refer to ALPHA and one to BRAVO, so the delete must clear exactly two
    // references.
    const int toAlpha1 = refer(alpha);
    const int toAlpha2 = refer(alpha);
    const int toBravo = refer(bravo);
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    selectRow(*w, 1);

    const CatalogInfo& info = infoOf(kind);
    // The confirmation quotes the whole first cell of the selected row, every line of it, between
    // the catalog's prefix and suffix.
    const QString rowText = w->model()->cellText(0, 0);
    const QString question = info.confirmDeleteBefore + rowText + info.confirmDeleteAfter;
    if (kind != Epreuves)
        QVERIFY(rowText.contains(QStringLiteral("\r\n"))); // the whole first cell, every line

    // Refusing deletes nothing.
    seam_->expectConfirm(question, false);
    // Refusing with F4 must leave both entries, 2 rows.
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(count(kind), 2);

    seam_->expectConfirm(question, true);
    buttonOf(*w, Delete)->click();
    QVERIFY(seam_->done());

    QCOMPARE(count(kind), 1);
    QCOMPARE(names(*w), QStringList({"BRAVO"}));
    const QString reference =
        QStringLiteral("SELECT %1 FROM T_SESSIONS WHERE F_idx = %2").arg(sessionColumn(kind));
    // -1 marks a session with no entry. The BRAVO session keeps its key.
    QCOMPARE(stored(reference.arg(toAlpha1)).toInt(), -1);
    QCOMPARE(stored(reference.arg(toAlpha2)).toInt(), -1);
    QCOMPARE(stored(reference.arg(toBravo)).toInt(), bravo);
    // After a delete no command chose a row: a grid shows its first one, the item list none.
    QCOMPARE(w->currentRow(), w->isItemList() ? 0 : 1);
}

void TestCatalogs::failedDeleteKeepsEntryAndReferences() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    const int arme = Fixtures::addArme(path_, {});
    Fixtures::Session s{arme, QDate(2025, 5, 1)};
    // Setting all four reference columns means the session refers to ALPHA whichever catalog is
    // under test.
    s.munition = s.optique = s.stand = s.epreuve = alpha;
    const int session = Fixtures::addSession(path_, s);
    // The trigger aborts every update of T_SESSIONS, so clearing the references fails during the
    // delete.
    Fixtures::exec(path_, "CREATE TRIGGER refus BEFORE UPDATE ON T_SESSIONS "
                          "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    selectRow(*w, 1);

    // The error is the catalog's deleteError followed by the trigger's text.
    seam_->expectConfirm(QString(), true).expectPlain(infoOf(kind).deleteError + kRefused);
    QTest::keyClick(w.get(), Qt::Key_F4);
    QVERIFY(seam_->done());

    // Both statements were rolled back together.
    QCOMPARE(count(kind), 1);
    // The session still points at ALPHA, and ALPHA is still listed.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM T_SESSIONS WHERE F_idx = %2")
                        .arg(sessionColumn(kind))
                        .arg(session))
                 .toInt(),
             alpha);
    QCOMPARE(names(*w), QStringList({"ALPHA"}));
}

void TestCatalogs::failedWritesAreReportedAndReloaded_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("insert");
    // Two rows per catalog: a failed add and a failed change.
    for (int kind : {Munitions, Optiques, Stands, Epreuves}) {
        const char* name = kind == Munitions  ? "munitions"
                           : kind == Optiques ? "optiques"
                           : kind == Stands   ? "stands"
                                              : "epreuves";
        QTest::newRow(qPrintable(QStringLiteral("%1, add").arg(name))) << kind << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, change").arg(name))) << kind << false;
    }
}

void TestCatalogs::failedWritesAreReportedAndReloaded() {
    QFETCH(int, kind);
    QFETCH(bool, insert);
    addRow(kind, "ALPHA");
    const int charlie = addRow(kind, "CHARLIE");
    const QString table = infoOf(kind).table;
    // The trigger fires only when the name column becomes 'REFUS', so the test's other writes go
    // through.
    Fixtures::exec(path_, QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON %2 WHEN NEW.%3 = 'REFUS' "
                                         "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END")
                              .arg(insert ? "INSERT" : "UPDATE", table, nameColumn(kind)));
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    // A row the window does not show yet; it is the last insert of the connection.
    writeOnConnection(QStringLiteral("INSERT INTO %1 (%2) VALUES ('ECHO')").arg(table, nameColumn(kind)));
    // Grid row 2 is CHARLIE; ECHO is not shown yet, so the list holds only ALPHA and CHARLIE.
    selectRow(*w, 2);

    const CatalogInfo& info = infoOf(kind);
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "REFUS");
        return clickOk(d);
    });
    seam_->expectPlain((insert ? info.insertError : info.updateError) + kRefused);
    // F2 tries an add, F3 a change of CHARLIE; either is refused by the trigger.
    QTest::keyClick(w.get(), insert ? Qt::Key_F2 : Qt::Key_F3);
    QVERIFY(seam_->done());

    // After the failure the list is read again, which brings in ECHO, and the refused REFUS was
    // never stored.
    QCOMPARE(names(*w), QStringList({"ALPHA", "CHARLIE", "ECHO"}));
    QCOMPARE(count(kind), 3);
    // After a failed add, the row of the connection's last insert is made current; after a
    // failed change, the row that was being changed.
    QCOMPARE(w->selectedKey(), insert ? keyOf(kind, "ECHO") : charlie);
}

void TestCatalogs::failedReadEmptiesTheListAndReachesTheTopLevel() {
    addRow(Stands, "ALPHA");
    open();
    RangesCatalog w(*logbook_);
    show(w);
    QCOMPARE(w.model()->gridRowCount(), 2);
    // Dropping the table on the program's own connection makes both the add and the reload that
    // follows fail.
    writeOnConnection("DROP TABLE T_STANDS");

    const QString missing = QStringLiteral("no such table: T_STANDS");
    seam_->expectDialog([&](QDialog& d) {
        fillName(Stands, d, "BRAVO");
        return clickOk(d);
    });
    // The failed insert gives its plain message; the reload's failure is then expected as an
    // error, with the table's missing-name text.
    seam_->expectPlain(Catalogs::ranges().insertError + missing).expectError(missing);
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(seam_->done());
    // The list is left empty, with just its title row, and the grid is still repainting.
    QCOMPARE(w.model()->gridRowCount(), 1);
    QVERIFY(Ui::find<QTableView>(w, "GridStands")->updatesEnabled());
}

// ---- What each catalog shows -----------------------------------------------------------------

void TestCatalogs::munitionsShowNumbersByTheirPatterns() {
    // Values chosen for the display rules: empty calibre, zero and negative numbers, 853.25 with
    // two decimals, 0.5 shown as 0,500, 2.456 shown as 2,46 and 0.4 shown as 0,40.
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
    open();
    AmmunitionCatalog w(*logbook_);
    QAbstractItemModelTester tester(w.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(w);

    // Rows are 67 pixels high and the title bar 30.
    QCOMPARE(Ui::find<QTableView>(w, "GridMunitions")->verticalHeader()->sectionSize(0), 67);
    QCOMPARE(Ui::find<QTableView>(w, "GridMunitions")->horizontalHeader()->height(), 30);
    // The columns fill the grid, and one the user resizes keeps within its limits.
    QHeaderView* titles = Ui::find<QTableView>(w, "GridMunitions")->horizontalHeader();
    QCOMPARE(titles->sectionSize(0), 250);
    QCOMPARE(titles->sectionSize(1), 190);
    QCOMPARE(titles->sectionSize(2), 230);
    QCOMPARE(titles->length(), Ui::find<QTableView>(w, "GridMunitions")->viewport()->width());
    // Growing column 0 or 1 is refused, and column 2 does not shrink below 200. Column 1 may still
    // shrink to 120.
    titles->resizeSection(0, 400);
    titles->resizeSection(1, 300);
    titles->resizeSection(2, 100);
    QCOMPARE(titles->sectionSize(0), 250);
    QCOMPARE(titles->sectionSize(1), 190);
    QCOMPARE(titles->sectionSize(2), 200);
    titles->resizeSection(1, 120);
    QCOMPARE(titles->sectionSize(1), 120);
    QCOMPARE(w.model()->cellText(0, 0),
             QStringLiteral("Lapua\r\nScenar\r\nCalibre : \r\nPoids de la balle : 150"));
    QCOMPARE(w.model()->cellText(0, 1),
             QStringLiteral("Vitesse : 853,25\r\nBalistique : 0,500\r\nFct. trainée : G7\r\nEnergie : 0"));
    QCOMPARE(w.model()->cellText(0, 2),
             QStringLiteral("Balle : HPBT\r\nType de balle : Match\r\nAmorce : CCI\r\nPoudre : N140"));
    // Zero powder weight and a negative total length show nothing after their labels, while zero
    // energy shows "0".
    QCOMPARE(w.model()->cellText(0, 3), QStringLiteral("Poids poudre : \r\nLongueur HT : \r\nLongueur étui : "
                                                       "2,46\r\nPris unitaire : 0,40"));

    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<AmmunitionEditor>(d);
        [&] {
            // The editor shows the maker and reference in capitals although "Lapua" and "Scenar"
            // were stored.
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFabriquant")->text(),
                     QStringLiteral("LAPUA")); // upper-case field
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditreference")->text(), QStringLiteral("SCENAR"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPoidsBalle")->text(), QStringLiteral("150"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditVelocite")->text(), QStringLiteral("853,25"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditBalistique")->text(), QStringLiteral("0,500"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditEnergie")->text(), QStringLiteral("0"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPrixUnit")->text(), QStringLiteral("0,40"));
            // The zero and negative values shown empty in the grid are also empty in the editor.
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditPoidsPoudre")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditLongueurTotale")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->text(), QStringLiteral("G7"));
        }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&w, Qt::Key_F3);

    // A new entry starts empty but for the drag function.
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<AmmunitionEditor>(d);
        [&] {
            // G1 is the only preset value of a new entry.
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->text(), QStringLiteral("G1"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditEnergie")->text(), QString());
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditFabriquant")->text(), QString());
        }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&w, Qt::Key_F2);
}

void TestCatalogs::editingUnchangedRoundsToTheShownPrecision_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("storedBack");
    // Expected: the coefficient keeps 3 decimals, weight and price keep 2, zero stays zero and a
    // negative length is stored as zero.
    QTest::newRow("coefficient") << "F_balistique"
                                 << "0.4567" << 0.457;
    QTest::newRow("bullet weight") << "F_poidsballe"
                                   << "12.3456" << 12.35;
    QTest::newRow("price") << "F_prixunitaire"
                           << "1.005" << 1.01;
    QTest::newRow("zero stays zero") << "F_velocite"
                                     << "0" << 0.0;
    QTest::newRow("a negative length becomes zero") << "F_longueuretui"
                                                    << "-3" << 0.0;
    QTest::newRow("energy") << "F_energie"
                            << "0" << 0.0;
}

void TestCatalogs::editingUnchangedRoundsToTheShownPrecision() {
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(double, storedBack);
    Fixtures::insert(path_, "T_MUNITIONS",
                     {{"F_fabriquant", "'SAKO'"}, {"F_reference", "'X'"}, {column, value}});
    open();
    AmmunitionCatalog w(*logbook_);
    show(w);
    // clickOk is the whole script: the editor is confirmed without any change.
    seam_->expectDialog(clickOk);
    QTest::keyClick(&w, Qt::Key_F3);
    // QCOMPARE compares doubles fuzzily, so 0.457 matches the stored value rounded from 0.4567.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM T_MUNITIONS").arg(column)).toDouble(), storedBack);
}

void TestCatalogs::opticsShowAndSaveTheirChoices() {
    const auto add = [&](const char* marque, int hauteur, int illumination, const char* reglage,
                         const char* clic) {
        // The purchase date is stored as a Julian number with one decimal, as DateValue gives it.
        return Fixtures::insert(
            path_, "T_OPTIQUES",
            {{"F_marque", sqlText(marque)},
             {"F_modele", "'mk5'"},
             {"F_hauteur", QString::number(hauteur)},
             {"F_dateachat", QString::number(DateValue::fromDate(QDate(2023, 4, 2)).julian(), 'f', 1)},
             {"F_illumination", QString::number(illumination)},
             {"F_typereglage", sqlText(reglage)},
             {"F_valeurreglage100", sqlText(clic)}});
    };
    // AIM has small-letter "mrad" and flag 1, BURRIS "MRAD" and height 7, CARL an empty setting
    // and flag 2; all three have the same date.
    const int a = add("AIM", 0, 1, "mrad", " 0,1 ");
    const int b = add("BURRIS", 7, 0, "MRAD", "1/4");
    const int c = add("CARL", 0, 2, "", "");
    open();
    OpticsCatalog w(*logbook_);
    show(w);
    QCOMPARE(Ui::find<QTableView>(w, "GridOptiques")->verticalHeader()->sectionSize(0), 55);
    QCOMPARE(w.model()->cellText(0, 0), QStringLiteral("AIM\r\nmk5\r\nDate d'achat : 02/04/2023"));
    // Height 0 shows empty; flag 1 shows Oui, while flags 0 and 2 both show Non.
    QCOMPARE(w.model()->cellText(0, 1), QStringLiteral("Zoom : \r\nhauteur : \r\nIllumination : Oui"));
    QCOMPARE(w.model()->cellText(1, 1), QStringLiteral("Zoom : \r\nhauteur : 7\r\nIllumination : Non"));
    QCOMPARE(w.model()->cellText(2, 1), QStringLiteral("Zoom : \r\nhauteur : \r\nIllumination : Non"));
    QCOMPARE(w.model()->cellText(0, 3), QStringLiteral("Type de réglage : mrad\r\nValeur de clic :  0,1 "));

    struct Expected {
        int key;
        QString hauteur;
        QString illumination;
        QString reglage;
    };
    // The editor shows height 0 as "0", flag 2 as Oui, and small "mrad" or nothing as MOA; each
    // optic is then confirmed unchanged.
    for (const Expected& x :
         {Expected{a, "0", "Oui", "MOA"}, Expected{b, "7", "Non", "MRAD"}, Expected{c, "0", "Oui", "MOA"}}) {
        // findGridRow maps a key to its grid row, so each optic is selected whatever its position.
        selectRow(w, w.model()->findGridRow(x.key));
        seam_->expectDialog([&](QDialog& d) {
            auto& e = as<OpticEditor>(d);
            [&] {
                QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditModele")->text(), QStringLiteral("MK5"));
                QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->text(), x.hauteur);
                QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxIllumination")->currentText(), x.illumination);
                QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxSystMesure")->currentText(), x.reglage);
                QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("02/04/2023"));
            }();
            return clickOk(d);
        });
        QTest::keyClick(&w, Qt::Key_F3);
        QVERIFY(seam_->done());
    }
    // Confirmed unchanged: small letters "mrad" and nothing both went back as MOA, make and model
    // in capitals, a flag of 2 as 1, and the click value exactly as it was.
    const QString row =
        QStringLiteral("SELECT F_modele || '|' || F_typereglage || '|' || F_illumination || '|' || "
                       "F_valeurreglage100 FROM T_OPTIQUES WHERE F_idx = %1");
    QCOMPARE(stored(row.arg(a)).toString(), QStringLiteral("MK5|MOA|1| 0,1 "));
    QCOMPARE(stored(row.arg(b)).toString(), QStringLiteral("MK5|MRAD|0|1/4"));
    QCOMPARE(stored(row.arg(c)).toString(), QStringLiteral("MK5|MOA|1|"));
    QCOMPARE(stored(QStringLiteral("SELECT F_hauteur FROM T_OPTIQUES WHERE F_idx = %1").arg(a)).toInt(), 0);

    // A new optic: today's date, "Non" and "MRAD"; text fields trimmed but the click value.
    seam_->expectDialog([&](QDialog& d) {
        auto& e = as<OpticEditor>(d);
        [&] {
            QCOMPARE(Ui::find<DateEdit>(e, "DateEditAchat")->text(), QStringLiteral("31/05/2025"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxIllumination")->currentText(), QStringLiteral("Non"));
            QCOMPARE(Ui::find<QComboBox>(e, "ComboBoxSystMesure")->currentText(), QStringLiteral("MRAD"));
            QCOMPARE(Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->text(), QString());
        }();
        Ui::find<LabeledEdit>(e, "LabeledEditMarque")->setText("  zeiss ");
        Ui::find<LabeledEdit>(e, "LabeledEditModele")->setText("v8");
        Ui::find<LabeledEdit>(e, "LabeledEditZoom")->setText(" 1-8 ");
        Ui::find<LabeledEdit>(e, "LabeledEditclicvalue")->setText(" 1 ");
        // Index 1 is Oui, stored as 1.
        Ui::find<QComboBox>(e, "ComboBoxIllumination")->setCurrentIndex(1);
        return clickOk(d);
    });
    QTest::keyClick(&w, Qt::Key_F2);
    // Make and model come back in capitals and the zoom trimmed, while the click value keeps its
    // spaces; an empty height is stored as 0.
    QCOMPARE(
        stored("SELECT F_marque || '|' || F_modele || '|' || F_zoom || '|' || F_valeurreglage100 || '|' || "
               "F_illumination || '|' || F_typereglage || '|' || F_hauteur FROM T_OPTIQUES WHERE F_marque "
               "LIKE 'ZEISS%'")
            .toString(),
        QStringLiteral("ZEISS|V8|1-8| 1 |1|MRAD|0"));
}

void TestCatalogs::opticsPurchaseDate_data() {
    QTest::addColumn<bool>("edit");
    // An invalid QDate stands for a NULL purchase date.
    QTest::addColumn<QDate>("storedDate"); // invalid: NULL
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("written");
    const QDate today(2025, 5, 31);
    const QDate old(2020, 1, 10);
    // Adding with an erased or unreadable date stores today; editing keeps the stored date unless
    // a valid one is typed, and a missing stored date falls back to today.
    QTest::newRow("add, erased") << false << QDate() << "" << today;
    QTest::newRow("add, not a date") << false << QDate() << "pas une date" << today;
    QTest::newRow("add, typed") << false << QDate() << "15/03/2021" << QDate(2021, 3, 15);
    QTest::newRow("edit, erased") << true << old << "" << old;
    QTest::newRow("edit, impossible date") << true << old << "32/13/2020" << old;
    QTest::newRow("edit, typed") << true << old << "15/03/2021" << QDate(2021, 3, 15);
    QTest::newRow("edit, kept") << true << old << "10/01/2020" << old;
    QTest::newRow("edit without a stored date, erased") << true << QDate() << "" << today;
}

void TestCatalogs::opticsPurchaseDate() {
    QFETCH(bool, edit);
    QFETCH(QDate, storedDate);
    QFETCH(QString, typed);
    QFETCH(QDate, written);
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
        fillName(Optiques, d, "A");
        Ui::find<DateEdit>(e, "DateEditAchat")->setText(typed);
        return clickOk(d);
    });
    QTest::keyClick(&w, edit ? Qt::Key_F3 : Qt::Key_F2);
    QCOMPARE(stored("SELECT COUNT(*) FROM T_OPTIQUES").toInt(), 1);
    // Exactly one optic, with the expected date compared as a Julian number.
    QCOMPARE(stored("SELECT F_dateachat FROM T_OPTIQUES").toDouble(), DateValue::fromDate(written).julian());
}

void TestCatalogs::standsKeepThePostalCodeAsANumber_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("storedCode");
    QTest::addColumn<QString>("shown");
    // The postal code is stored as a number: the leading zero is lost, and empty or non-numeric
    // text becomes 0, shown as "0".
    QTest::newRow("leading zero") << "01000" << 1000 << "1000";
    QTest::newRow("empty") << "" << 0 << "0";
    QTest::newRow("not a number") << "7500A" << 0 << "0";
}

void TestCatalogs::standsKeepThePostalCodeAsANumber() {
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
    QCOMPARE(stored("SELECT F_departement FROM T_STANDS").toInt(), storedCode);
    // The name is stored in capitals, and the address and telephone are trimmed.
    QCOMPARE(stored("SELECT F_name || '|' || F_adresse || '|' || F_telephone FROM T_STANDS").toString(),
             QStringLiteral("CLUB DE TIR|3 rue du Stand|02 47"));
    QCOMPARE(w.model()->cellText(0, 0), QStringLiteral("CLUB DE TIR\r\nTéléphone : 02 47"));
    // The second cell is address, code and city, one per line.
    QCOMPARE(w.model()->cellText(0, 1), QStringLiteral("3 rue du Stand\r\n%1\r\nTours").arg(shown));
    QCOMPARE(w.model()->cellText(0, 2), QStringLiteral("France"));

    seam_->expectDialog([&](QDialog& d) {
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(as<RangeEditor>(d), "LabeledEditCodePostal")->text(), shown);
        }();
        return int(QDialog::Rejected);
    });
    QTest::keyClick(&w, Qt::Key_F3);
}

void TestCatalogs::eventItemsKeepTheirKeyAndTheAddedOneIsShown() {
    QStringList expected;
    // Zero-padded names sort the same as they were inserted, so the list must match expected in
    // order.
    for (int i = 0; i < 60; ++i) {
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
    // The item list opens with nothing selected, current row 0.
    QCOMPARE(w.currentRow(), 0); // nothing selected at opening
    // Grid rows 1 to 60 hold the events; each item's key text is its key written as a whole
    // number.
    for (int row = 1; row <= 60; ++row)
        QCOMPARE(static_cast<EventsModel*>(w.model())->text(
                     static_cast<EventsModel*>(w.model())->row(CatalogModel::modelRow(row))->keyText),
                 QString::number(keyOf(Epreuves, expected.at(row - 1))));
    // The title cannot be clicked, so the list never re-sorts, and the single column is 580 wide.
    QVERIFY(!Ui::find<QTableView>(w, "ListViewEpreuves")->horizontalHeader()->sectionsClickable());
    QCOMPARE(Ui::find<QTableView>(w, "ListViewEpreuves")->horizontalHeader()->sectionSize(0), 580);

    // Enter confirms from the field, whose exit rule still applies.
    seam_->expectDialog([&](QDialog& d) {
        // Waiting for activation lets setFocus and the Return key reach the field.
        [&] { QVERIFY(QTest::qWaitForWindowActive(&d)); }();
        LabeledEdit* field = nameField(Epreuves, d);
        field->setText("  zoulou 300 m ");
        field->setFocus();
        QTest::keyClick(field->edit(), Qt::Key_Return);
        return d.result();
    });
    QTest::keyClick(&w, Qt::Key_F2);
    // "  zoulou 300 m " was trimmed and its first letter put in capitals, even though Enter
    // confirmed without leaving the field.
    QCOMPARE(stored("SELECT F_epreuve FROM T_EPREUVES WHERE F_idx = (SELECT MAX(F_idx) FROM T_EPREUVES)")
                 .toString(),
             QStringLiteral("Zoulou 300 m"));
    // Grid row 61 is the new last item, since Zoulou sorts after every Epreuve name.
    QCOMPARE(w.currentRow(), 61);
    QVERIFY(Ui::find<QTableView>(w, "ListViewEpreuves")->hasFocus());
    // Model row 60 is the added item; its rectangle must lie inside the viewport, so the list
    // scrolled to it.
    const QRect shown = Ui::find<QTableView>(w, "ListViewEpreuves")
                            ->visualRect(static_cast<EventsModel*>(w.model())->index(60, 0));
    QVERIFY(Ui::find<QTableView>(w, "ListViewEpreuves")->viewport()->rect().contains(shown));

    // An item whose key text is no whole number stands for no event.
    TextArena texts;
    // An item pairs a name text with a key text held in the arena; "12a" gives key 0 and "12"
    // gives 12.
    const EventItem bad{texts.add("X"), texts.add("12a")};
    const EventItem good{texts.add("Y"), texts.add("12")};
    QCOMPARE(EventsTraits::key(bad, texts), 0);
    QCOMPARE(EventsTraits::key(good, texts), 12);
}

void TestCatalogs::cellsAreFilledAndCutAtTheBottom() {
    // The delegate paints a 120 × 40 cell at (10, 10) on a transparent 140 × 80 image. Eight lines
    // cannot fit in 40 pixels, so the text must be cut.
    QTableView view;
    MultiLineDelegate delegate;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(10, 10, 120, 40);
    option.font = view.font();

    QImage image(140, 80, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStandardItemModel cells(1, 1);
    cells.setData(cells.index(0, 0), QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8"));
    cells.setData(cells.index(0, 0), QColor(Qt::yellow), Qt::BackgroundRole);
    cells.setData(cells.index(0, 0), QColor(Qt::black), Qt::ForegroundRole);
    {
        QPainter painter(&image);
        delegate.paint(&painter, option, cells.index(0, 0));
    }
    // The whole cell has its background; nothing is drawn below or beside it.
    QCOMPARE(image.pixelColor(option.rect.bottomRight()), QColor(Qt::yellow));
    QCOMPARE(image.pixelColor(option.rect.left() + 1, option.rect.top() + 1), QColor(Qt::yellow));
    bool inkBelow = false;
    // Any pixel with alpha below the cell's bottom edge would be paint spilling out of it.
    for (int y = option.rect.bottom() + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inkBelow = inkBelow || image.pixelColor(x, y).alpha() != 0;
    QVERIFY(!inkBelow);
    // Text starts inside the 4-pixel inset, at the top left.
    bool inkInInset = false;
    bool inkInText = false;
    for (int y = option.rect.top(); y <= option.rect.bottom(); ++y)
        for (int x = option.rect.left(); x <= option.rect.right(); ++x) {
            // Any non-yellow pixel inside the cell counts as text.
            const bool ink = image.pixelColor(x, y) != QColor(Qt::yellow);
            // Pixels in the top or left strips of Inset width must stay background, and some text
            // must appear in the rest of the cell.
            if (y < option.rect.top() + MultiLineDelegate::Inset ||
                x < option.rect.left() + MultiLineDelegate::Inset)
                inkInInset = inkInInset || ink;
            else
                inkInText = inkInText || ink;
        }
    QVERIFY(!inkInInset);
    QVERIFY(inkInText);
}

// ---- Quick-add from the session editor -------------------------------------------------------

void TestCatalogs::quickAddStoresWhatTheCatalogAddStores() {
    QFETCH(int, kind);
    open();
    const CatalogInfo& info = infoOf(kind);
    // Every field filled as a user would, the same way for both adds.
    const auto fillAll = [&](QDialog& d, const QString& name) {
        [&] { QCOMPARE(d.windowTitle(), info.addCaption); }();
        switch (kind) {
        case Munitions: {
            auto& e = as<AmmunitionEditor>(d);
            // Text fields get their own caption padded with one space on each side, so the stored
            // values show whether both paths trim.
            for (LabeledEdit* f : {Ui::find<LabeledEdit>(e, "LabeledEditCalibre"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditNomBalle"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditTypeBalle"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditAmorce"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditPoudre")})
                f->setText(" " + f->caption() + " ");
            // The numeric fields get 1,5, 2,5 and so on, typed with the French decimal comma.
            int i = 1;
            for (LabeledEdit* f : {Ui::find<LabeledEdit>(e, "LabeledEditPoidsBalle"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditVelocite"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditBalistique"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditPrixUnit"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditPoidsPoudre"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditLongueurTotale"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditLongueurEtui")})
                f->setText(QStringLiteral("%1,5").arg(i++));
            Ui::find<LabeledEdit>(e, "LabeledEditEnergie")->setText("3100");
            // A small-letter drag function, expected back as G7.
            Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->setText("g7");
            break;
        }
        case Optiques: {
            auto& e = as<OpticEditor>(d);
            Ui::find<LabeledEdit>(e, "LabeledEditZoom")->setText("5-25");
            Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->setText("38");
            Ui::find<LabeledEdit>(e, "LabeledEditReticule")->setText("p4fl");
            Ui::find<LabeledEdit>(e, "LabeledEditFocal")->setText("ffp");
            Ui::find<QComboBox>(e, "ComboBoxIllumination")->setCurrentIndex(1);
            Ui::find<QComboBox>(e, "ComboBoxSystMesure")->setCurrentIndex(0);
            Ui::find<LabeledEdit>(e, "LabeledEditclicvalue")->setText(" 0,1 ");
            break;
        }
        case Stands: {
            auto& e = as<RangeEditor>(d);
            Ui::find<LabeledEdit>(e, "LabeledEditAdresse")->setText("Route du stand");
            // An empty postal code, expected to be stored as 0.
            Ui::find<LabeledEdit>(e, "LabeledEditCodePostal")->setText("");
            Ui::find<LabeledEdit>(e, "LabeledEditVille")->setText("Tours");
            Ui::find<LabeledEdit>(e, "LabeledEditPays")->setText("France");
            Ui::find<LabeledEdit>(e, "LabeledEditTelephone")->setText("02 47");
            break;
        }
        default:
            break;
        }
        // The name is set last, so it is the only field that differs between the two adds.
        fillName(kind, d, name);
        return clickOk(d);
    };

    seam_->expectDialog([&](QDialog& d) { return fillAll(d, "QUICK"); });
    bool added = false;
    switch (kind) {
    case Munitions:
        // Quick-add is called with no parent widget; true means it added a row, or at least asks
        // the caller to refill.
        added = QuickAdd::ammunition(*logbook_, nullptr);
        break;
    case Optiques:
        added = QuickAdd::optic(*logbook_, nullptr);
        break;
    case Stands:
        added = QuickAdd::range(*logbook_, nullptr);
        break;
    default:
        added = QuickAdd::event(*logbook_, nullptr);
        break;
    }
    QVERIFY(added);
    QVERIFY(seam_->done());

    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    // The same fill through the catalog window's own add.
    seam_->expectDialog([&](QDialog& d) { return fillAll(d, "WINDOW"); });
    QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    // Every column but the key and the name holds the same value.
    const auto rowOf = [&](const QString& name) {
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                          .arg(otherColumns(kind), info.table, nameColumn(kind), sqlText(name)))
            .toString();
    };
    QCOMPARE(count(kind), 2);
    // A name matching no row would give an empty string on both sides, so non-empty proves a row
    // was found.
    QVERIFY(!rowOf("QUICK").isEmpty());
    QCOMPARE(rowOf("QUICK"), rowOf("WINDOW"));

    // What the session editor's user would check.
    switch (kind) {
    case Munitions:
        QCOMPARE(
            stored(
                "SELECT F_typeballe || '|' || F_fcttrainee || '|' || F_poidsballe || '|' || F_energie FROM "
                "T_MUNITIONS WHERE F_fabriquant = 'QUICK'")
                .toString(),
            QStringLiteral("Type de balle|G7|1.5|3100"));
        break;
    case Optiques:
        QCOMPARE(
            stored(
                "SELECT F_illumination || '|' || F_typereglage || '|' || F_valeurreglage100 FROM T_OPTIQUES "
                "WHERE F_marque = 'QUICK'")
                .toString(),
            QStringLiteral("1|MRAD| 0,1 "));
        // A new optic from quick-add takes today as its purchase date.
        QCOMPARE(stored("SELECT F_dateachat FROM T_OPTIQUES WHERE F_marque = 'QUICK'").toDouble(),
                 DateValue::fromDate(QDate(2025, 5, 31)).julian());
        break;
    case Stands:
        QCOMPARE(stored("SELECT F_departement FROM T_STANDS WHERE F_name = 'QUICK'").toInt(), 0);
        break;
    default:
        break;
    }
}

void TestCatalogs::hostileNamesAreStoredAsTyped() {
    QFETCH(int, kind);
    open();
    // Quotes, a statement terminator, a comment and non-Latin letters: a value, never SQL.
    const QString name = QStringLiteral("O'REILLY \"X\"'); DROP TABLE T_SESSIONS;-- 射击");
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, name);
        return clickOk(d);
    });
    switch (kind) {
    case Munitions:
        QVERIFY(QuickAdd::ammunition(*logbook_, nullptr));
        break;
    case Optiques:
        QVERIFY(QuickAdd::optic(*logbook_, nullptr));
        break;
    case Stands:
        QVERIFY(QuickAdd::range(*logbook_, nullptr));
        break;
    default:
        QVERIFY(QuickAdd::event(*logbook_, nullptr));
        break;
    }
    // Read back through the program's own query on the row with the highest key, the one just
    // added.
    logbook_->query().setSql(
        QStringLiteral("SELECT %1 AS N FROM %2 WHERE F_idx = (SELECT MAX(F_idx) FROM %2)")
            .arg(nameColumn(kind), infoOf(kind).table));
    logbook_->query().open();
    QCOMPARE(logbook_->query().fieldText("N"), name);
    logbook_->query().close();
    // T_SESSIONS still exists, so the text was stored as a value and not run as a statement.
    QCOMPARE(stored("SELECT COUNT(*) FROM sqlite_master WHERE name = 'T_SESSIONS'").toInt(), 1);
}

void TestCatalogs::quickAddCancelledOrRefused() {
    QFETCH(int, kind);
    // The trigger refuses only an insert whose name is 'REFUS'.
    Fixtures::exec(path_, QStringLiteral("CREATE TRIGGER refus BEFORE INSERT ON %1 WHEN NEW.%2 = 'REFUS' "
                                         "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END")
                              .arg(infoOf(kind).table, nameColumn(kind)));
    open();
    const auto quickAdd = [&] {
        switch (kind) {
        case Munitions:
            return QuickAdd::ammunition(*logbook_, nullptr);
        case Optiques:
            return QuickAdd::optic(*logbook_, nullptr);
        case Stands:
            return QuickAdd::range(*logbook_, nullptr);
        default:
            return QuickAdd::event(*logbook_, nullptr);
        }
    };
    const CatalogInfo& info = infoOf(kind);

    // Cancelled: nothing stored.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "ANNULE");
        return int(QDialog::Rejected);
    });
    // A cancelled editor gives false and stores nothing.
    QVERIFY(!quickAdd());
    QCOMPARE(count(kind), 0);

    // Refused by the database: the error with the catalog's prefix, nothing stored, and the caller
    // is told to refill its list all the same.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "REFUS");
        return clickOk(d);
    });
    seam_->expectPlain(info.insertError + kRefused);
    QVERIFY(quickAdd());
    QCOMPARE(count(kind), 0);

    // A blank mandatory field: the message, the editor stays open with what was typed.
    seam_->expectDialog([&](QDialog& d) {
        // A single space counts as blank; OK brings the message, and the editor stays open for
        // BON.
        fillName(kind, d, " ");
        seam_->expectPlain(info.mandatory);
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        [&] { QVERIFY(d.isVisible()); }();
        fillName(kind, d, "BON");
        return clickOk(d);
    });
    QVERIFY(quickAdd());
    QVERIFY(seam_->done());
    QCOMPARE(count(kind), 1);
    // BON was stored under a positive key.
    QVERIFY(keyOf(kind, "BON") > 0);

    // A dialog closed with OK some other way, its mandatory field blank: refused after it closed.
    seam_->expectDialog([&](QDialog& d) {
        // Returning Accepted without clicking OK skips the editor's own check; quick-add still
        // refuses the blank name and returns false.
        fillName(kind, d, "");
        return int(QDialog::Accepted);
    });
    seam_->expectPlain(info.mandatory);
    QVERIFY(!quickAdd());
    QCOMPARE(count(kind), 1);
}

// ---- From the main window --------------------------------------------------------------------

void TestCatalogs::mainWindowOpensTheCatalogs_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("caption");
    QTest::newRow("optiques") << "ActionShowOptic"
                              << "Liste des  optiques de visée";
    QTest::newRow("epreuves") << "ActionShowEpreuves"
                              << "Liste des épreuves de tir sportif";
    QTest::newRow("munitions") << "ActionShowMunitions"
                               << "Liste des munitions";
    QTest::newRow("stands") << "ActionShowStands"
                            << "Liste des stands et lieux de tir";
}

void TestCatalogs::mainWindowOpensTheCatalogs() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    const QString config = dir_->filePath("Carnetir.cfg");
    // The configuration points DBName at the test's logbook file.
    Fixtures::writeFile(config,
                        QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(path_).toUtf8());
    MainWindow form(*logbook_, {dir_->path(), config});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSize size;
    seam_->expectDialog([&](QDialog& d) {
        size = d.size();
        [&] { QCOMPARE(d.windowTitle(), caption); }();
        return int(QDialog::Rejected);
    });
    form.findChild<QAction*>(action)->trigger();
    QVERIFY(seam_->done());
    // The catalog opened with a real size, not an empty one.
    QVERIFY(!size.isEmpty());

    // Without a logbook nothing opens.
    form.settings().logbookOpen = false;
    form.findChild<QAction*>(action)->trigger();
    // Turned off so closing the main window does not ask first.
    form.settings().askBeforeQuitting = false;
    form.close();
}

void TestCatalogs::deletedAmmunitionLeavesAnEmptyCellInTheSessionsView() {
    const int arme = Fixtures::addArme(path_, {});
    const int mu =
        Fixtures::insert(path_, "T_MUNITIONS",
                         {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}, {"F_prixunitaire", "0.35"}});
    // The amount 7,00 below matches 20 × 0.35 at the stored unit price.
    Fixtures::Session s{arme, QDate(2025, 5, 1), 20};
    s.munition = mu;
    Fixtures::addSession(path_, s);
    const QString config = dir_->filePath("Carnetir.cfg");
    Fixtures::writeFile(config,
                        QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(path_).toUtf8());
    MainWindow form(*logbook_, {dir_->path(), config});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.views().sessions().text(0, SessionsModel::Ammunition), QStringLiteral("LAPUA - X"));
    QCOMPARE(Ui::find<QLineEdit>(form, "EditMontant")->text(), QStringLiteral("7,00"));

    seam_->expectDialog([&](QDialog& d) {
        // The dialog shown for this action is the ammunition catalog.
        auto& w = static_cast<AmmunitionCatalog&>(d);
        seam_->expectConfirm(QString(), true);
        buttonOf(w, Delete)->click();
        // After the delete only the title row remains.
        [&] { QCOMPARE(w.model()->gridRowCount(), 1); }();
        return int(CatalogWindow::ResultClose);
    });
    Ui::find<QAction>(form, "ActionShowMunitions")->trigger();
    QVERIFY(seam_->done());

    // The session's reference was cleared to -1.
    QCOMPARE(stored("SELECT F_idmunition FROM T_SESSIONS").toInt(), -1);
    // Refreshing the sessions shows an empty ammunition cell and an amount of 0,00, with no price
    // left to count.
    form.showSessionsOfCurrentWeapon();
    QCOMPARE(form.views().sessions().text(0, SessionsModel::Ammunition), QString());
    QCOMPARE(Ui::find<QLineEdit>(form, "EditMontant")->text(), QStringLiteral("0,00"));
    form.settings().askBeforeQuitting = false;
    form.close();
}

// The program's own application object is built before the tests; qExec then runs every test slot
// with the command-line arguments.
int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestCatalogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogs.moc"
