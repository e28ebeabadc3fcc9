// SPDX-License-Identifier: GPL-3.0-or-later
// The weapon's file, the search in the national reference and the rack, driven as a user drives
// them from the main window.
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "weaponfile/DocumentsPanel.h"
#include "weaponfile/RackWindow.h"
#include "weaponfile/RgaReference.h"
#include "weaponfile/RgaSearchDialog.h"
#include "weaponfile/WeaponFileDialog.h"

#include <QBuffer>
#include <QCheckBox>
#include <QCompleter>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTableView>
#include <QTreeWidget>

namespace {

// Drives the weapon file dialog, the reference search dialog and the rack window through a Harness
// around the main window, whose seam answers each expected dialog, file picker, message and URL.
// Each expectDialog callback runs when its dialog opens, acts on widgets found by object name, and
// returns the dialog's result. Checks inside callbacks sit in lambdas called on the spot, because
// QCOMPARE and QVERIFY return from the enclosing function, which here must return a value.
// Standard paths are put in test mode before the default reference file is removed, and that file
// is removed again at the end, since it outlives each Harness. kMissing is the exact text shown
// when no reference has been imported.
const QString kMissing =
    QStringLiteral("Aucun référentiel des armes n'est encore importé.\n\n"
                   "Téléchargez l'export du Référentiel général des armes (RGA) sur data.gouv.fr, "
                   "fichier « export-catalogue-AAAAMMJJ.csv », puis importez-le par le menu "
                   "« Outils › Référentiel des armes (RGA) › Importer… ».");

// Encodes a small filled image as PNG in memory, giving the same bytes on every call, so documents
// that are opened or saved can be compared with a fresh call.
QByteArray png() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// h_ is rebuilt in init with one weapon in its logbook; tests call start themselves, so they can
// change the logbook file before the main window opens.
class TestWeaponFileWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Clock::setToday fixes the day that date fields take by default, which the cession date check
    // in fileIsFilledWithItsDocuments relies on.
    void initTestCase() {
        useFrenchLocale();
        QStandardPaths::setTestModeEnabled(true);
        Clock::setToday(QDate(2026, 3, 1));
        QFile::remove(RgaReference::defaultPath());
    }
    void cleanupTestCase() { QFile::remove(RgaReference::defaultPath()); }
    void init() {
        h_ = std::make_unique<Harness>();
        weapon_ = Fixtures::addArme(h_->path, {});
    }
    void cleanup() {
        tearDownThenCheck(h_->seam, [&] { h_.reset(); });
    }

    void fileIsFilledWithItsDocuments();
    void anEmptyFileLeavesAnOldLogbookAlone();
    void editorIsFilledFromTheReference();
    void rackShowsAndPrints();
    void aDamagedReferenceIsSaidInTheSearch();
    void eachKeystrokeOfTheSearchIsQuick();
    void categoryIsWrittenAsTheReferenceDoes();

private:
    std::unique_ptr<Harness> h_;
    int weapon_ = -1;
};

// Fills a file, adds, opens, saves and deletes documents in the dialog, then checks what the
// logbook and the saved copy hold once the dialog is closed with OK.
void TestWeaponFileWindows::fileIsFilledWithItsDocuments() {
    h_->start();
    const QString photo = h_->filePath("arme.png");
    Fixtures::writeFile(photo, png());
    const QString large = h_->filePath("scan.pdf");
    {
        QFile file(large);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // resize grows the file to 26 × 1024 × 1024 = 27 262 976 bytes without the test writing
        // its content, which is over the 25 Mo named in the warning.
        QVERIFY(file.resize(26 * 1024 * 1024));
    }
    h_->seam.expectDialog([&](QDialog& d) {
        auto& dialog = Ui::as<WeaponFileDialog>(d);
        Ui::activate(d);
        Ui::typeAndLeave(Ui::find<LabeledEdit>(d, "LabeledEditNumSerie"), "AB-1234");
        Ui::typeAndLeave(Ui::find<LabeledEdit>(d, "LabeledEditValeur"), "1250,5");
        // The cession date stored below equals the day set in initTestCase, so checking this box
        // fills it with today.
        Ui::find<QCheckBox>(d, "CheckBoxCedee")->setChecked(true);
        Ui::typeAndLeave(Ui::find<LabeledEdit>(d, "LabeledEditCessionnaire"), "M. Durand");
        // The kind picked here is given to the documents added after it, as the check on
        // listed[0].kind shows.
        Ui::pick(Ui::find<QComboBox>(d, "ComboBoxGenre"), "photo");
        h_->seam.expectOpenFile(photo);
        Ui::find<QPushButton>(d, "ButtonAddDocument")->click();
        // Over the limit: said, and nothing kept.
        h_->seam.expectOpenFile(large).expectWarning(QStringLiteral(
            "Ces fichiers ne sont pas ajoutés :\n\n« scan.pdf » dépasse 25 Mo : il n'est pas ajouté."));
        Ui::find<QPushButton>(d, "ButtonAddDocument")->click();
        // Dropped files are added the same way.
        dialog.documents()->addFiles({photo});
        const std::vector<Document>& listed = dialog.documents()->documents();
        // listed is a reference into the panel, so its size is read as the panel stands at this
        // point.
        [&] {
            QCOMPARE(int(listed.size()), 2);
            QCOMPARE(listed[0].kind, QStringLiteral("photo"));
            QCOMPARE(listed[0].mime, QStringLiteral("image/png"));
        }();
        // Opened from a private copy.
        h_->seam.expectUrl(true);
        Ui::find<QPushButton>(d, "ButtonOpenDocument")->click();
        [&] {
            QVERIFY(h_->seam.lastUrl.isLocalFile());
            QFile copy(h_->seam.lastUrl.toLocalFile());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), png());
            // None of read by others, write by others or read by group may be set on the private
            // copy.
            QCOMPARE(copy.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup),
                     QFile::Permissions());
        }();
        // Saved elsewhere byte for byte, then one deleted after its confirmation.
        h_->seam.expectSaveFile(h_->filePath("copie.png"));
        Ui::find<QPushButton>(d, "ButtonSaveDocument")->click();
        // Both documents are named arme.png, and deleting one of them leaves the single stored
        // document counted below.
        h_->seam.expectConfirm(QStringLiteral("Supprimer le document « arme.png » de la fiche ?"), true);
        Ui::find<QPushButton>(d, "ButtonDeleteDocument")->click();
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    QTest::keyClick(h_->form, Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(h_->count("T_DOCUMENTS"), 1);
    QCOMPARE(h_->stored("SELECT F_numserie FROM T_FICHES WHERE F_idarme = " + QString::number(weapon_)),
             QVariant("AB-1234"));
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_FICHES").toDouble(), 1250.5);
    QCOMPARE(h_->stored("SELECT F_cessionnaire FROM T_FICHES"), QVariant("M. Durand"));
    // date() normalises however the date is stored, so only the day is compared.
    QCOMPARE(h_->stored("SELECT date(F_datecession) FROM T_FICHES"), QVariant("2026-03-01"));
    QFile saved(h_->filePath("copie.png"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), png());
}

// Pressing OK with nothing entered must not create the two tables on a logbook that lacks them.
void TestWeaponFileWindows::anEmptyFileLeavesAnOldLogbookAlone() {
    Fixtures::exec(h_->path, "DROP TABLE T_FICHES; DROP TABLE T_DOCUMENTS;");
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        Ui::as<WeaponFileDialog>(d);
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionFicheArme")->trigger();
    QCOMPARE(
        h_->stored("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('T_FICHES', 'T_DOCUMENTS')").toInt(),
        0);
}

void TestWeaponFileWindows::editorIsFilledFromTheReference() {
    h_->start();
    // Without a reference, the button says how to get one.
    h_->seam.expectDialog([&](QDialog& d) {
        h_->seam.expectInformation(kMissing);
        Ui::find<QPushButton>(d, "ButtonChercherRga")->click();
        return QDialog::Rejected;
    });
    QTest::keyClick(h_->form, Qt::Key_F2, Qt::ControlModifier);

    const QString csv = h_->filePath("export-catalogue-20251130.csv");
    // Latin-1 again, and with a typeArme column that fills the type field.
    Fixtures::writeFile(
        csv, QString::fromUtf8("referenceRGA;typeArme;marque;modele;calibreCanonUn;classementFrancais\n"
                               "AJ526;CARABINE;MAUSER;KARABINER 98 K;22 LONG RIFLE;C 1° b)\n")
                 .toLatin1());
    // expectOpenFile answers the import's file picker, and the message gives the date read from
    // the file name together with the model count.
    h_->seam.expectOpenFile(csv).expectInformation(
        QStringLiteral("Référentiel des armes importé : export du 30/11/2025, 1 modèle."));
    Ui::find<QAction>(h_->form, "ActionImportRga")->trigger();

    // Nested expectDialog: the search dialog is expected only once the weapon dialog is open, and
    // its result fills the weapon dialog's fields.
    h_->seam.expectDialog([&](QDialog& d) {
        h_->seam.expectDialog([&](QDialog& search) {
            auto& dialog = Ui::as<RgaSearchDialog>(search);
            dialog.setSearchText(QStringLiteral("karab mau"));
            [&] { QCOMPARE(dialog.resultCount(), 1); }();
            return Ui::ok(search, Ui::find<QPushButton>(search, "ButtonOk"));
        });
        Ui::find<QPushButton>(d, "ButtonChercherRga")->click();
        [&] {
            QCOMPARE(Ui::find<LabeledEdit>(d, "LabeledEditMarque")->text(), QStringLiteral("MAUSER"));
            // The type shows only its first letter in capitals, while make and calibre keep the
            // reference's upper case.
            QCOMPARE(Ui::find<LabeledEdit>(d, "LabeledEditType")->text(), QStringLiteral("Carabine"));
            QCOMPARE(Ui::find<LabeledEdit>(d, "LabeledEditCalibre")->text(), QStringLiteral("22 LONG RIFLE"));
        }();
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionAddArme")->trigger();
    // The new weapon's F_idx is found by its make; its file must then carry the reference and
    // category chosen in the search.
    const QString key = h_->stored("SELECT F_idx FROM T_ARMES WHERE F_marque = 'MAUSER'").toString();
    QVERIFY(!key.isEmpty());
    QCOMPARE(h_->stored("SELECT F_refrga || ' ' || F_categorie FROM T_FICHES WHERE F_idarme = " + key),
             QVariant("AJ526 C 1° b)"));
}

void TestWeaponFileWindows::rackShowsAndPrints() {
    // A file in category B is written before start, so the rack lists the weapon.
    Fixtures::exec(h_->path, "INSERT INTO T_FICHES (F_idarme, F_categorie, F_numserie) VALUES (" +
                                 QString::number(weapon_) + ", 'B 1°', 'SER-1')");
    h_->start();
    const QString pdf = h_->filePath("etat.pdf");
    h_->seam.expectDialog([&](QDialog& d) {
        auto& window = Ui::as<RackWindow>(d);
        [&] {
            // The single weapon is the one line of held[1] and the first child of top row 1 of the
            // six top rows, and column 3 shows its serial.
            QCOMPARE(int(window.rack().held[1].lines.size()), 1);
            const QTreeWidget* tree = Ui::find<QTreeWidget>(d, "TreeRatelier");
            QCOMPARE(tree->topLevelItemCount(), 6);
            QCOMPARE(tree->topLevelItem(1)->child(0)->text(3), QStringLiteral("SER-1"));
        }();
        Ui::activate(d);
        // The limit typed here is saved to Carnetir.cfg, which is checked after the window closes.
        Ui::typeAndLeave(Ui::find<LabeledEdit>(d, "LabeledEditLimiteB"), "1");
        h_->seam.expectSaveFile(pdf);
        // The state button asks for a file, which the seam answers with pdf, and the PDF must
        // exist afterwards.
        Ui::find<QPushButton>(d, "ButtonEtatRatelier")->click();
        return QDialog::Rejected;
    });
    Ui::find<QAction>(h_->form, "ActionShowRatelier")->trigger();
    QVERIFY(QFile::exists(pdf));
    QVERIFY(Fixtures::fileBytes(h_->filePath("Carnetir.cfg")).contains("LimiteB=1"));
}

// A reference that cannot be read shows no list that would look complete: the count says why.
void TestWeaponFileWindows::aDamagedReferenceIsSaidInTheSearch() {
    // The file is no SQLite database, so reading it fails, while info reports a present reference
    // with one model, so the dialog searches instead of reporting that none is imported.
    const QString path = h_->filePath("referentiel-rga.sqlite");
    Fixtures::writeFile(path, QByteArray(4096, 'x'));
    RgaReference::Info info;
    info.present = true;
    info.models = 1;
    RgaSearchDialog dialog(path, info);
    dialog.setSearchText(QStringLiteral("mauser"));
    QCOMPARE(dialog.resultCount(), 0);
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    // Exactly one label carries the read error; all label texts are joined into the failure
    // message.
    QVERIFY2(texts.filter(QStringLiteral("Le référentiel n'a pas pu être lu : ")).size() == 1,
             qPrintable(texts.join('|')));
}

// The category typed is written as the reference writes it, what cannot be read is refused;
// amounts show their thousands apart and keep them.
void TestWeaponFileWindows::categoryIsWrittenAsTheReferenceDoes() {
    h_->start();
    h_->seam.expectDialog([&](QDialog& d) {
        Ui::activate(d);
        auto* category = Ui::find<LabeledEdit>(d, "LabeledEditCategorie");
        [&] {
            QVERIFY(category->edit()->completer());
            const QStringList offered =
                qobject_cast<QStringListModel*>(category->edit()->completer()->model())->stringList();
            // The completer offers the groups first, in the order A1, A2, B, C, D.
            QCOMPARE(offered.mid(0, 5), QStringList({"A1", "A2", "B", "C", "D"}));
        }();
        Ui::typeAndLeave(category, "Catégorie Z");
        // The refusal is expected only for the OK click below, and the dialog must stay open after
        // it.
        h_->seam.expectPlain(QStringLiteral("« Catégorie Z » n'est pas une catégorie : écrivez-la comme le "
                                            "RGA, par exemple « B 1° », « C 1° b) » ou « A1 »."));
        Ui::find<QPushButton>(d, "ButtonOk")->click();
        [&] { QVERIFY(d.isVisible()); }();
        // Cleared first, so the new text replaces the refused one.
        category->setText(QString());
        Ui::typeAndLeave(category, "cat. c 1 b");
        // The sloppy form is rewritten into the reference form when the field is left.
        [&] { QCOMPARE(category->text(), QStringLiteral("C 1° b)")); }();
        auto* price = Ui::find<LabeledEdit>(d, "LabeledEditPrixAchat");
        Ui::typeAndLeave(price, "118760,39");
        [&] {
            // The group separator comes from the locale, and the decimals stay as typed.
            QCOMPARE(price->text(), QString(QStringLiteral("118") + QLocale().groupSeparator() + "760,39"));
        }();
        // A plain typed space is accepted as the group separator and reads as 1250.5.
        Ui::typeAndLeave(Ui::find<LabeledEdit>(d, "LabeledEditValeur"), "1 250,50");
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionFicheArme")->trigger();
    QCOMPARE(h_->stored("SELECT F_categorie FROM T_FICHES"), QVariant("C 1° b)"));
    // Stored as numbers, not as the text shown.
    QCOMPARE(h_->stored("SELECT F_prixachat FROM T_FICHES").toDouble(), 118760.39);
    QCOMPARE(h_->stored("SELECT F_valeur FROM T_FICHES").toDouble(), 1250.5);

    // Shown again as it was typed: "1 250,50" stays so.
    h_->seam.expectDialog([&](QDialog& d) {
        [&] {
            // The typed space comes back as the locale's group separator, and the trailing zero is
            // kept.
            QCOMPARE(Ui::find<LabeledEdit>(d, "LabeledEditValeur")->text(),
                     QString(QStringLiteral("1") + QLocale().groupSeparator() + "250,50"));
        }();
        return QDialog::Rejected;
    });
    Ui::find<QAction>(h_->form, "ActionFicheArme")->trigger();
}

// The list of a keystroke is filled, laid out and painted while the user waits: with 65 000
// models and two hundred shown, each key must come back at once, not after seconds of measuring.
void TestWeaponFileWindows::eachKeystrokeOfTheSearchIsQuick() {
    // 65 000 models cycling through five makes, 13 000 each; a search that matches thousands is
    // expected to list 200.
    QByteArray bytes = "referenceRGA;marque;modele;calibreCanonUn;classementFrancais\n";
    const char* const makes[] = {"GLOCK", "BERETTA", "GLENFIELD", "SIG SAUER", "WALTHER"};
    for (int i = 0; i < 65000; ++i)
        bytes += "R" + QByteArray::number(i) + ";" + makes[i % 5] + ";MODELE " + QByteArray::number(i) +
                 ";9X19;B 1°\n";
    const QString csv = h_->filePath("export-catalogue-20260101.csv");
    Fixtures::writeFile(csv, bytes);
    const QString path = h_->filePath("referentiel-rga.sqlite");
    // Imported directly, without the main window, into a file in the harness folder.
    const RgaReference::ImportResult imported = RgaReference::import(csv, path);
    QVERIFY2(imported.ok, qPrintable(imported.error));

    RgaSearchDialog dialog(path, imported.info);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = Ui::find<QLineEdit>(dialog, "EditRechercheRga");
    const auto* list = Ui::find<QTableView>(dialog, "GridRga");
    QStringList slow;
    // Times one key press together with the events it queues, then checks that the dialog's count
    // and the table model agree.
    const auto stroke = [&](Qt::Key key, int expected) {
        QElapsedTimer timer;
        timer.start();
        QTest::keyClick(edit, key, Qt::NoModifier);
        // processEvents lets the update started by the key run before the elapsed time is read.
        QCoreApplication::processEvents();
        const qint64 ms = timer.elapsed();
        // Far above the 50 ms aimed at, so that a loaded machine does not fail it; a list
        // measured row by row takes seconds.
        if (ms > 1000)
            slow << QStringLiteral("%1 %2 ms").arg(edit->text()).arg(ms);
        QCOMPARE(dialog.resultCount(), expected);
        QCOMPARE(list->model()->rowCount(), expected);
    };
    // The first letters match far more than 200 models, so the list shows 200.
    stroke(Qt::Key_G, 200);
    stroke(Qt::Key_L, 200);
    stroke(Qt::Key_Backspace, 200);
    // Back to an empty field: an empty search lists nothing.
    stroke(Qt::Key_Backspace, 0);
    for (const char c : QByteArray("beretta"))
        stroke(Qt::Key(Qt::Key_A + (c - 'a')), 200);
    QVERIFY2(slow.isEmpty(), qPrintable(slow.join(QStringLiteral(", "))));
    // chosen() gives a model of the last search, whose make is the one typed.
    QCOMPARE(dialog.chosen()->marque, QStringLiteral("BERETTA"));
}

QTEST_MAIN(TestWeaponFileWindows)
#include "tst_weaponfilewindows.moc"
