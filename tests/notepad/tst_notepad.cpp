// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/Logbook.h"
#include "data/Settings.h"
#include "notepad/NoteEditor.h"
#include "notepad/NotepadWindow.h"
#include "notepad/NotesModel.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"
#include "widgets/DateEdit.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Message the notepad shows when edit or delete is asked for with no note current; the
// empty-logbook test expects it three times, once each for F3, F4 and the edit button.
const QString kNoNote = QStringLiteral("Aucune note sélectionnée");
// Shown for an empty name and also for one made only of spaces, so the name is checked after
// trimming.
const QString kNameRequired = QStringLiteral("Le nom de la note est obligatoire");

// One row written straight into T_NOTES by insertNotes, before the logbook is opened, so the
// notepad first sees it when it loads.
struct Note {
    QString name;
    QString text;
    // Stored as F_epingle: 1 pins the note, 0 leaves it unpinned.
    int pinned = 0;
    QDate date; // invalid: NULL
};

// Turns a text into an SQL string literal by doubling each single quote and wrapping the result in
// quotes, so l'arme becomes 'l''arme'. The QString copy is needed because replace changes the
// string it is called on.
QString sqlText(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// The day number the logbook keeps in F_date, obtained through DateValue, so stored dates are
// checked with the same conversion the application uses.
double julian(const QDate& date) {
    return DateValue::fromDate(date).julian();
}

// The notepad's list, as its grid shows it.
NotesModel* notesOf(const NotepadWindow& window) {
    // The grid is found by object name and its model cast to NotesModel. qFatal stops the whole
    // run here rather than letting a test dereference a null model.
    auto* model = qobject_cast<NotesModel*>(Ui::find<QTableView>(window, "GridNotes")->model());
    if (!model)
        qFatal("the notes grid does not show the notes");
    return model;
}

// The seam hands every dialog over as a plain QDialog. This cast gives the tests the editor's own
// widgets, and it aborts the run if some other dialog was opened instead.
NoteEditor& editorOf(QDialog& dialog) {
    auto* editor = qobject_cast<NoteEditor*>(&dialog);
    if (!editor)
        qFatal("the dialog shown is not the note editor");
    return *editor;
}

// Types a text key by key, accented letters included (QTest::keyClicks takes ASCII only).
void typeText(QWidget* widget, const QString& text) {
    // Each character becomes one key event that carries its text. A space is also given Key_Space,
    // so widgets that react to the key code see it; every other character goes as Key_unknown with
    // its text.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

// Types the lines into the text field as the user would, Enter between them.
void typeLines(QPlainTextEdit* memo, const QStringList& lines) {
    // Return is sent only between lines, so no newline trails the last one: {"a", "", "b"} gives
    // "a\n\nb", the same string QStringList::join with '\n' produces.
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(memo, Qt::Key_Return);
        typeText(memo, lines.at(i));
    }
}

} // namespace

// Each test gets a new logbook fixture from init, and cleanup tears it down. Rows are written
// through path_ before open(), and results are read back from the same file.
class TestNotepad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyLogbookHasNothingToEditOrDelete();
    void listIsOrderedPinnedThenNewestThenName();
    void addedNoteIsSavedAsTypedAndSelected();
    void pinningMovesTheNoteAndKeepsItSelected();
    void invalidEntryKeepsTheEditorOpen_data();
    void invalidEntryKeepsTheEditorOpen();
    void deleteConfirmedShowsTheFirstNote();
    void deleteCancelledChangesNothing();
    void deletingTheLastNoteEmptiesTheTitle();
    void failedWritesAreReportedAndReloaded_data();
    void failedWritesAreReportedAndReloaded();

private:
    void insertNotes(const QList<Note>& notes);
    // Opens the fixture's file at path_. Tests call it after insertNotes, so the rows written
    // directly to the file are there when the notepad loads.
    void open() { QVERIFY(logbook_->open(path_)); }
    // The notepad, shown and active, as the main window opens it.
    void show(NotepadWindow& dlg) {
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
    }
    // Note names in model order, read from ColumnNote. The grid's extra row 0 is not included.
    QStringList listedNames(const NotepadWindow& dlg) const;
    // Reads one value from the logbook file by its path, not from the window's model, so the
    // checks see what was actually written.
    QVariant stored(const QString& sql) const { return Fixtures::scalar(path_, sql); }
    int noteCount() const { return stored("SELECT COUNT(*) FROM T_NOTES").toInt(); }
    // Takes a grid row, as currentRow reports it, not a model row.
    void clickRow(NotepadWindow& dlg, int gridRow);

    // Recreated in every init; the raw pointers below point into it and are valid only until
    // cleanup.
    std::unique_ptr<LogbookFixture<ScriptedSeam>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedSeam* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* logbook_ = nullptr;
    QString path_;
    // The window is given this object. The empty-logbook test changes logbookOpen after the window
    // is built and expects the window to see the change.
    AppSettings settings_;
};

// French locale for the whole run, so messages and short dates such as 01/01/2020 match the
// expected strings.
void TestNotepad::initTestCase() {
    useFrenchLocale();
}

// A new fixture for each test, so no rows, triggers or seam expectations carry over from the one
// before.
void TestNotepad::init() {
    fixture_ = std::make_unique<LogbookFixture<ScriptedSeam>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    logbook_ = &fixture_->logbook;
    path_ = fixture_->path;
    // Reset so that a font size or a logbookOpen of false set by an earlier test does not leak
    // into the next one.
    settings_ = AppSettings();
    settings_.logbookOpen = true;
    // Default font size. Tests that check fonts set their own size before building the window.
    settings_.notesFontSize = 9;
}

void TestNotepad::cleanup() {
    // Every test ends by passing the whole fixture to tearDownThenCheck; the next init then starts
    // from a new one.
    tearDownThenCheck(fixture_);
}

// Rows are written in list order, with the date as a day number to one decimal or NULL when the
// date is invalid. The ordering test relies on this raw order being scrambled.
void TestNotepad::insertNotes(const QList<Note>& notes) {
    for (const Note& n : notes)
        Fixtures::exec(path_, QStringLiteral("INSERT INTO T_NOTES (F_name, F_note, F_epingle, F_date) "
                                             "VALUES (%1, %2, %3, %4)")
                                  .arg(sqlText(n.name), sqlText(n.text), QString::number(n.pinned),
                                       n.date.isValid() ? QString::number(julian(n.date), 'f', 1)
                                                        : QStringLiteral("NULL")));
}

// Walks model rows 0 to rowCount() - 1. An empty logbook therefore gives an empty list even though
// the grid still has one row.
QStringList TestNotepad::listedNames(const NotepadWindow& dlg) const {
    QStringList names;
    for (int row = 0; row < notesOf(dlg)->rowCount(); ++row)
        names << notesOf(dlg)->index(row, NotesModel::ColumnNote).data().toString();
    return names;
}

// Maps the grid row to a model row, then clicks the centre of that cell in the viewport, so the
// selection goes through the view's mouse handling as a user's click would.
void TestNotepad::clickRow(NotepadWindow& dlg, int gridRow) {
    const QModelIndex index = notesOf(dlg)->index(NotesModel::modelRow(gridRow), NotesModel::ColumnNote);
    QTest::mouseClick(Ui::find<QTableView>(dlg, "GridNotes")->viewport(), Qt::LeftButton, {},
                      Ui::find<QTableView>(dlg, "GridNotes")->visualRect(index).center());
}

void TestNotepad::emptyLogbookHasNothingToEditOrDelete() {
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Bloc-Notes"));
    // The grid keeps one row and current row 0 even with no notes. Note rows start at grid row 1.
    QCOMPARE(notesOf(dlg)->gridRowCount(), 1);
    QCOMPARE(dlg.currentRow(), 0);
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QString());
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QString());

    // Three messages are queued in order, one for each of the next three commands; each must show
    // kNoNote.
    seam_->expectPlain(kNoNote).expectPlain(kNoNote).expectPlain(kNoNote);
    QTest::keyClick(&dlg, Qt::Key_F3);
    QTest::keyClick(&dlg, Qt::Key_F4);
    QTest::mouseClick(Ui::find<QToolButton>(dlg, "SpeedButtonEdit"), Qt::LeftButton);
    // None of the three commands wrote anything.
    QCOMPARE(noteCount(), 0);

    // Emitting aboutToShow runs the menu's enabling code without opening the pop-up.
    Q_EMIT Ui::find<QMenu>(dlg, "PopupMenuGridNote")->aboutToShow();
    QVERIFY(Ui::find<QAction>(dlg, "PopupMenuAddNote")->isEnabled());
    QVERIFY(!Ui::find<QAction>(dlg, "PopupMenuEditNote")->isEnabled());
    QVERIFY(!Ui::find<QAction>(dlg, "PopupMenuDellNote")->isEnabled());
    // The pop-up's disabled items leave the keys working.
    seam_->expectDialog([](QDialog&) { return int(QDialog::Rejected); });
    QTest::keyClick(&dlg, Qt::Key_F2);
    // done() confirms that every queued expectation was used.
    QVERIFY(seam_->done());

    // Without an open logbook, adding does nothing at all.
    settings_.logbookOpen = false;
    // No expectation is queued before this F2.
    QTest::keyClick(&dlg, Qt::Key_F2);

    // Escape hides the window and leaves ResultClose as its result.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), NotepadWindow::ResultClose);
}

void TestNotepad::listIsOrderedPinnedThenNewestThenName() {
    // Expected order: pinned notes first whatever their date, then newest date first, then by name
    // when dates are equal (Alpha before Zèbre, both 10/05/2024), and notes with no date last.
    insertNotes({{"Zèbre", "z", 0, QDate(2024, 5, 10)},
                 {"Sans date", "", 0, QDate()},
                 {"Ancienne épinglée", "Texte épinglé", 1, QDate(2020, 1, 1)},
                 {"Récente", "Texte récent", 0, QDate(2024, 6, 1)},
                 {"Alpha", "a", 0, QDate(2024, 5, 10)},
                 {"Vieille", "v", 0, QDate(2019, 3, 2)}});
    open();
    // Set before the window is built, because the fonts checked below must be 13 points.
    settings_.notesFontSize = 13;
    NotepadWindow dlg(*logbook_, settings_);
    // Attached before show, so the model's loading is checked against the item-model rules; any
    // violation is reported as a test failure.
    QAbstractItemModelTester tester(notesOf(dlg), QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(dlg);

    QCOMPARE(listedNames(dlg),
             QStringList({"Ancienne épinglée", "Récente", "Alpha", "Zèbre", "Vieille", "Sans date"}));
    // Seven grid rows: the six notes plus row 0.
    QCOMPARE(notesOf(dlg)->gridRowCount(), 7);
    const auto cell = [&](int gridRow, int column) {
        return notesOf(dlg)->index(NotesModel::modelRow(gridRow), column).data().toString();
    };
    // Grid row 1 is the pinned 2020 note: its date is in French short form and its pin column
    // shows "*". An unpinned row shows an empty pin column, and the undated note in row 6 shows no
    // date.
    QCOMPARE(cell(1, NotesModel::ColumnDate), QStringLiteral("01/01/2020"));
    QCOMPARE(cell(1, NotesModel::ColumnPin), QStringLiteral("*"));
    QCOMPARE(cell(2, NotesModel::ColumnDate), QStringLiteral("01/06/2024"));
    QCOMPARE(cell(2, NotesModel::ColumnPin), QString());
    QCOMPARE(cell(6, NotesModel::ColumnDate), QString());

    // Opening shows the first note, in the notes font size.
    QCOMPARE(dlg.currentRow(), 1);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Ancienne épinglée"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("Texte épinglé"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->font().pointSize(), 13);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->font().pointSize(), 13);
    QVERIFY(Ui::find<QLabel>(dlg, "PanelTitleNotes")->font().bold());

    // Moving in the list shows the note of the new row.
    QTest::keyClick(Ui::find<QTableView>(dlg, "GridNotes"), Qt::Key_Down);
    QCOMPARE(dlg.currentRow(), 2);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Récente"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("Texte récent"));
    // Grid row 4 is the fourth listed name, Zèbre.
    clickRow(dlg, 4);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Zèbre"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("z"));
    // With a note current, edit and delete are enabled, unlike in the empty logbook.
    Q_EMIT Ui::find<QMenu>(dlg, "PopupMenuGridNote")->aboutToShow();
    QVERIFY(Ui::find<QAction>(dlg, "PopupMenuEditNote")->isEnabled());
    QVERIFY(Ui::find<QAction>(dlg, "PopupMenuDellNote")->isEnabled());
}

void TestNotepad::addedNoteIsSavedAsTypedAndSelected() {
    insertNotes({{"Epinglée", "e", 1, QDate(2020, 1, 1)}, {"Vieille", "v", 0, QDate(2019, 1, 1)}});
    open();
    // The editor's text field must take this size too.
    settings_.notesFontSize = 12;
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);

    // The lines include an empty one, double quotes and accented letters, which typeText can send
    // and QTest::keyClicks cannot.
    const QStringList lines{"Zéro à 100 m", "", "3 clics à droite, 2 en \"hauteur\""};
    // Runs while the editor is shown through the seam; the value it returns becomes the dialog's
    // result.
    seam_->expectDialog([&](QDialog& d) {
        NoteEditor& editor = editorOf(d);
        // Called at once, this inner lambda returns nothing, so a failing QCOMPARE or QVERIFY
        // returns from it, not from the outer lambda, which has to return an int.
        [&] {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Ajouter une note"));
            QCOMPARE(Ui::find<QLineEdit>(editor, "LabeledEditNotes")->text(), QString());
            QCOMPARE(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd")->toPlainText(), QString());
            QVERIFY(!Ui::find<QCheckBox>(editor, "CheckBoxEpingle")->isChecked());
            // The date field starts on today, in the locale's short format.
            QCOMPARE(Ui::find<DateEdit>(editor, "DateEditNotes")->text(),
                     QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
            QCOMPARE(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd")->font().pointSize(), 12);
        }();
        // The spaces around the name are typed on purpose; the stored name is checked below
        // without them.
        typeText(Ui::find<QLineEdit>(editor, "LabeledEditNotes"), "  Réglage lunette  ");
        typeLines(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd"), lines);
        QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonOk"), Qt::LeftButton);
        return editor.result();
    });
    QTest::keyClick(&dlg, Qt::Key_F2);
    QVERIFY(seam_->done());

    // Joining with '\n' gives the string the editor held and the one that must be stored.
    const QString text = lines.join(QLatin1Char('\n'));
    QCOMPARE(noteCount(), 3);
    // The row is found by its text, so this check holds whatever name was stored.
    QCOMPARE(stored("SELECT F_name FROM T_NOTES WHERE F_note LIKE 'Zéro%'").toString(),
             QStringLiteral("Réglage lunette"));
    QCOMPARE(stored("SELECT F_note FROM T_NOTES WHERE F_name = 'Réglage lunette'").toString(), text);
    QCOMPARE(stored("SELECT F_epingle FROM T_NOTES WHERE F_name = 'Réglage lunette'").toInt(), 0);
    // No date was typed, so the stored value is today's day number.
    QCOMPARE(stored("SELECT F_date FROM T_NOTES WHERE F_name = 'Réglage lunette'").toDouble(),
             julian(QDate::currentDate()));

    // The new note is selected at its place in the list and shown.
    QCOMPARE(listedNames(dlg), QStringList({"Epinglée", "Réglage lunette", "Vieille"}));
    QCOMPARE(dlg.currentRow(), 2);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Réglage lunette"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), text);
}

void TestNotepad::pinningMovesTheNoteAndKeepsItSelected() {
    insertNotes({{"Récente", "r", 0, QDate(2024, 6, 1)},
                 {"Ancienne", "ligne 1\nligne 2", 0, QDate(2023, 1, 1)},
                 {"Epinglée", "e", 1, QDate(2024, 12, 1)}});
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    // Order is Epinglée (pinned), Récente (2024), Ancienne (2023), so grid row 3 is Ancienne.
    clickRow(dlg, 3);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Ancienne"));

    seam_->expectDialog([](QDialog& d) {
        NoteEditor& editor = editorOf(d);
        [&] {
            QCOMPARE(editor.windowTitle(), QStringLiteral("Modifier la note sélectionnée"));
            QCOMPARE(Ui::find<QLineEdit>(editor, "LabeledEditNotes")->text(), QStringLiteral("Ancienne"));
            QCOMPARE(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd")->toPlainText(),
                     QStringLiteral("ligne 1\nligne 2"));
            QVERIFY(!Ui::find<QCheckBox>(editor, "CheckBoxEpingle")->isChecked());
            // The date field shows the stored date, not today.
            QCOMPARE(Ui::find<DateEdit>(editor, "DateEditNotes")->text(), QStringLiteral("01/01/2023"));
        }();
        // Clicks 8 pixels from the check box's left edge, halfway down, where the box is drawn.
        QTest::mouseClick(Ui::find<QCheckBox>(editor, "CheckBoxEpingle"), Qt::LeftButton, {},
                          QPoint(8, Ui::find<QCheckBox>(editor, "CheckBoxEpingle")->height() / 2));
        QTest::keyClick(Ui::find<QLineEdit>(editor, "LabeledEditNotes"), Qt::Key_Return); // Enter confirms
        return editor.result();
    });
    // A double-click on the row opens the edit command for that note.
    const QModelIndex row3 = notesOf(dlg)->index(NotesModel::modelRow(3), NotesModel::ColumnNote);
    QTest::mouseDClick(Ui::find<QTableView>(dlg, "GridNotes")->viewport(), Qt::LeftButton, {},
                       Ui::find<QTableView>(dlg, "GridNotes")->visualRect(row3).center());
    QVERIFY(seam_->done());

    // Only the pin changed; the date and the two-line text are kept as they were.
    QCOMPARE(stored("SELECT F_epingle FROM T_NOTES WHERE F_name = 'Ancienne'").toInt(), 1);
    QCOMPARE(stored("SELECT F_date FROM T_NOTES WHERE F_name = 'Ancienne'").toDouble(),
             julian(QDate(2023, 1, 1)));
    QCOMPARE(stored("SELECT F_note FROM T_NOTES WHERE F_name = 'Ancienne'").toString(),
             QStringLiteral("ligne 1\nligne 2"));
    // Both notes are now pinned, and Epinglée (12/2024) is newer than Ancienne (2023), so Ancienne
    // moves up to grid row 2 and stays current.
    QCOMPARE(listedNames(dlg), QStringList({"Epinglée", "Ancienne", "Récente"}));
    QCOMPARE(dlg.currentRow(), 2);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Ancienne"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("ligne 1\nligne 2"));

    // Changing it back through the pop-up menu, then cancelling, writes nothing.
    seam_->expectDialog([](QDialog& d) {
        Ui::find<QCheckBox>(editorOf(d), "CheckBoxEpingle")->setChecked(false);
        return int(QDialog::Rejected);
    });
    // Triggering the pop-up's action runs the same edit command without opening the menu.
    Ui::find<QAction>(dlg, "PopupMenuEditNote")->trigger();
    QCOMPARE(stored("SELECT F_epingle FROM T_NOTES WHERE F_name = 'Ancienne'").toInt(), 1);
}

// Each row gives a name and date that fail validation, the expected message, and whether the entry
// is then corrected and confirmed or cancelled.
void TestNotepad::invalidEntryKeepsTheEditorOpen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("correct"); // corrected and confirmed, or cancelled

    // Three spaces give the same message as an empty name.
    QTest::newRow("blank name, corrected") << "   "
                                           << "01/02/2024" << kNameRequired << true;
    QTest::newRow("blank name, cancelled") << "   "
                                           << "01/02/2024" << kNameRequired << false;
    QTest::newRow("empty name, corrected") << ""
                                           << "01/02/2024" << kNameRequired << true;
    // 31/02 is no date at all, a different failure from a date out of range.
    QTest::newRow("unreadable date, corrected")
        << "Nom"
        << "31/02/2024" << QStringLiteral("La date de la note n'est pas valide") << true;
    const QString outOfRange =
        QStringLiteral("La date de la note doit être comprise entre le 01/01/1900 et le 31/12/2999.");
    // Years 3026 and 1899 fall outside 1900 to 2999 and share one message.
    QTest::newRow("year typed 3026, corrected") << "Nom"
                                                << "01/03/3026" << outOfRange << true;
    QTest::newRow("year 1899, cancelled") << "Nom"
                                          << "31/12/1899" << outOfRange << false;
}

void TestNotepad::invalidEntryKeepsTheEditorOpen() {
    QFETCH(QString, name);
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(bool, correct);
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);

    seam_->expectDialog([&](QDialog& d) {
        NoteEditor& editor = editorOf(d);
        // setText is enough for these values; the accented text goes through typeLines below.
        Ui::find<QLineEdit>(editor, "LabeledEditNotes")->setText(name);
        Ui::find<DateEdit>(editor, "DateEditNotes")->setText(date);
        typeLines(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd"), {"texte", "à garder"});
        // Queued inside the dialog just before OK, so the validation message is used up while the
        // editor is still open.
        seam_->expectPlain(message);
        QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonOk"), Qt::LeftButton);
        // After the message, the editor must still be open with everything entered left as typed,
        // and nothing written.
        [&] {
            QVERIFY(editor.isVisible());
            QCOMPARE(Ui::find<QLineEdit>(editor, "LabeledEditNotes")->text(), name);
            QCOMPARE(Ui::find<DateEdit>(editor, "DateEditNotes")->text(), date);
            QCOMPARE(Ui::find<QPlainTextEdit>(editor, "MemoNotesAdd")->toPlainText(),
                     QStringLiteral("texte\nà garder"));
            QCOMPARE(noteCount(), 0);
        }();
        // The cancel path: Cancel closes the editor, and its result is returned.
        if (!correct) {
            QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonCancel"), Qt::LeftButton);
            return editor.result();
        }
        // An emptied date field stands for today.
        Ui::find<QLineEdit>(editor, "LabeledEditNotes")->setText("Corrigée");
        Ui::find<DateEdit>(editor, "DateEditNotes")->clear();
        QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonOk"), Qt::LeftButton);
        return editor.result();
    });
    QTest::keyClick(&dlg, Qt::Key_F2);
    QVERIFY(seam_->done());

    // A cancelled entry leaves only grid row 0.
    if (!correct) {
        QCOMPARE(noteCount(), 0);
        QCOMPARE(notesOf(dlg)->gridRowCount(), 1);
        return;
    }
    QCOMPARE(noteCount(), 1);
    QCOMPARE(stored("SELECT F_name FROM T_NOTES").toString(), QStringLiteral("Corrigée"));
    QCOMPARE(stored("SELECT F_note FROM T_NOTES").toString(), QStringLiteral("texte\nà garder"));
    // Today's day number, because the date field was emptied.
    QCOMPARE(stored("SELECT F_date FROM T_NOTES").toDouble(), julian(QDate::currentDate()));
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Corrigée"));
}

void TestNotepad::deleteConfirmedShowsTheFirstNote() {
    // Première is newer, so it is at grid row 1 and Seconde at grid row 2.
    insertNotes({{"Première", "p", 0, QDate(2024, 2, 1)}, {"Seconde", "s", 0, QDate(2024, 1, 1)}});
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    clickRow(dlg, 2);

    // The question names the current note; true answers yes.
    seam_->expectConfirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer cette note : Seconde ?"),
                         true);
    QTest::keyClick(&dlg, Qt::Key_F4);

    QCOMPARE(noteCount(), 1);
    QCOMPARE(stored("SELECT COUNT(*) FROM T_NOTES WHERE F_name = 'Seconde'").toInt(), 0);
    QCOMPARE(listedNames(dlg), QStringList({"Première"}));
    // After the delete, the first note is current and shown.
    QCOMPARE(dlg.currentRow(), 1);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Première"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("p"));
}

void TestNotepad::deleteCancelledChangesNothing() {
    insertNotes({{"Première", "p", 0, QDate(2024, 2, 1)}, {"Seconde", "s", 0, QDate(2024, 1, 1)}});
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    clickRow(dlg, 2);

    seam_->expectConfirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer cette note : Seconde ?"),
                         false);
    // The toolbar button asks the same question as F4; false answers no.
    QTest::mouseClick(Ui::find<QToolButton>(dlg, "SpeedButtonDell"), Qt::LeftButton);

    QCOMPARE(noteCount(), 2);
    QCOMPARE(listedNames(dlg), QStringList({"Première", "Seconde"}));
    // Seconde stays current and shown.
    QCOMPARE(dlg.currentRow(), 2);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Seconde"));
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QStringLiteral("s"));
}

void TestNotepad::deletingTheLastNoteEmptiesTheTitle() {
    insertNotes({{"Seule", "texte", 1, QDate(2024, 2, 1)}});
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QStringLiteral("Seule"));

    seam_->expectConfirm(QStringLiteral("Etes-vous sûr(e) de vouloir supprimer cette note : Seule ?"), true);
    // Deleting through the pop-up's action, with the only note current.
    Ui::find<QAction>(dlg, "PopupMenuDellNote")->trigger();

    QCOMPARE(noteCount(), 0);
    // Only row 0 remains, and both the title and the text are emptied.
    QCOMPARE(notesOf(dlg)->gridRowCount(), 1);
    QCOMPARE(Ui::find<QPlainTextEdit>(dlg, "MemoNotes")->toPlainText(), QString());
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(), QString());
}

// The event name is put into a trigger's SQL. The message is the command's prefix followed by the
// trigger's RAISE text.
void TestNotepad::failedWritesAreReportedAndReloaded_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("message");
    QTest::newRow("add") << "INSERT"
                         << "Erreur insertion de la nouvelle note : écriture refusée";
    QTest::newRow("change") << "UPDATE"
                            << "Erreur de modification de la note : écriture refusée";
    QTest::newRow("delete") << "DELETE"
                            << "Erreur de suppression de la note : écriture refusée";
}

// Runs add, change and delete against a table that refuses that one kind of write.
void TestNotepad::failedWritesAreReportedAndReloaded() {
    QFETCH(QString, event);
    QFETCH(QString, message);
    insertNotes({{"Première", "p", 0, QDate(2024, 2, 1)}, {"Seconde", "s", 0, QDate(2024, 1, 1)}});
    // Created after insertNotes, since an INSERT trigger would otherwise refuse the fixture rows
    // too. RAISE(ABORT) stops the statement with the text 'écriture refusée'.
    Fixtures::exec(path_, QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON T_NOTES "
                                         "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END")
                              .arg(event));
    open();
    NotepadWindow dlg(*logbook_, settings_);
    show(dlg);
    // Seconde is made current, for the change and delete paths.
    clickRow(dlg, 2);

    // Fills in a name, pins the note and confirms. It is used for both add and change.
    const auto fill = [](QDialog& d) {
        NoteEditor& editor = editorOf(d);
        Ui::find<QLineEdit>(editor, "LabeledEditNotes")->setText("Nouvelle");
        Ui::find<QCheckBox>(editor, "CheckBoxEpingle")->setChecked(true);
        QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonOk"), Qt::LeftButton);
        return editor.result();
    };
    // F2 adds, F3 changes and F4 deletes. Each path queues its dialog or confirmation, then the
    // error message.
    if (event == "INSERT") {
        seam_->expectDialog(fill).expectPlain(message);
        QTest::keyClick(&dlg, Qt::Key_F2);
    } else if (event == "UPDATE") {
        seam_->expectDialog(fill).expectPlain(message);
        QTest::keyClick(&dlg, Qt::Key_F3);
    } else {
        seam_->expectConfirm(QString(), true).expectPlain(message);
        QTest::keyClick(&dlg, Qt::Key_F4);
    }
    QVERIFY(seam_->done());

    // Nothing was written; the notepad stays open on what the logbook holds.
    QVERIFY(dlg.isVisible());
    QCOMPARE(noteCount(), 2);
    // A sum of zero shows that the pin set by fill was not kept.
    QCOMPARE(stored("SELECT SUM(F_epingle) FROM T_NOTES").toInt(), 0);
    QCOMPARE(listedNames(dlg), QStringList({"Première", "Seconde"}));
    // A note is current again after the reload, and the title matches it.
    QVERIFY(dlg.currentRow() > 0);
    QCOMPARE(Ui::find<QLabel>(dlg, "PanelTitleNotes")->text(),
             listedNames(dlg).at(NotesModel::modelRow(dlg.currentRow())));
}

// Builds the test's main function with QTest's own application object.
QTEST_MAIN(TestNotepad)
#include "tst_notepad.moc"
