// SPDX-License-Identifier: GPL-3.0-or-later
// Scores driven headless: series typed from the session editor and checked against the event's
// format, groups and their angles, target pictures kept with the session and shown in its
// details, the format dialog from the events catalog, the progression chart.
#include "catalogs/CatalogModel.h"
#include "catalogs/EventsCatalog.h"
#include "records/SessionEditor.h"
#include "reports/ChartsWindow.h"
#include "scores/FormatDialog.h"
#include "scores/ScoresDialog.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"
#include "widgets/ChartView.h"
#include "widgets/DateEdit.h"
#include "widgets/LabeledEdit.h"

#include <QAction>
#include <QBuffer>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTableView>

#include <memory>

namespace {

// A fixed today of 31/03/2026 is set on Clock in initTestCase. It makes "the current year" 2026
// and the current season the one from 01/09/2025.
const QDate kToday(2026, 3, 31);

void setText(QWidget& dialog, const char* name, const QString& text) {
    Ui::find<QLineEdit>(dialog, name)->setText(text);
}

// Encodes a 40×30 dark red image to PNG in memory. The tests compare these exact bytes with the
// stored blob and with the opened copy.
QByteArray png() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Every test gets a new Harness from init() with one weapon and one session on 01/03/2026. The
// session has the event "10 m Carabine" (read from the logbook, not inserted), a stand, a munition
// and a result text. cleanup() resets the harness, then checks its seam.
class TestScoresWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        useFrenchLocale();
        Clock::setToday(kToday);
    }
    void init();
    void cleanup() {
        tearDownThenCheck(h_->seam, [&] { h_.reset(); });
    }

    void seriesAreCheckedThenSavedWithTheSession();
    void aSessionAddedWithScoresIsTheOneSelected();
    void scoresThatNoLongerFitAreKeptAndTold();
    void anEventWithoutFormatTakesNoSeries();
    void picturesAttachShowAndGoWithTheSession();
    void aFileThatIsNoPictureIsRefusedAsATarget();
    void theFormatIsChosenFromTheEventsCatalog();
    void theProgressionChartShowsTotalsAverageAndBest();

private:
    // Opens the session editor on the first session, runs `scores` in the scores dialog, then
    // confirms the editor. `meanwhile` queues what the scores dialog asks in between.
    void editScores(std::function<int(ScoresDialog&)> scores, std::function<void()> meanwhile = {});
    void setFormat(int series, int shots, bool decimal);

    std::unique_ptr<Harness> h_;
    int weapon_ = 0, event_ = 0, session_ = 0;
};

void TestScoresWindows::init() {
    h_ = std::make_unique<Harness>();
    weapon_ = Fixtures::addArme(h_->path, {});
    // The event is looked up by name because it already exists in the new logbook.
    event_ = h_->stored("SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = '10 m Carabine'").toInt();
    Fixtures::Session s{weapon_, QDate(2026, 3, 1), 60};
    s.epreuve = event_;
    s.stand = Fixtures::insert(h_->path, "T_STANDS", {{"F_name", "'Club'"}});
    s.munition =
        Fixtures::insert(h_->path, "T_MUNITIONS", {{"F_fabriquant", "'RWS'"}, {"F_reference", "'R10'"}});
    s.resultat = QStringLiteral("Bonne séance");
    session_ = Fixtures::addSession(h_->path, s);
}

void TestScoresWindows::setFormat(int series, int shots, bool decimal) {
    // Writes the format row straight into the file before start(). INSERT OR REPLACE makes a
    // second call replace the first. The columns are event, series, shots, decimal flag and
    // per-shot maximum: 10.9 for decimal points, 10 for whole ones.
    Fixtures::exec(h_->path, QStringLiteral("INSERT OR REPLACE INTO T_FORMATS VALUES (%1, %2, %3, %4, %5)")
                                 .arg(event_)
                                 .arg(series)
                                 .arg(shots)
                                 .arg(decimal ? 1 : 0)
                                 .arg(decimal ? "10.9" : "10"));
}

void TestScoresWindows::editScores(std::function<int(ScoresDialog&)> scores,
                                   std::function<void()> meanwhile) {
    // Handlers run in the order queued. The editor's handler clicks ButtonScores, which opens the
    // scores dialog served by the next handler, and confirms the editor only after that dialog
    // returns.
    h_->seam.expectDialog([](QDialog& d) {
        auto& editor = Ui::as<SessionEditor>(d);
        QTest::mouseClick(Ui::find<QPushButton>(editor, "ButtonScores"), Qt::LeftButton);
        return Ui::ok(editor, Ui::find<QPushButton>(editor, "ButtonOk"));
    });
    h_->seam.expectDialog([scores](QDialog& d) { return scores(Ui::as<ScoresDialog>(d)); });
    // meanwhile is called after both dialog handlers are queued, so what it queues comes after
    // them in the seam.
    if (meanwhile)
        meanwhile();
    // Row 1 is the first session.
    h_->form->setCurrentSessionRow(1);
    Ui::find<QAction>(h_->form, "ActionEditSession")->trigger();
}

void TestScoresWindows::seriesAreCheckedThenSavedWithTheSession() {
    setFormat(6, 10, true);
    h_->start();
    // A series over the maximum is refused, and what was typed stays for the user to mend.
    editScores(
        [](ScoresDialog& d) {
            // QVERIFY and QCOMPARE return from the function they are in. Wrapping them in a void
            // lambda lets the handler still return its int on every path.
            [&] {
                QVERIFY2(Ui::find<QLabel>(d, "LabelFormat")
                             ->text()
                             .contains("6 séries de 10 coups, points décimaux"),
                         qPrintable(Ui::find<QLabel>(d, "LabelFormat")->text()));
                QVERIFY(Ui::find<QLineEdit>(d, "EditSerie6"));
            }();
            setText(d, "EditSerie1", "104,5");
            setText(d, "EditMouches1", "3");
            // 109.1 is over the decimal maximum of 10×10.9 = 109. OK is refused with the first
            // queued message, and the text typed stays in its field.
            setText(d, "EditSerie2", "109.1");
            QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonOk"), Qt::LeftButton);
            [&] {
                QVERIFY(d.isVisible() || d.result() != QDialog::Accepted);
                QCOMPARE(Ui::find<QLineEdit>(d, "EditSerie2")->text(), QStringLiteral("109.1"));
            }();
            setText(d, "EditSerie2", "103");
            // Inner tens in series 3 without points is refused by the second queued message. The
            // field is then emptied before the final OK.
            setText(d, "EditMouches3", "2");
            QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonOk"), Qt::LeftButton);
            setText(d, "EditMouches3", "");
            [&] {
                // 104.5 + 103 = 207.5 with 3 inner tens from series 1.
                QVERIFY(Ui::find<QLabel>(d, "LabelTotal")->text().startsWith("Total : 207,5 - 3 mouches"));
            }();
            QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonAjouterGroupement"), Qt::LeftButton);
            setText(d, "EditDistance1", "100");
            setText(d, "EditTaille1", "29,089");
            [&] {
                // 29.089 mm at 100 m is 1 MOA, the same case as groupsAsAngles, shown to two
                // decimals.
                QCOMPARE(Ui::find<QLabel>(d, "LabelAngle1")->text(), QStringLiteral("1,00 MOA - 0,29 mrad"));
            }();
            // The checked box writes the score at the head of the session's result text, as the
            // F_resultat check below shows.
            Ui::find<QCheckBox>(d, "CheckBoxTotalResultat")->setChecked(true);
            return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
        },
        [&] {
            h_->seam.expectPlain(
                QStringLiteral("La série 2 dépasse le maximum de l'épreuve : 109 points au plus."));
            h_->seam.expectPlain(QStringLiteral("La série 3 a des mouches mais pas de points."));
        });
    // done() confirms that every queued dialog and message was consumed.
    QVERIFY(h_->seam.done());
    QCOMPARE(h_->count("T_SCORES WHERE F_idsession = " + QString::number(session_)), 2);
    QCOMPARE(h_->stored("SELECT SUM(F_points) FROM T_SCORES").toDouble(), 207.5);
    QCOMPARE(h_->stored("SELECT F_mouches FROM T_SCORES WHERE F_serie = 1").toInt(), 3);
    QCOMPARE(h_->stored("SELECT F_taille FROM T_GROUPEMENTS").toDouble(), 29.089);
    QCOMPARE(h_->stored("SELECT F_resultat FROM T_SESSIONS").toString(),
             QStringLiteral("Total : 207,5 (3 mouches)\r\nBonne séance"));
    // The session's details show its score.
    QCOMPARE(Ui::find<QLabel>(h_->form, "LabelScore")->text(), QStringLiteral("Score : 207,5 (3 mouches)"));
    QVERIFY(Ui::find<QWidget>(h_->form, "PanelCibles")->isVisible());
}

void TestScoresWindows::aSessionAddedWithScoresIsTheOneSelected() {
    // Series already stored give the scores table keys far above the sessions' own: the key of
    // the new session must not be taken from the last score written with it.
    setFormat(2, 10, false);
    // The nine series are inserted raw on the first session.
    for (int serie = 1; serie <= 9; ++serie)
        Fixtures::exec(h_->path, QStringLiteral("INSERT INTO T_SCORES (F_idsession, F_serie, F_points) "
                                                "VALUES (%1, %2, 90)")
                                     .arg(session_)
                                     .arg(serie));
    h_->start();
    h_->seam.expectDialog([](QDialog& d) {
        auto& e = Ui::as<SessionEditor>(d);
        // The new session is told apart from the first one by its 20 shots, which the lookup below
        // uses.
        Ui::find<DateEdit>(e, "DateEditSession")->setText("20/03/2026");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxStands"), "Club");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxEpreuves"), "10 m Carabine");
        Ui::pick(Ui::find<QComboBox>(e, "ComboBoxMunitions"), "RWS - R10");
        Ui::find<LabeledEdit>(e, "LabeledEditTirs")->setText("20");
        QTest::mouseClick(Ui::find<QPushButton>(e, "ButtonScores"), Qt::LeftButton);
        return Ui::ok(e, Ui::find<QPushButton>(e, "ButtonOk"));
    });
    h_->seam.expectDialog([](QDialog& d) {
        auto& scores = Ui::as<ScoresDialog>(d);
        // The format is 2 whole-point series, so 95 and 97 fill it.
        setText(scores, "EditSerie1", "95");
        setText(scores, "EditSerie2", "97");
        return Ui::ok(scores, Ui::find<QPushButton>(scores, "ButtonOk"));
    });
    Ui::find<QAction>(h_->form, "ActionAddSession")->trigger();
    QVERIFY(h_->seam.done());
    const int added = h_->stored("SELECT F_idx FROM T_SESSIONS WHERE F_tirs = 20").toInt();
    QCOMPARE(h_->count("T_SCORES WHERE F_idsession = " + QString::number(added)), 2);
    const int row = h_->form->currentSessionRow();
    QVERIFY2(row > 0, "a session is selected");
    // The selected row is mapped to the model's row, and its carrier id must be the key of the
    // session just added.
    QCOMPARE(h_->form->views().sessions().row(SessionsModel::modelRow(row))->carrier.id, added);
}

void TestScoresWindows::scoresThatNoLongerFitAreKeptAndTold() {
    // Kept in decimal points, then the event went to whole points over five series.
    for (int serie = 1; serie <= 6; ++serie)
        Fixtures::insert(h_->path, "T_SCORES",
                         {{"F_idsession", QString::number(session_)},
                          {"F_serie", QString::number(serie)},
                          {"F_points", serie == 1 ? "104.5" : "100"}});
    // Under 5 whole-point series, series 1 (104.5) has a fraction and series 6 is beyond the
    // count. These two are the ones named as outside the format.
    setFormat(5, 10, false);
    h_->start();
    editScores([](ScoresDialog& d) {
        const QLabel* outside = Ui::find<QLabel>(d, "LabelHorsFormat");
        [&] {
            QVERIFY(outside->isVisibleTo(&d));
            QVERIFY2(outside->text().contains("séries 1, 6 enregistrées"), qPrintable(outside->text()));
            QCOMPARE(Ui::find<QLineEdit>(d, "EditSerie6")->text(), QStringLiteral("100"));
            // The six series total 5×100 + 104.5 = 604.5. The session's date of 01/03/2026 is
            // inside the season from 01/09/2025, so the record, the season best and the last score
            // all equal it.
            QCOMPARE(Ui::find<QLabel>(d, "LabelRecords")->text(),
                     QStringLiteral("Record : 604,5 - Saison : 604,5 - Dernier score : 604,5"));
        }();
        // Kept as they are, they do not stop the rest of the entry.
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    // Confirming without a change keeps all six rows.
    QCOMPARE(h_->count("T_SCORES"), 6);
    QCOMPARE(h_->stored("SELECT SUM(F_points) FROM T_SCORES").toDouble(), 604.5);
}

void TestScoresWindows::anEventWithoutFormatTakesNoSeries() {
    h_->start();
    editScores([](ScoresDialog& d) {
        [&] {
            QVERIFY(Ui::find<QLabel>(d, "LabelFormat")->text().contains("n'a pas de format"));
            // Without a format no series field is built. Any series lookup would fail, so
            // findChild tests for absence.
            QVERIFY(!d.findChild<QLineEdit*>("EditSerie1"));
            QVERIFY(!Ui::find<QCheckBox>(d, "CheckBoxTotalResultat")->isEnabled());
        }();
        // Groups need no format.
        QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonAjouterGroupement"), Qt::LeftButton);
        setText(d, "EditDistance1", "25");
        setText(d, "EditTaille1", "40");
        setText(d, "EditCoupsGroupement1", "5");
        return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
    });
    QCOMPARE(h_->count("T_SCORES"), 0);
    // The group is saved even though the event has no format.
    QCOMPARE(h_->stored("SELECT F_coups FROM T_GROUPEMENTS").toInt(), 5);
    // Groups alone: the details stay as they were.
    QVERIFY(!Ui::find<QWidget>(h_->form, "PanelCibles")->isVisible());
}

void TestScoresWindows::picturesAttachShowAndGoWithTheSession() {
    const QString picture = h_->filePath("cible du 1er mars.png");
    Fixtures::writeFile(picture, png());
    h_->start();
    editScores(
        [](ScoresDialog& d) {
            // The click asks for a file through the seam, which answers with the path queued by
            // meanwhile. The list then shows one item with a thumbnail icon.
            QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonAjouterCible"), Qt::LeftButton);
            [&] {
                const QListWidget* list = Ui::find<QListWidget>(d, "ListCibles");
                QCOMPARE(list->count(), 1);
                QVERIFY(!list->item(0)->icon().isNull());
            }();
            return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
        },
        [&] { h_->seam.expectOpenFile(picture); });
    // The stored document has the genre "cible", the session's key and the file's own name. Its
    // contents are the exact PNG bytes.
    QCOMPARE(h_->stored("SELECT F_genre || ' ' || F_idsession || ' ' || F_nom FROM T_DOCUMENTS").toString(),
             QStringLiteral("cible %1 cible du 1er mars.png").arg(session_));
    QCOMPARE(h_->stored("SELECT hex(F_contenu) FROM T_DOCUMENTS").toString(),
             QString(png().toHex().toUpper()));

    // Shown in the details, opened full size from there through a private copy.
    auto* thumbnails = Ui::find<QListWidget>(Ui::find<QWidget>(h_->form, "PanelCibles"), "ListCibles");
    QVERIFY(thumbnails->isVisible());
    QCOMPARE(thumbnails->count(), 1);
    // Activating the thumbnail opens a URL through the seam, which records it. It must be a local
    // file holding the same bytes.
    h_->seam.expectUrl();
    Q_EMIT thumbnails->itemActivated(thumbnails->item(0));
    QVERIFY(h_->seam.lastUrl.isLocalFile());
    QCOMPARE(Fixtures::fileBytes(h_->seam.lastUrl.toLocalFile()), png());

    // Deleting the session takes its picture along, and says so.
    h_->seam.expectConfirm(
        QStringLiteral("Ses scores, groupements et photos de cibles seront supprimés avec "
                       "elle.\r\nEtes-vous sûr(e) de vouloir supprimer la session du 01/03/2026 ?"),
        true);
    // After the delete, both the session and its picture row are gone.
    Ui::find<QAction>(h_->form, "ActionDellSession")->trigger();
    QCOMPARE(h_->count("T_SESSIONS"), 0);
    QCOMPARE(h_->count("T_DOCUMENTS"), 0);
}

// A text file named like a picture is not kept as a target: the user is told what a picture may be.
void TestScoresWindows::aFileThatIsNoPictureIsRefusedAsATarget() {
    const QString text = h_->filePath("cible.png");
    Fixtures::writeFile(text, "Série 1 : 95\nSérie 2 : 97\n");
    h_->start();
    editScores(
        [&](ScoresDialog& d) {
            // The warning is queued before the click because the click raises it. The list stays
            // empty and the dialog can still be confirmed.
            h_->seam.expectWarning(QStringLiteral(
                "Le fichier cible.png n'est pas une image : une cible s'ajoute en photo ou en image "
                "numérisée (PNG, JPEG, BMP, GIF, WebP ou TIFF)."));
            QTest::mouseClick(Ui::find<QPushButton>(d, "ButtonAjouterCible"), Qt::LeftButton);
            [&] { QCOMPARE(Ui::find<QListWidget>(d, "ListCibles")->count(), 0); }();
            return Ui::ok(d, Ui::find<QPushButton>(d, "ButtonOk"));
        },
        [&] { h_->seam.expectOpenFile(text); });
}

void TestScoresWindows::theFormatIsChosenFromTheEventsCatalog() {
    // This event is looked up by name because it exists in the new logbook.
    const int pistol =
        h_->stored("SELECT F_idx FROM T_EPREUVES WHERE F_epreuve = '25 m Pistolet standard'").toInt();
    QVERIFY(h_->open());
    EventsCatalog catalog(h_->logbook);
    catalog.load();
    QMenu* popup = catalog.findChild<QMenu*>("PopupMenuEpreuve");
    QVERIFY(popup);
    // The common items keep their places; the format comes last.
    QStringList names;
    // Separators have an empty objectName, so they show up as "" in the expected order.
    for (const QAction* a : popup->actions())
        names << a->objectName();
    QCOMPARE(names, (QStringList{"PopupMenuAddEpreuve", "PopupMenuEditEpreuve", "", "PopupMenuDellEpreuve",
                                 "", "PopupMenuFormatEpreuve"}));
    QAction* format = Ui::find<QAction>(&catalog, "PopupMenuFormatEpreuve");
    QCOMPARE(format->text(), QStringLiteral("Format de l'épreuve…"));

    // Without a selection it says so.
    h_->seam.expectPlain(QStringLiteral("Aucune épreuve sélectionnée"));
    // No row is selected yet, which produces the queued message.
    format->trigger();

    // The loop stops once the selected key is the pistol event's key.
    for (int row = 1; row <= catalog.model()->rowCount(); ++row) {
        catalog.setCurrentRow(row);
        if (catalog.selectedKey() == pistol)
            break;
    }
    QCOMPARE(catalog.selectedKey(), pistol);
    h_->seam.expectDialog([](QDialog& d) {
        auto& dialog = Ui::as<FormatDialog>(d);
        [&] {
            QCOMPARE(Ui::find<QLabel>(dialog, "LabelEpreuve")->text(),
                     QStringLiteral("25 m Pistolet standard"));
        }();
        auto* presets = Ui::find<QComboBox>(dialog, "ComboBoxFormats");
        // The preset is picked by its text, then activated is emitted by hand, since
        // setCurrentIndex alone does not emit it. 12 series of 5 whole-point shots give 5×10 = 50
        // per series and 12×50 = 600 in total.
        const int index = presets->findText("25 m pistolet : 12 séries de 5, points entiers");
        presets->setCurrentIndex(index);
        Q_EMIT presets->activated(index);
        [&] {
            QCOMPARE(Ui::find<QSpinBox>(dialog, "SpinSeries")->value(), 12);
            QCOMPARE(Ui::find<QSpinBox>(dialog, "SpinCoups")->value(), 5);
            QVERIFY(!Ui::find<QCheckBox>(dialog, "CheckBoxDecimal")->isChecked());
            QCOMPARE(Ui::find<QLabel>(dialog, "LabelMaximum")->text(),
                     QStringLiteral("50 points par série, 600 points au total"));
        }();
        // Each ready-made format stays editable.
        Ui::find<QSpinBox>(dialog, "SpinSeries")->setValue(6);
        // Editing a value takes the combo back to index 0, so the preset no longer claims the
        // format.
        [&] { QCOMPARE(presets->currentIndex(), 0); }();
        return Ui::ok(dialog, Ui::find<QPushButton>(dialog, "ButtonOk"));
    });
    format->trigger();
    // The stored row is 6 series of 5, not decimal, with a per-shot maximum that reads back as
    // 10.0.
    QCOMPARE(
        h_->stored("SELECT F_series || '×' || F_coups || ' ' || F_decimal || ' ' || F_maxcoup FROM T_FORMATS "
                   "WHERE F_idepreuve = " +
                   QString::number(pistol))
            .toString(),
        QStringLiteral("6×5 0 10.0"));
}

void TestScoresWindows::theProgressionChartShowsTotalsAverageAndBest() {
    // Each session gets one series holding its whole total.
    const auto scored = [&](const QDate& day, double total) {
        Fixtures::Session s{weapon_, day, 60};
        s.epreuve = event_;
        const int key = Fixtures::addSession(h_->path, s);
        Fixtures::insert(
            h_->path, "T_SCORES",
            {{"F_idsession", QString::number(key)}, {"F_serie", "1"}, {"F_points", QString::number(total)}});
    };
    // The three totals are 590 at the end of the 2024–25 season, then 580 and 585.5 in the season
    // from 01/09/2025.
    scored(QDate(2025, 8, 31), 590);
    scored(QDate(2025, 9, 1), 580);
    scored(QDate(2026, 1, 10), 585.5);
    h_->start();
    h_->form->setCurrentWeaponRow(1);
    h_->form->showSessionsOfCurrentWeapon();
    QApplication::setActiveWindow(h_->form);
    // Ctrl+G opens the charts window, which needs the main window active to receive the key.
    QTest::keyClick(h_->form, Qt::Key_G, Qt::ControlModifier);
    auto* charts = h_->form->findChild<ChartsWindow*>();
    QVERIFY(charts);
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(ChartsWindow::Progression);
    auto* events = Ui::find<QComboBox>(charts, "ComboBoxEpreuve");
    QVERIFY(events->isVisible());
    events->setCurrentIndex(events->findText("10 m Carabine"));
    // activated is emitted by hand so that the chart reloads for the chosen event.
    Q_EMIT events->activated(events->currentIndex());
    // The main window shows the current year: the sessions of 2025 are not drawn, but the bests
    // count them.
    const ChartView& view = charts->chartView();
    QVERIFY2(!view.isShowingMessage(), qPrintable(view.message()));
    // With only 2026 shown, series 0 holds a single point (10/01/2026). Its index 1 therefore has
    // no tooltip. The record of 590 is max over all three sessions. The season best is max(580,
    // 585.5). The last three average (590+580+585.5)/3 = 585.17, shown as 585,2.
    QCOMPARE(view.seriesCount(), 3);
    QVERIFY2(view.title().endsWith("Record : 590 - Saison : 585,5 - Moyenne des 3 derniers : 585,2"),
             qPrintable(view.title()));
    QCOMPARE(view.toolTipText(0, 0), QStringLiteral("10/01/2026\nTotal : 585,5"));
    QCOMPARE(view.toolTipText(0, 1), QString());
    // Series 2 is the best so far, which already carries the 590 of August 2025 on the only drawn
    // date.
    QCOMPARE(view.toolTipText(2, 0), QStringLiteral("10/01/2026\nRecord personnel : 590"));

    // The title is shown as typed, on two lines: the event's name is no markup.
    Fixtures::exec(
        h_->path,
        "UPDATE T_EPREUVES SET F_epreuve = '<b>10 m</b> Carabine' WHERE F_epreuve = '10 m Carabine'");
    // Emitting activated again rereads the event's name from the file.
    Q_EMIT events->activated(events->currentIndex());
    QVERIFY(view.title().startsWith("<b>10 m</b> Carabine - SAKO - TRG 42 (L'année en cours)\nRecord : 590"));
    // The view keeps the title as plain text, while the chart receives it escaped as HTML with
    // <br/> for the line break.
    QVERIFY2(view.findChild<QChartView*>()->chart()->title().startsWith(
                 "&lt;b&gt;10 m&lt;/b&gt; Carabine - SAKO - TRG 42 (L'année en cours)<br/>Record"),
             qPrintable(view.findChild<QChartView*>()->chart()->title()));

    // Every period: the August session is drawn, and is of the season before.
    charts->followSessionsView(weapon_, Periods::All);
    QVERIFY2(view.title().endsWith("Record : 590 - Saison : 585,5 - Moyenne des 3 derniers : 585,2"),
             qPrintable(view.title()));
    QCOMPARE(view.toolTipText(0, 0), QStringLiteral("31/08/2025\nTotal : 590"));
    QCOMPARE(view.toolTipText(2, 2), QStringLiteral("10/01/2026\nRecord personnel : 590"));
    // The value axis spans the totals, not zero to them.
    const auto [low, high] = view.valueAxisRange();
    QVERIFY2(low > 500 && low <= 580 && high >= 590 && high < 700,
             qPrintable(QString("%1 %2").arg(low).arg(high)));

    // Another chart hides the choice of event.
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(ChartsWindow::ShotsPerMonth);
    QVERIFY(!events->isVisible());
    charts->close();
}

QTEST_MAIN(TestScoresWindows)
#include "tst_scoreswindows.moc"
