// SPDX-License-Identifier: GPL-3.0-or-later
// Adding a catalog entry from the session editor: stored as the catalog's own add stores it,
// cancelled or refused, and hostile names kept as typed.
#include "CatalogTest.h"

using namespace CatalogTests;

// Each slot runs once per catalog kind, because every _data slot hands the rows to kinds_data().
// initTestCase, init and cleanup pass to CatalogTest's set-up and tear-down, so each row starts
// from its own set-up.
class TestQuickAdd : public CatalogTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { setUpTestCase(); }
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void quickAddStoresWhatTheCatalogAddStores_data() { kinds_data(); }
    void quickAddStoresWhatTheCatalogAddStores();
    void quickAddCancelledOrRefused_data() { kinds_data(); }
    void quickAddCancelledOrRefused();
    void hostileNamesAreStoredAsTyped_data() { kinds_data(); }
    void hostileNamesAreStoredAsTyped();
};

// ---- Quick-add from the session editor -------------------------------------------------------

void TestQuickAdd::quickAddStoresWhatTheCatalogAddStores() {
    // The kind picks the catalog for every branch below. open() must come before any add, because
    // each add writes through logbook_.
    QFETCH(int, kind);
    open();
    const CatalogInfo& info = infoOf(kind);
    // Every field filled as a user would, the same way for both adds.
    const auto fillAll = [&](QDialog& d, const QString& name) {
        // QCOMPARE returns from its function when it fails, and fillAll must return an int.
        // Wrapping the check in a void lambda lets a failure end only that lambda while fillAll
        // still returns the dialog result.
        [&] { QCOMPARE(d.windowTitle(), info.addCaption); }();
        switch (kind) {
        case Munitions: {
            auto& e = as<AmmunitionEditor>(d);
            // Each text field gets its own caption with one space on each side. The Munitions
            // check later expects "Type de balle" back without the spaces.
            for (LabeledEdit* f : {Ui::find<LabeledEdit>(e, "LabeledEditCalibre"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditNomBalle"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditTypeBalle"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditAmorce"),
                                   Ui::find<LabeledEdit>(e, "LabeledEditPoudre")})
                f->setText(" " + f->caption() + " ");
            // The numeric fields get "1,5", "2,5" up to "7,5" in list order, written with a
            // decimal comma. LabeledEditPoidsBalle, first in the list, is expected back as 1.5.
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
            // The drag function is typed in lower case and expected back as "G7".
            Ui::find<LabeledEdit>(e, "LabeledEditFctTrainee")->setText("g7");
            break;
        }
        case Optiques: {
            auto& e = as<OpticEditor>(d);
            Ui::find<LabeledEdit>(e, "LabeledEditZoom")->setText("5-25");
            Ui::find<LabeledEdit>(e, "LabeledEditHauteur")->setText("38");
            Ui::find<LabeledEdit>(e, "LabeledEditReticule")->setText("p4fl");
            Ui::find<LabeledEdit>(e, "LabeledEditFocal")->setText("ffp");
            // Illumination index 1 is expected stored as 1, and ComboBoxSystMesure index 0 as
            // "MRAD".
            Ui::find<QComboBox>(e, "ComboBoxIllumination")->setCurrentIndex(1);
            Ui::find<QComboBox>(e, "ComboBoxSystMesure")->setCurrentIndex(0);
            // The spaces around " 0,1 " are expected to survive, so this field is stored exactly
            // as typed.
            Ui::find<LabeledEdit>(e, "LabeledEditclicvalue")->setText(" 0,1 ");
            break;
        }
        case Stands: {
            auto& e = as<RangeEditor>(d);
            Ui::find<LabeledEdit>(e, "LabeledEditAdresse")->setText("Route du stand");
            // An empty postal code is expected to leave F_departement at 0.
            Ui::find<LabeledEdit>(e, "LabeledEditCodePostal")->setText("");
            Ui::find<LabeledEdit>(e, "LabeledEditVille")->setText("Tours");
            Ui::find<LabeledEdit>(e, "LabeledEditPays")->setText("France");
            Ui::find<LabeledEdit>(e, "LabeledEditTelephone")->setText("02 47");
            break;
        }
        default:
            break;
        }
        // The name is filled last, and the result of clickOk becomes the result of the dialog.
        fillName(kind, d, name);
        return clickOk(d);
    };

    // The first add goes through QuickAdd and names its row QUICK. The second goes through the
    // catalog window and names its row WINDOW.
    seam_->expectDialog([&](QDialog& d) { return fillAll(d, "QUICK"); });
    bool added = false;
    switch (kind) {
    case Munitions:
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
    // The quick add must report success, and seam_->done() must hold once the dialog handler has
    // run.
    QVERIFY(added);
    QVERIFY(seam_->done());

    // The window must be shown before F2 is sent, so that the key reaches it and opens the same
    // add dialog.
    const std::unique_ptr<CatalogWindow> w = window(kind);
    show(*w);
    seam_->expectDialog([&](QDialog& d) { return fillAll(d, "WINDOW"); });
    QTest::keyClick(w.get(), Qt::Key_F2);
    QVERIFY(seam_->done());

    // Every column but the key and the name holds the same value.
    const auto rowOf = [&](const QString& name) {
        // For each name, rowOf reads back the expression from otherColumns(kind). The name is
        // quoted through sqlText.
        return stored(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                          .arg(otherColumns(kind), info.table, nameColumn(kind), sqlText(name)))
            .toString();
    };
    // QUICK and WINDOW must each have a row. The non-empty check keeps two empty results from
    // passing the comparison as equal.
    QCOMPARE(count(kind), 2);
    QVERIFY(!rowOf("QUICK").isEmpty());
    QCOMPARE(rowOf("QUICK"), rowOf("WINDOW"));

    // What the session editor's user would check.
    switch (kind) {
    case Munitions:
        // The caption is expected trimmed, g7 upper-cased, "1,5" read as 1.5, and 3100 kept.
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
        // No typed field holds this date. The quick add is still expected to store the julian
        // value of 31/05/2025.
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

void TestQuickAdd::hostileNamesAreStoredAsTyped() {
    QFETCH(int, kind);
    open();
    // Quotes, a statement terminator, a comment and non-Latin letters: a value, never SQL.
    const QString name = QStringLiteral("O'REILLY \"X\"'); DROP TABLE T_SESSIONS;-- 射击");
    // Only the name is filled. Every other field keeps what the editor opens with.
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
    // The newest row is the one with the highest F_idx. It is read back through the logbook's own
    // query, with its column renamed N.
    logbook_->query().setSql(
        QStringLiteral("SELECT %1 AS N FROM %2 WHERE F_idx = (SELECT MAX(F_idx) FROM %2)")
            .arg(nameColumn(kind), infoOf(kind).table));
    logbook_->query().open();
    QCOMPARE(logbook_->query().fieldText("N"), name);
    logbook_->query().close();
    // T_SESSIONS still exists, so no part of the name ran as a statement.
    QCOMPARE(stored("SELECT COUNT(*) FROM sqlite_master WHERE name = 'T_SESSIONS'").toInt(), 1);
}

void TestQuickAdd::quickAddCancelledOrRefused() {
    QFETCH(int, kind);
    // The trigger is written into the file at path_ before open(). It aborts only an insert whose
    // name is exactly REFUS, and every other name is stored.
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
        // A name of a single space counts as blank. The click made inside the handler must raise
        // the mandatory message while the dialog stays open, and the second try with BON then
        // stores the row.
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
    QVERIFY(keyOf(kind, "BON") > 0);

    // A dialog closed with OK some other way, its mandatory field blank: refused after it closed.
    seam_->expectDialog([&](QDialog& d) {
        fillName(kind, d, "");
        return int(QDialog::Accepted);
    });
    seam_->expectPlain(info.mandatory);
    QVERIFY(!quickAdd());
    QCOMPARE(count(kind), 1);
}

int main(int argc, char** argv) {
    // The application object is built before the test runs, and qExec then calls the slots in
    // their declared order.
    CarnetirApplication app(argc, argv);
    TestQuickAdd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_quickadd.moc"
