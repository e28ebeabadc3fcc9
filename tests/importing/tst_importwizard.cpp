// SPDX-License-Identifier: GPL-3.0-or-later
// The import wizard and the merge dialog as a user goes through them from the main window: the
// columns guessed, each problem named in the preview, the entries to create, the simulation, the
// import and its undoing, the merge and the files refused.
#include "ImportTest.h"
#include "data/Formats.h"
#include "importing/ImportWizard.h"
#include "importing/MergeDialog.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/ScriptedSeam.h"
#include "support/Teardown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// A spreadsheet saved in Latin-1 with titles of its own, French dates and decimals: two lines of
// a stored weapon spelt otherwise, one of a new weapon, one whose date does not read.
QByteArray spreadsheet() {
    return QStringLiteral("Jour;Arme utilisée;Coups tirés;Température;Remarques\r\n"
                          "04/01/2025;sako trg42;50;4,5;Bon groupement\r\n"
                          "11/01/2025;SAKO - TRG 42;60;2;\r\n"
                          "18/01/2025;Tikka - T3x;20;6,5;\"Réglage\n+2 clics\"\r\n"
                          "32/01/2025;Tikka - T3x;40;;\r\n")
        .toLatin1();
}

void click(QDialog& dialog, const char* button) {
    QTest::mouseClick(Ui::find<QPushButton>(&dialog, button), Qt::LeftButton);
}

} // namespace

class TestImportWizard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void wizardGoesThroughItsPagesAndImports();
    void importIsUndone();
    void filesRefusedBeforeTheWizard_data();
    void filesRefusedBeforeTheWizard();
    void mergeShowsWhatItAddsThenMerges();
    void aFileWithoutTitlesLosesNoLine();
    void oneWeaponsExportGoesToTheWeaponChosen();
    void mergeListsWhatItAddsAndTakesAWeaponForAnother();

private:
    Harness* harness_ = nullptr;
    int sako_ = 0;
};

void TestImportWizard::initTestCase() {
    useFrenchLocale();
    // The sessions view shows the current period: the file's sessions are of this January.
    Clock::setToday(QDate(2025, 2, 1));
}

void TestImportWizard::init() {
    harness_ = new Harness;
    sako_ = Fixtures::addArme(harness_->path, {"SAKO", "TRG 42"});
    Fixtures::writeFile(harness_->dir.filePath("tableur.csv"), spreadsheet());
}

void TestImportWizard::cleanup() {
    tearDownThenCheck(harness_->seam, [&] {
        delete harness_;
        harness_ = nullptr;
    });
}

void TestImportWizard::wizardGoesThroughItsPagesAndImports() {
    harness_->start();
    harness_->seam.expectOpenFile(harness_->dir.filePath("tableur.csv"));
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& wizard = Ui::as<ImportWizard>(dialog);
        [&] { QCOMPARE(wizard.page(), ImportWizard::Columns); }();
        QStringList fields;
        for (int c = 0; c < 5; ++c)
            fields << Ui::find<QComboBox>(&wizard, QStringLiteral("ComboChamp%1").arg(c).toUtf8())
                          ->currentText();
        [&] {
            QCOMPARE(fields, (QStringList{"Date", "Arme", "Nombre de tirs", "Température", "Résultat"}));
        }();
        [&] {
            QCOMPARE(Ui::find<QComboBox>(&wizard, "ComboFormatDate")->currentText(),
                     QStringLiteral("JJ/MM/AAAA"));
        }();
        // A column the user does not want goes unread.
        Ui::pick(Ui::find<QComboBox>(&wizard, "ComboChamp3"), "(ignorée)");

        click(wizard, "ButtonSuivant");
        auto* preview = Ui::find<QTableWidget>(&wizard, "GridApercuImport");
        [&] {
            QCOMPARE(preview->rowCount(), 4);
            QCOMPARE(preview->item(2, 15)->text(), QStringLiteral("Réglage\n+2 clics"));
            QCOMPARE(preview->item(3, 1)->text(),
                     QStringLiteral("date illisible « 32/01/2025 » (format JJ/MM/AAAA)"));
        }();
        click(wizard, "ButtonSuivant");
        auto* toCreate = Ui::find<QListWidget>(&wizard, "ListACreer");
        [&] {
            QCOMPARE(toCreate->count(), 1);
            QCOMPARE(toCreate->item(0)->text(), QStringLiteral("Arme : Tikka - T3x (1 ligne)"));
        }();
        click(wizard, "ButtonSuivant");
        const QString simulation = Ui::find<QPlainTextEdit>(&wizard, "MemoSimulation")->toPlainText();
        [&] {
            QVERIFY2(simulation.contains("Séances à ajouter : 3"), qPrintable(simulation));
            QVERIFY2(simulation.contains("Lignes refusées : 1"), qPrintable(simulation));
        }();
        click(wizard, "ButtonImporter");
        [&] { QCOMPARE(wizard.page(), ImportWizard::Done); }();
        click(wizard, "ButtonFermerImport");
        return wizard.result();
    });
    harness_->seam.expectConfirm(
        QStringLiteral("3 séances vont être ajoutées à la base de données, après une "
                       "copie datée de celle-ci. Importer ?"),
        true);
    Ui::find<QAction>(harness_->form, "ActionImportSessions")->trigger();
    QCOMPARE(harness_->count("T_SESSIONS"), 3);
    QCOMPARE(harness_->stored("SELECT F_temperature || '|' || F_resultat FROM T_SESSIONS WHERE F_tirs = 50")
                 .toString(),
             QStringLiteral("|Bon groupement"));
    // The weapon on view keeps its place and shows its new sessions.
    QCOMPARE(harness_->form->views().weapons().rowCount(), 2);
    QCOMPARE(harness_->form->views().sessions().rowCount(), 2);
}

void TestImportWizard::importIsUndone() {
    harness_->start();
    harness_->seam.expectOpenFile(harness_->dir.filePath("tableur.csv"));
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& wizard = Ui::as<ImportWizard>(dialog);
        for (int i = 0; i < 3; ++i)
            click(wizard, "ButtonSuivant");
        click(wizard, "ButtonImporter");
        click(wizard, "ButtonAnnulerImport");
        click(wizard, "ButtonFermerImport");
        return wizard.result();
    });
    harness_->seam.expectConfirm(QString(), true)
        .expectConfirm(
            QStringLiteral("Remettre la base de données telle qu'elle était avant l'import ? Ce qui a été "
                           "fait depuis l'import sera perdu."),
            true)
        .expectInformation(QStringLiteral("La base de données est revenue à son état d'avant l'import."));
    Ui::find<QAction>(harness_->form, "ActionImportSessions")->trigger();
    QCOMPARE(harness_->count("T_SESSIONS"), 0);
    QCOMPARE(harness_->count("T_ARMES"), 1);
    QCOMPARE(harness_->form->views().weapons().rowCount(), 1);
}

void TestImportWizard::filesRefusedBeforeTheWizard_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("warning");
    QTest::newRow("binary") << "binaire.csv"
                            << "Le fichier binaire.csv n'est pas un fichier texte CSV.";
    QTest::newRow("titles only") << "titres.csv"
                                 << "Le fichier titres.csv ne contient que des titres, aucune séance.";
    QTest::newRow("the logbook itself") << "carnet.db"
                                        << "Le fichier choisi est la base de données ouverte elle-même.";
}

void TestImportWizard::filesRefusedBeforeTheWizard() {
    QFETCH(QString, file);
    QFETCH(QString, warning);
    Fixtures::writeFile(harness_->dir.filePath("binaire.csv"), QByteArray("\x00\x01\x02", 3));
    Fixtures::writeFile(harness_->dir.filePath("titres.csv"), "Date;Arme\n");
    harness_->start();
    harness_->seam.expectOpenFile(harness_->dir.filePath(file)).expectWarning(warning);
    Ui::find<QAction>(harness_->form, "ActionImportSessions")->trigger();
    QCOMPARE(harness_->count("T_SESSIONS"), 0);
}

void TestImportWizard::mergeShowsWhatItAddsThenMerges() {
    const QString other = Fixtures::newLogbook(harness_->dir.path(), "portable.db");
    const ImportTests::RichLogbook rich(other);
    harness_->start();
    harness_->seam.expectOpenFile(other);
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& merge = Ui::as<MergeDialog>(dialog);
        auto* grid = Ui::find<QTableWidget>(&merge, "GridFusion");
        [&] {
            QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Armes"));
            QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("2"));
            QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("1"));
        }();
        click(merge, "ButtonFusionner");
        click(merge, "ButtonFermerFusion");
        return merge.result();
    });
    harness_->seam.expectConfirm(QString(), true);
    Ui::find<QAction>(harness_->form, "ActionMergeLogbook")->trigger();
    QCOMPARE(harness_->count("T_SESSIONS"), rich.sessions);
    QCOMPARE(harness_->form->views().weapons().rowCount(), 3);
}

// The box unticked, every line is a session: the first one too, as the preview and the count say.
void TestImportWizard::aFileWithoutTitlesLosesNoLine() {
    Fixtures::writeFile(harness_->dir.filePath("sans-titres.csv"),
                        "03/02/2025;SAKO - TRG 42;10\n04/02/2025;SAKO - TRG 42;20\n");
    harness_->start();
    harness_->seam.expectOpenFile(harness_->dir.filePath("sans-titres.csv"));
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& wizard = Ui::as<ImportWizard>(dialog);
        auto* titles = Ui::find<QCheckBox>(&wizard, "CheckTitres");
        [&] { QCOMPARE(titles->text(), QStringLiteral("La première ligne contient les titres")); }();
        titles->setChecked(false);
        [&] {
            QCOMPARE(Ui::find<QLabel>(&wizard, "LabelFichierImport")->text(),
                     QStringLiteral("Encodage UTF-8, séparateur « ; », 2 lignes de données."));
        }();
        const char* const fields[] = {"Date", "Arme", "Nombre de tirs"};
        for (int c = 0; c < 3; ++c)
            Ui::pick(Ui::find<QComboBox>(&wizard, QStringLiteral("ComboChamp%1").arg(c).toUtf8()), fields[c]);
        click(wizard, "ButtonSuivant");
        auto* preview = Ui::find<QTableWidget>(&wizard, "GridApercuImport");
        [&] {
            QCOMPARE(preview->rowCount(), 2);
            // The day as it was understood, the order of day and month being a guess here.
            QCOMPARE(preview->item(0, 2)->text(), QStringLiteral("3 février 2025"));
            QVERIFY2(Ui::find<QLabel>(&wizard, "LabelAvertissementsImport")
                         ->text()
                         .contains("ordre des jours et des mois incertain : JJ/MM/AAAA retenu"),
                     qPrintable(Ui::find<QLabel>(&wizard, "LabelAvertissementsImport")->text()));
        }();
        click(wizard, "ButtonSuivant");
        click(wizard, "ButtonSuivant");
        click(wizard, "ButtonImporter");
        click(wizard, "ButtonFermerImport");
        return wizard.result();
    });
    harness_->seam.expectConfirm(QString(), true);
    Ui::find<QAction>(harness_->form, "ActionImportSessions")->trigger();
    QCOMPARE(harness_->count("T_SESSIONS"), 2);
    QCOMPARE(harness_->stored("SELECT SUM(F_tirs) FROM T_SESSIONS").toInt(), 30);
}

// "Exporter la vue…" writes one weapon's sessions without a weapon column: the user names the
// weapon of the whole file.
void TestImportWizard::oneWeaponsExportGoesToTheWeaponChosen() {
    Fixtures::addArme(harness_->path, {"CZ", "75"});
    Fixtures::writeFile(harness_->dir.filePath("vue.csv"),
                        "\xEF\xBB\xBF"
                        "Date;Lieu;Epreuve;Munitions;Nbr. Tirs;MDS;Décuivrant;Décarbonant;Nettoyage "
                        "MDS;Montant;Résultat;Total\r\n14/01/2025;;;;25;;;;;0,00;;\r\n");
    harness_->start();
    harness_->seam.expectOpenFile(harness_->dir.filePath("vue.csv"));
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& wizard = Ui::as<ImportWizard>(dialog);
        click(wizard, "ButtonSuivant");
        [&] {
            QCOMPARE(wizard.page(), ImportWizard::Columns);
            QCOMPARE(Ui::find<QLabel>(&wizard, "LabelProblemeColonnes")->text(),
                     QStringLiteral("Aucune colonne n'est associée à l'arme."));
        }();
        Ui::pick(Ui::find<QComboBox>(&wizard, "ComboArmeFichier"), "SAKO - TRG 42");
        click(wizard, "ButtonSuivant");
        click(wizard, "ButtonSuivant");
        click(wizard, "ButtonSuivant");
        click(wizard, "ButtonImporter");
        click(wizard, "ButtonFermerImport");
        return wizard.result();
    });
    harness_->seam.expectConfirm(QString(), true);
    Ui::find<QAction>(harness_->form, "ActionImportSessions")->trigger();
    QCOMPARE(harness_->stored("SELECT F_idarme || ' ' || F_tirs FROM T_SESSIONS").toString(),
             QStringLiteral("%1 25").arg(sako_));
    QCOMPARE(harness_->count("T_ARMES"), 2);
}

void TestImportWizard::mergeListsWhatItAddsAndTakesAWeaponForAnother() {
    // The portable logbook calls the SAKO otherwise, and has a note.
    const QString other = Fixtures::newLogbook(harness_->dir.path(), "portable.db");
    const int renamed = Fixtures::addArme(other, {"SAKO", "TRG-42 .338"});
    for (int day = 1; day <= 3; ++day) {
        Fixtures::addSession(harness_->path, {sako_, QDate(2025, 1, day), 20});
        Fixtures::addSession(other, {renamed, QDate(2025, 1, day), 20});
    }
    Fixtures::exec(other, "INSERT INTO T_NOTES (F_name) VALUES ('Réglages')");
    harness_->start();
    harness_->seam.expectOpenFile(other);
    harness_->seam.expectDialog([&](QDialog& dialog) {
        auto& merge = Ui::as<MergeDialog>(dialog);
        auto* tree = Ui::find<QTreeWidget>(&merge, "TreeFusion");
        const auto lines = [tree] {
            QStringList shown;
            for (int i = 0; i < tree->topLevelItemCount(); ++i) {
                shown << tree->topLevelItem(i)->text(0);
                for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                    shown << "  " + tree->topLevelItem(i)->child(j)->text(0);
            }
            return shown;
        };
        [&] {
            QCOMPARE(
                lines(),
                (QStringList{
                    "Armes", "  SAKO - TRG-42 .338 : nouvelle arme ; 3 séances comme celles de SAKO - TRG 42",
                    "Notes", "  Réglages", "Séances", "  SAKO - TRG-42 .338 : 3 séances à ajouter"}));
        }();
        // Taken for the SAKO here: its sessions are found there, nothing of it is added.
        auto* combo = Ui::find<QComboBox>(&merge, "ComboMemeArme1");
        combo->setCurrentIndex(combo->findText("SAKO - TRG 42"));
        Q_EMIT combo->activated(combo->currentIndex());
        QCoreApplication::processEvents();
        [&] {
            QCOMPARE(lines(), (QStringList{"Armes", "  SAKO - TRG-42 .338 : prise pour SAKO - TRG 42",
                                           "Notes", "  Réglages"}));
        }();
        click(merge, "ButtonFusionner");
        click(merge, "ButtonFermerFusion");
        return merge.result();
    });
    harness_->seam.expectConfirm(QString(), true);
    Ui::find<QAction>(harness_->form, "ActionMergeLogbook")->trigger();
    QCOMPARE(harness_->count("T_ARMES"), 1);
    QCOMPARE(harness_->count("T_SESSIONS"), 3);
    QCOMPARE(harness_->count("T_NOTES"), 1);
}

QTEST_MAIN(TestImportWizard)
#include "tst_importwizard.moc"
