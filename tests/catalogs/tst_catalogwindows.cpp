// SPDX-License-Identifier: GPL-3.0-or-later
// The list window the four catalogs share, on each of them: adding, editing and deleting with the
// current row kept, failed writes and reads, and the catalogs opened from the main window.
#include "CatalogTest.h"

using namespace CatalogTests;

// The test class for the catalog windows. Qt Test runs initTestCase once, then init before and
// cleanup after each test function, so every test gets the fixture that setUp and tearDown from
// CatalogTest prepare.
class TestCatalogWindows : public CatalogTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // kinds_data gives the test one data row per catalog kind, which the test reads with
    // QFETCH(int, kind); the other _data slots built from it work the same way.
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

    void mainWindowOpensTheCatalogs_data();
    void mainWindowOpensTheCatalogs();
    void deletedAmmunitionLeavesAnEmptyCellInTheSessionsView();
};

// ---- The shared design, on every catalog ------------------------------------------------------

void TestCatalogWindows::emptyListHasNothingToEditOrDelete() {
    QFETCH(int, kind);
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    // The tester checks the model's consistency on every change while it lives and reports any
    // breach as a QtTest failure.
    QAbstractItemModelTester tester(w->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    show(*w);
    // The grid has one row before the first entry, so an empty catalog has a single row, and row 0
    // being current means no entry is chosen.
    QCOMPARE(w->model()->gridRowCount(), 1);
    QCOMPARE(w->currentRow(), 0);

    const CatalogInfo& info = infoOf(kind);
    // The three messages are queued in the order the three commands below raise them: F3 edits, F4
    // deletes, then the Edit button edits again.
    seam_->expectPlain(info.noSelectionEdit)
        .expectPlain(info.noSelectionDelete)
        .expectPlain(info.noSelectionEdit);
    QTest::keyClick(w.get(), Qt::Key_F3);
    QTest::keyClick(w.get(), Qt::Key_F4);
    QTest::mouseClick(buttonOf(*w, Edit), Qt::LeftButton);
    QVERIFY(seam_->done());

    // Emitting aboutToShow makes the pop-up update its items' states without opening the menu.
    Q_EMIT popupOf(*w)->aboutToShow();
    QVERIFY(popupItemOf(*w, Add)->isEnabled());
    QVERIFY(!popupItemOf(*w, Edit)->isEnabled());
    QVERIFY(!popupItemOf(*w, Delete)->isEnabled());
    // The pop-up's disabled items leave the keys and buttons working.
    QVERIFY(actionOf(*w, Edit)->isEnabled() && actionOf(*w, Delete)->isEnabled());

    // Escape closes the window, and its result says it was closed rather than confirmed.
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QCOMPARE(w->result(), CatalogWindow::ResultClose);
}

void TestCatalogWindows::addedRowBecomesCurrentInItsPlace() {
    QFETCH(int, kind);
    addRow(kind, "ALPHA");
    addRow(kind, "CHARLIE");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);

    const CatalogInfo& info = infoOf(kind);
    // The checks are wrapped in an immediately called void lambda because QCOMPARE returns from
    // its function on failure, and a bare return is not allowed in this int-returning callback.
    seam_->expectDialog([&](QDialog& d) {
        [&] {
            QCOMPARE(d.windowTitle(), info.addCaption);
            QCOMPARE(nameField(kind, d)->text(), QString());
        }();
        // The name is typed with spaces around it; the list below shows it trimmed.
        fillName(kind, d, "  BRAVO ");
        return clickOk(d);
    });
    QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    QCOMPARE(names(*w), QStringList({"ALPHA", "BRAVO", "CHARLIE"}));
    // BRAVO sorts between the other two and is the second entry; counting the leading grid row, it
    // is row 2.
    QCOMPARE(w->currentRow(), 2);
    QCOMPARE(w->selectedKey(), keyOf(kind, "BRAVO"));
    // Only a window shown as an item list has its list take focus after the add.
    if (w->isItemList())
        QVERIFY(listOf(*w)->hasFocus());

    // Cancelling writes nothing and leaves the current row.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "DELTA");
        // Returning Rejected acts as Cancel, after a name has been typed.
        return int(QDialog::Rejected);
    });
    buttonOf(*w, Add)->click();
    QCOMPARE(count(kind), 3);
    QCOMPARE(w->currentRow(), 2);
}

void TestCatalogWindows::editedRowMovesAndStaysCurrent() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    addRow(kind, "BRAVO");
    addRow(kind, "CHARLIE");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    // Row 1 is the first entry, ALPHA.
    selectRow(*w, 1);
    QCOMPARE(w->selectedKey(), alpha);

    const CatalogInfo& info = infoOf(kind);
    seam_->expectDialog([&](QDialog& d) {
        [&] {
            QCOMPARE(d.windowTitle(), info.editCaption);
            QCOMPARE(nameField(kind, d)->text(), QStringLiteral("ALPHA"));
        }();
        fillName(kind, d, "DELTA");
        // Return in the name field confirms the dialog, and returning d.result() passes on how the
        // dialog ended.
        QTest::keyClick(nameField(kind, d)->edit(), Qt::Key_Return); // Enter confirms
        return d.result();
    });
    const QModelIndex first = w->model()->index(0, 0);
    // A double-click on the first entry's item opens the editor for ALPHA.
    QTest::mouseDClick(listOf(*w)->viewport(), Qt::LeftButton, {}, listOf(*w)->visualRect(first).center());
    QVERIFY(seam_->done());

    // Renamed to DELTA, the entry sorts last and becomes row 3, but it keeps the key of ALPHA and
    // the count stays 3, so the row was changed in place.
    QCOMPARE(names(*w), QStringList({"BRAVO", "CHARLIE", "DELTA"}));
    QCOMPARE(w->currentRow(), 3);
    QCOMPARE(w->selectedKey(), alpha);
    QCOMPARE(count(kind), 3);

    // Cancelling the editor changes nothing and keeps the current row.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "ECHO");
        return int(QDialog::Rejected);
    });
    Q_EMIT popupOf(*w)->aboutToShow();
    QVERIFY(popupItemOf(*w, Edit)->isEnabled());
    popupItemOf(*w, Edit)->trigger();
    QCOMPARE(names(*w), QStringList({"BRAVO", "CHARLIE", "DELTA"}));
    QCOMPARE(w->currentRow(), 3);
}

// The blank column names the field to clear, maker or reference, and each kind maps it to its own
// field; stands and events only have the maker case.
void TestCatalogWindows::blankMandatoryFieldKeepsTheEditorOpen_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("blank"); // which mandatory field is left blank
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

void TestCatalogWindows::blankMandatoryFieldKeepsTheEditorOpen() {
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
        // Three spaces must count as blank, just like an empty field.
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
        // The mandatory-field message is queued inside the callback so it is expected when OK is
        // clicked on the still-open editor.
        seam_->expectPlain(info.mandatory);
        QTest::mouseClick(okOf(d), Qt::LeftButton);
        // After the refusal the editor is still open, both fields keep what was typed and nothing
        // has been written.
        [&] {
            QVERIFY(d.isVisible());
            QCOMPARE(field->text(), QStringLiteral("   "));
            if (other)
                QCOMPARE(other->text(), QStringLiteral("Gardé"));
            QCOMPARE(count(kind), before);
        }();
        // Filling the field lets the second OK succeed; in every case the listed name ends up as
        // BRAVO.
        field->setText(blank == "maker" ? "BRAVO" : "REF2");
        return clickOk(d);
    });
    if (edit)
        QTest::keyClick(w.get(), Qt::Key_F3);
    else
        QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    // One entry in both modes: an add to an empty catalog, or an edit that replaces ALPHA.
    QCOMPARE(count(kind), 1);
    QCOMPARE(names(*w), QStringList({"BRAVO"}));
    // For stands, the second field's value must reach the database, which shows it survived the
    // refusal.
    if (kind == Stands)
        QCOMPARE(stored("SELECT F_ville FROM T_STANDS").toString(), QStringLiteral("Gardé"));
}

void TestCatalogWindows::deleteClearsTheReferencesOfSessions() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    const int bravo = addRow(kind, "BRAVO");
    const int arme = Fixtures::addArme(path_, {});
    Fixtures::Session s{arme, QDate(2025, 5, 1)};
    // The conditional picks the one session column matching the kind as an lvalue, so each session
    // refers only through that column.
    const auto refer = [&](int key) {
        Fixtures::Session session = s;
        (kind == Munitions  ? session.munition
         : kind == Optiques ? session.optique
         : kind == Stands   ? session.stand
                            : session.epreuve) = key;
        return Fixtures::addSession(path_, session);
    };
    // Two sessions refer to ALPHA and one to BRAVO, so the test can see that only the deleted
    // entry's references are cleared.
    const int toAlpha1 = refer(alpha);
    const int toAlpha2 = refer(alpha);
    const int toBravo = refer(bravo);
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    selectRow(*w, 1);

    const CatalogInfo& info = infoOf(kind);
    // The confirmation quotes the text of cell (0,0), placed between the two fixed parts of the
    // question.
    const QString rowText = w->model()->cellText(0, 0);
    const QString question = info.confirmDeleteBefore + rowText + info.confirmDeleteAfter;
    if (kind != Epreuves)
        QVERIFY(rowText.contains(QStringLiteral("\r\n"))); // the whole first cell, every line

    // Refusing deletes nothing.
    seam_->expectConfirm(question, false);
    QTest::keyClick(w.get(), Qt::Key_F4);
    QCOMPARE(count(kind), 2);

    seam_->expectConfirm(question, true);
    buttonOf(*w, Delete)->click();
    QVERIFY(seam_->done());

    QCOMPARE(count(kind), 1);
    QCOMPARE(names(*w), QStringList({"BRAVO"}));
    const QString reference =
        QStringLiteral("SELECT %1 FROM T_SESSIONS WHERE F_idx = %2").arg(sessionColumn(kind));
    // References to the deleted entry become -1, while the session pointing at BRAVO keeps its
    // key.
    QCOMPARE(stored(reference.arg(toAlpha1)).toInt(), -1);
    QCOMPARE(stored(reference.arg(toAlpha2)).toInt(), -1);
    QCOMPARE(stored(reference.arg(toBravo)).toInt(), bravo);
    // After a delete no command chose a row: a grid shows its first one, the item list none.
    QCOMPARE(w->currentRow(), w->isItemList() ? 0 : 1);
}

void TestCatalogWindows::failedDeleteKeepsEntryAndReferences() {
    QFETCH(int, kind);
    const int alpha = addRow(kind, "ALPHA");
    const int arme = Fixtures::addArme(path_, {});
    Fixtures::Session s{arme, QDate(2025, 5, 1)};
    // All four columns point at ALPHA, so the same fixture works for every kind.
    s.munition = s.optique = s.stand = s.epreuve = alpha;
    const int session = Fixtures::addSession(path_, s);
    // The trigger makes every update of T_SESSIONS fail, so clearing the references fails after
    // the confirmation.
    Fixtures::exec(path_, "CREATE TRIGGER refus BEFORE UPDATE ON T_SESSIONS "
                          "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END");
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    selectRow(*w, 1);

    // The delete is confirmed, then the kind's delete error is shown followed by the refusal text.
    seam_->expectConfirm(QString(), true).expectPlain(infoOf(kind).deleteError + kRefused);
    QTest::keyClick(w.get(), Qt::Key_F4);
    QVERIFY(seam_->done());

    // Both statements were rolled back together.
    QCOMPARE(count(kind), 1);
    // The session still refers to ALPHA and the entry still exists, so neither write was kept.
    QCOMPARE(stored(QStringLiteral("SELECT %1 FROM T_SESSIONS WHERE F_idx = %2")
                        .arg(sessionColumn(kind))
                        .arg(session))
                 .toInt(),
             alpha);
    QCOMPARE(names(*w), QStringList({"ALPHA"}));
}

void TestCatalogWindows::failedWritesAreReportedAndReloaded_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("insert");
    // Each kind gets two rows, a failed add and a failed change.
    for (int kind : {Munitions, Optiques, Stands, Epreuves}) {
        const char* name = kind == Munitions  ? "munitions"
                           : kind == Optiques ? "optiques"
                           : kind == Stands   ? "stands"
                                              : "epreuves";
        QTest::newRow(qPrintable(QStringLiteral("%1, add").arg(name))) << kind << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, change").arg(name))) << kind << false;
    }
}

void TestCatalogWindows::failedWritesAreReportedAndReloaded() {
    QFETCH(int, kind);
    QFETCH(bool, insert);
    addRow(kind, "ALPHA");
    const int charlie = addRow(kind, "CHARLIE");
    const QString table = infoOf(kind).table;
    // The trigger fires only when the name column is set to REFUS, so the rows added by the
    // fixture pass and only the write under test fails.
    Fixtures::exec(path_, QStringLiteral("CREATE TRIGGER refus BEFORE %1 ON %2 WHEN NEW.%3 = 'REFUS' "
                                         "BEGIN SELECT RAISE(ABORT, 'écriture refusée'); END")
                              .arg(insert ? "INSERT" : "UPDATE", table, nameColumn(kind)));
    open();
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    // A row the window does not show yet; it is the last insert of the connection.
    writeOnConnection(QStringLiteral("INSERT INTO %1 (%2) VALUES ('ECHO')").arg(table, nameColumn(kind)));
    // Row 2 is CHARLIE, which F3 edits in the change case.
    selectRow(*w, 2);

    const CatalogInfo& info = infoOf(kind);
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "REFUS");
        return clickOk(d);
    });
    // The error shown is the kind's insert or update message followed by the refusal text.
    seam_->expectPlain((insert ? info.insertError : info.updateError) + kRefused);
    QTest::keyClick(w.get(), insert ? Qt::Key_F2 : Qt::Key_F3);
    QVERIFY(seam_->done());

    // After the failure the list is reloaded from the database, so ECHO shows up and REFUS does
    // not.
    QCOMPARE(names(*w), QStringList({"ALPHA", "CHARLIE", "ECHO"}));
    QCOMPARE(count(kind), 3);
    // After a failed add, the row of the connection's last insert is made current; after a
    // failed change, the row that was being changed.
    QCOMPARE(w->selectedKey(), insert ? keyOf(kind, "ECHO") : charlie);
}

void TestCatalogWindows::failedReadEmptiesTheListAndReachesTheTopLevel() {
    addRow(Stands, "ALPHA");
    open();
    // The stands catalog is built directly on the logbook.
    RangesCatalog w(*logbook_);
    show(w);
    // One entry plus the leading grid row gives 2.
    QCOMPARE(w.model()->gridRowCount(), 2);
    // Dropping the table under the open window makes both the insert and the reload that follows
    // fail.
    writeOnConnection("DROP TABLE T_STANDS");

    const QString missing = QStringLiteral("no such table: T_STANDS");
    seam_->expectDialog([&](QDialog& d) {
        fillName(Stands, d, "BRAVO");
        return clickOk(d);
    });
    // The insert error is shown as a plain message, and the failed reload then reaches the top
    // level as an error with the same database text.
    seam_->expectPlain(Catalogs::ranges().insertError + missing).expectError(missing);
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(seam_->done());
    // After the failed read only the leading grid row is left.
    QCOMPARE(w.model()->gridRowCount(), 1);
    // The grid's updates must be enabled again after the failure.
    QVERIFY(Ui::find<QTableView>(w, "GridStands")->updatesEnabled());
}

// ---- From the main window --------------------------------------------------------------------

void TestCatalogWindows::mainWindowOpensTheCatalogs_data() {
    // The caption must match the window title exactly, including the double space in the optics
    // caption.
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

void TestCatalogWindows::mainWindowOpensTheCatalogs() {
    QFETCH(QString, action);
    QFETCH(QString, caption);
    const QString config = dir_->filePath("Carnetir.cfg");
    // The configuration file points DBName at the test database so the main window opens it.
    Fixtures::writeFile(config,
                        QStringLiteral("[Application]\nDBName=%1\nExitAppli=0\n").arg(path_).toUtf8());
    MainWindow form(*logbook_, {dir_->path(), config});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QSize size;
    // The callback records the dialog's size and closes it with Rejected.
    seam_->expectDialog([&](QDialog& d) {
        size = d.size();
        [&] { QCOMPARE(d.windowTitle(), caption); }();
        return int(QDialog::Rejected);
    });
    form.findChild<QAction*>(action)->trigger();
    QVERIFY(seam_->done());
    // A non-empty size shows the window was sized before it was shown.
    QVERIFY(!size.isEmpty());

    // Without a logbook nothing opens.
    form.settings().logbookOpen = false;
    form.findChild<QAction*>(action)->trigger();
    // Turning off the quit question lets close() finish without a prompt.
    form.settings().askBeforeQuitting = false;
    form.close();
}

void TestCatalogWindows::deletedAmmunitionLeavesAnEmptyCellInTheSessionsView() {
    const int arme = Fixtures::addArme(path_, {});
    const int mu =
        Fixtures::insert(path_, "T_MUNITIONS",
                         {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}, {"F_prixunitaire", "0.35"}});
    // Twenty rounds at 0.35 each give the 7,00 shown in EditMontant.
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
        auto& w = static_cast<AmmunitionCatalog&>(d);
        // The confirmation is queued inside the callback, just before the Delete click that asks
        // for it.
        seam_->expectConfirm(QString(), true);
        buttonOf(w, Delete)->click();
        // After the delete only the leading grid row is left in the catalog.
        [&] { QCOMPARE(w.model()->gridRowCount(), 1); }();
        return int(CatalogWindow::ResultClose);
    });
    Ui::find<QAction>(form, "ActionShowMunitions")->trigger();
    QVERIFY(seam_->done());

    // The session's ammunition reference was cleared to -1 by the delete.
    QCOMPARE(stored("SELECT F_idmunition FROM T_SESSIONS").toInt(), -1);
    // Reloading the weapon's sessions shows the cleared reference: an empty ammunition cell and an
    // amount of 0,00.
    form.showSessionsOfCurrentWeapon();
    QCOMPARE(form.views().sessions().text(0, SessionsModel::Ammunition), QString());
    QCOMPARE(Ui::find<QLineEdit>(form, "EditMontant")->text(), QStringLiteral("0,00"));
    form.settings().askBeforeQuitting = false;
    form.close();
}

int main(int argc, char** argv) {
    // The application object is built here before the test runs, with the test's own command-line
    // arguments passed to qExec.
    CarnetirApplication app(argc, argv);
    TestCatalogWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_catalogwindows.moc"
