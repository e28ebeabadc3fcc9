// SPDX-License-Identifier: GPL-3.0-or-later
// The charts window driven headless: opened with Ctrl+G, one at a time, following the main
// window's weapon and period, its four charts and their tooltips, empty states, saved pictures.

#include "data/Periods.h"
#include "reports/ChartsWindow.h"
#include "shell/Application.h"
#include "support/FrenchLocale.h"
#include "support/Harness.h"
#include "support/Teardown.h"
#include "widgets/ChartView.h"

#include <QAction>
#include <QFileInfo>
#include <QGraphicsView>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QWindow>

#include <memory>

using Fixtures::Arme;
using Fixtures::Session;

namespace {
// A fixed today, so "current year" and "current month" always resolve to 2026 and March 2026 for
// every test.
const QDate kToday(2026, 3, 31);
// Stored colours are 0xBBGGRR.
const int kRed = 0x0000FF;
// In 0xBBGGRR, 0xFF0000 is full blue. The charts rows expect it to come out as Qt::blue, just as
// kRed comes out as Qt::red.
const int kBlue = 0xFF0000;
} // namespace

class TestChartsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // QtTest calls init before each function and each data row, so every case starts from its own
    // new logbook and main window.
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup();

    void ctrlGOpensOneWindowThatFollowsTheMainWindow();
    void charts_data();
    void charts();
    void emptyStates_data();
    void emptyStates();
    void savingWritesThePicture_data();
    void savingWritesThePicture();
    void pointerOverABarShowsItsValue();
    void legendTellsThresholdsFromCounts();
    void partialFirstMonthIsMarked();

private:
    // Owns the logbook, main window and scripted seam of the running case, and is reset in
    // cleanup.
    std::unique_ptr<Harness> h_;
    // Ids returned by addArme for the two weapons created in fill.
    int sako_ = 0;
    int cz_ = 0;
    // Two weapons in their own colours; the first cleaned once, the second fired in February only.
    void fill(bool priced = true);
    ChartsWindow* openCharts();
};

// French locale for month names such as "janvier" and for the decimal comma in "5,00". The fixed
// date is set once here and restored by tests that change it.
void TestChartsWindow::initTestCase() {
    useFrenchLocale();
    Clock::setToday(kToday);
}

void TestChartsWindow::cleanup() {
    // The harness is destroyed inside tearDownThenCheck, so the seam checks happen around the
    // teardown.
    tearDownThenCheck(h_->seam, [&] { h_.reset(); });
}

// SAKO has a copper threshold of 300 and is in red. It fires 10 shots on 15 January and 1 shot on
// 2 March with decuivrant set. CZ is in blue and fires 5 shots on 20 January and 4 on 1 February
// without ammunition.
void TestChartsWindow::fill(bool priced) {
    sako_ = Fixtures::addArme(h_->path, Arme{QStringLiteral("SAKO"), QStringLiteral("TRG 42"),
                                             QStringLiteral("A"), 300, 0, 0, kRed});
    cz_ = Fixtures::addArme(
        h_->path, Arme{QStringLiteral("CZ"), QStringLiteral("457"), QStringLiteral("A"), 0, 0, 0, kBlue});
    // The price per round is 0.5 or 0. Only SAKO's sessions use this ammunition, so January costs
    // 10 × 0.5 = 5,00.
    const int ammunition =
        Fixtures::insert(h_->path, "T_MUNITIONS", {{"F_prixunitaire", priced ? "0.5" : "0"}});
    Fixtures::addSession(h_->path, Session{sako_, QDate(2026, 1, 15), 10, ammunition});
    Session cleaned{sako_, QDate(2026, 3, 2), 1, ammunition};
    cleaned.decuivrant = true;
    Fixtures::addSession(h_->path, cleaned);
    Fixtures::addSession(h_->path, Session{cz_, QDate(2026, 2, 1), 4});
    Fixtures::addSession(h_->path, Session{cz_, QDate(2026, 1, 20), 5});
}

// Returns null when Ctrl+G made no window. findChild also shows that the window is a child of the
// main form.
ChartsWindow* TestChartsWindow::openCharts() {
    // The shortcut belongs to the main window: it must be the active one, as for a user.
    QApplication::setActiveWindow(h_->form);
    QTest::keyClick(h_->form, Qt::Key_G, Qt::ControlModifier);
    return h_->form->findChild<ChartsWindow*>();
}

void TestChartsWindow::ctrlGOpensOneWindowThatFollowsTheMainWindow() {
    fill();
    h_->start();
    // The weapons list shows CZ first: select SAKO.
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    QVERIFY(charts->isVisible());
    QVERIFY(charts->isWindow());
    // Kept above the main window: a dialog-type window, the main window its transient parent.
    QVERIFY(charts->windowType() == Qt::Dialog || charts->windowType() == Qt::Tool);
    QVERIFY(charts->windowHandle());
    QCOMPARE(charts->windowHandle()->transientParent(), h_->form->windowHandle());
    const ChartView& view = charts->chartView();
    // No period was chosen, so the main window's current-year period appears in the title.
    QCOMPARE(view.title(), QStringLiteral("Tirs par mois - SAKO - TRG 42 (L'année en cours)"));

    // A second Ctrl+G brings the same window back.
    QCOMPARE(openCharts(), charts);
    QCOMPARE(h_->form->findChildren<ChartsWindow*>().size(), 1);

    // Changing weapon in the main window retitles the already-open chart without reopening it.
    h_->form->setCurrentWeaponRow(1);
    h_->form->showSessionsOfCurrentWeapon();
    QCOMPARE(view.title(), QStringLiteral("Tirs par mois - CZ - 457 (L'année en cours)"));

    auto* period = Ui::find<QComboBox>(h_->form, "ComboBoxAffiche");
    // setCurrentIndex does not emit activated, and the main window reacts to activated, so the
    // signal is emitted by hand. CZ has nothing in March 2026.
    period->setCurrentIndex(Periods::CurrentMonth);
    Q_EMIT period->activated(Periods::CurrentMonth);
    QCOMPARE(view.message(), QStringLiteral("Aucune session de tir sur cette période."));
    period->setCurrentIndex(Periods::All);
    Q_EMIT period->activated(Periods::All);
    QCOMPARE(view.title(), QStringLiteral("Tirs par mois - CZ - 457 (Tout)"));

    // Another logbook, without a weapon: the window says so rather than keep the last figures.
    const QString empty = Fixtures::newLogbook(h_->dir.path(), QStringLiteral("vide.db"));
    // The seam answers the next file dialog with this path. Opening a logbook without weapons
    // replaces the chart with a message.
    h_->seam.expectOpenFile(empty);
    Ui::find<QAction>(h_->form, "ActionOpenDatabase")->trigger();
    QCOMPARE(view.message(), QStringLiteral("Ce carnet ne contient encore aucune arme."));
    // A file that is no logbook: refused, and nothing is read any more.
    const QString notALogbook = h_->dir.filePath(QStringLiteral("texte.db"));
    Fixtures::writeFile(notALogbook, "pas un carnet");
    // The open fails and the seam expects an error report. The chart then says no database is
    // open.
    h_->seam.expectOpenFile(notALogbook).expectError();
    Ui::find<QAction>(h_->form, "ActionOpenDatabase")->trigger();
    QCOMPARE(view.message(), QStringLiteral("Aucune base de données n'est ouverte."));
    // Reopening the original logbook brings the chart back for CZ over all periods.
    h_->seam.expectOpenFile(h_->path);
    Ui::find<QAction>(h_->form, "ActionOpenDatabase")->trigger();
    QCOMPARE(view.title(), QStringLiteral("Tirs par mois - CZ - 457 (Tout)"));

    // Closed, it goes; the next Ctrl+G makes a new one.
    Ui::find<QPushButton>(charts, "ButtonFermer")->click();
    // Retried because the window may be deleted later than the click. The following Ctrl+G must
    // build a new one.
    QTRY_VERIFY(!h_->form->findChild<ChartsWindow*>());
    QVERIFY(openCharts());
}

// Each row gives a chart kind, a weapon scope, the expected title and series colours, one bar by
// series and category index, and its expected tooltip.
void TestChartsWindow::charts_data() {
    QTest::addColumn<int>("chart");
    QTest::addColumn<bool>("allWeapons");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<int>("series");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("tip");

    const QColor red(Qt::red), blue(Qt::blue);
    // Current year gives January, February and March as points 0 to 2. March holds SAKO's single
    // shot, so the singular "tir" is used.
    QTest::newRow("shots of the weapon, in its colour")
        << int(ChartsWindow::ShotsPerMonth) << false
        << QStringLiteral("Tirs par mois - SAKO - TRG 42 (L'année en cours)") << QList<QColor>{red} << 0 << 2
        << QStringLiteral("SAKO - TRG 42\nmars 2026 : 1 tir");
    // CZ comes first in the list, so it is series 0 in blue and SAKO is series 1 in red. January
    // totals 10 + 5 = 15.
    QTest::newRow("shots of all weapons stacked in the list's order")
        << int(ChartsWindow::ShotsPerMonth) << true
        << QStringLiteral("Tirs par mois - Toutes les armes (L'année en cours)") << QList<QColor>{blue, red}
        << 1 << 0 << QStringLiteral("SAKO - TRG 42\njanvier 2026 : 10 tirs\nTotal du mois : 15 tirs");
    // February has only CZ's 4 shots, so the month total equals the weapon's count.
    QTest::newRow("stacked, a month of one weapon")
        << int(ChartsWindow::ShotsPerMonth) << true
        << QStringLiteral("Tirs par mois - Toutes les armes (L'année en cours)") << QList<QColor>{blue, red}
        << 0 << 1 << QStringLiteral("CZ - 457\nfévrier 2026 : 4 tirs\nTotal du mois : 4 tirs");
    // Session counts use one fixed colour, not the weapons' colours. January has SAKO on the 15th
    // and CZ on the 20th, giving 2.
    QTest::newRow("sessions of all weapons")
        << int(ChartsWindow::SessionsPerMonth) << true
        << QStringLiteral("Sessions par mois - Toutes les armes (L'année en cours)")
        << QList<QColor>{QColor(0x4A, 0x6F, 0x96)} << 0 << 0 << QStringLiteral("janvier 2026 : 2 sessions");
    // CZ's sessions have no ammunition, so only SAKO's 10 shots at 0,50 count.
    QTest::newRow("ammunition cost of the weapon")
        << int(ChartsWindow::CostPerMonth) << false
        << QStringLiteral("Coût des munitions par mois - SAKO - TRG 42 (L'année en cours)")
        << QList<QColor>{red} << 0 << 0 << QStringLiteral("janvier 2026 : 5,00");
    // Two counts (no moderator count: SAKO has no moderator threshold), and the one threshold set
    // (copper); all weapons does not apply.
    QTest::newRow("counts since each cleaning with the threshold")
        << int(ChartsWindow::SinceCleaning) << true
        << QStringLiteral("Tirs depuis chaque nettoyage - SAKO - TRG 42 (L'année en cours)")
        << QList<QColor>{QColor(0xB8, 0x73, 0x33), QColor(0x3C, 0x3C, 0x3C), QColor(0xB8, 0x73, 0x33)} << 1
        << 1 << QStringLiteral("02/03/2026\nTirs depuis décarbonant : 1");
    // Series 2 is the threshold line, the third entry in the legend order checked below.
    QTest::newRow("a threshold's tooltip")
        << int(ChartsWindow::SinceCleaning) << false
        << QStringLiteral("Tirs depuis chaque nettoyage - SAKO - TRG 42 (L'année en cours)")
        << QList<QColor>{QColor(0xB8, 0x73, 0x33), QColor(0x3C, 0x3C, 0x3C), QColor(0xB8, 0x73, 0x33)} << 2
        << 0 << QStringLiteral("Seuil décuivrant : 300 tirs");
}

// Selects the chart after the scope. Each row then checks the title, colours, one tooltip and the
// enabled state of the controls.
void TestChartsWindow::charts() {
    QFETCH(int, chart);
    QFETCH(bool, allWeapons);
    QFETCH(QList<QColor>, colors);
    fill();
    h_->start();
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    Ui::find<QRadioButton>(charts, allWeapons ? "RadioToutesArmes" : "RadioArmeSelectionnee")
        ->setChecked(true);
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(chart);

    const ChartView& view = charts->chartView();
    // On failure this prints the message shown instead of a chart.
    QVERIFY2(!view.isShowingMessage(), qPrintable(view.message()));
    QTEST(view.title(), "title");
    QList<QColor> shown;
    for (int s = 0; s < view.seriesCount(); ++s)
        shown << view.seriesColor(s);
    QCOMPARE(shown, colors);
    QFETCH(int, series);
    QFETCH(int, point);
    QTEST(view.toolTipText(series, point), "tip");
    // Point 99 lies beyond every category, and no tooltip is produced for it.
    QVERIFY(view.toolTipText(series, 99).isEmpty());
    QVERIFY(Ui::find<QPushButton>(charts, "ButtonEnregistrerImage")->isEnabled());
    // The all-weapons choice is disabled only for the since-cleaning chart.
    QCOMPARE(Ui::find<QRadioButton>(charts, "RadioToutesArmes")->isEnabled(),
             chart != ChartsWindow::SinceCleaning);
}

// content is 0 for an empty logbook, 1 for one weapon without sessions and 2 for the fill data.
void TestChartsWindow::emptyStates_data() {
    // No weapon at all, weapons without sessions, the full logbook.
    QTest::addColumn<int>("content");
    QTest::addColumn<bool>("priced");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("chart");
    QTest::addColumn<bool>("allWeapons");
    QTest::addColumn<QString>("message");

    const QString noSession = QStringLiteral("Aucune session de tir sur cette période.");
    const QString noWeapon = QStringLiteral("Ce carnet ne contient encore aucune arme.");
    const QString weaponWithout = QStringLiteral("Cette arme n'a encore aucune session de tir.");
    const QString logbookWithout = QStringLiteral("Ce carnet ne contient encore aucune session de tir.");
    // "No weapon" wins over any period, chart or scope.
    QTest::newRow("no weapon") << 0 << true << int(Periods::All) << int(ChartsWindow::ShotsPerMonth) << false
                               << noWeapon;
    QTest::newRow("no weapon, cleanings")
        << 0 << true << int(Periods::All) << int(ChartsWindow::SinceCleaning) << true << noWeapon;
    QTest::newRow("no weapon, all weapons")
        << 0 << true << int(Periods::All) << int(ChartsWindow::SessionsPerMonth) << true << noWeapon;
    QTest::newRow("weapon without sessions")
        << 1 << true << int(Periods::All) << int(ChartsWindow::ShotsPerMonth) << false << weaponWithout;
    // A weapon without sessions is reported even with a period set.
    QTest::newRow("weapon without sessions, cleanings")
        << 1 << true << int(Periods::CurrentMonth) << int(ChartsWindow::SinceCleaning) << false
        << weaponWithout;
    // For all weapons with no session anywhere, the logbook-wide message is shown instead of the
    // per-weapon one.
    QTest::newRow("no session in the logbook, all weapons")
        << 1 << true << int(Periods::CurrentYear) << int(ChartsWindow::CostPerMonth) << true
        << logbookWithout;
    // With today at 15 April 2026, the current month has no session even though the logbook has
    // some.
    QTest::newRow("no session in the period")
        << 2 << true << int(Periods::CurrentMonth) << int(ChartsWindow::ShotsPerMonth) << true << noSession;
    QTest::newRow("no session of the weapon in the period")
        << 2 << true << int(Periods::CurrentMonth) << int(ChartsWindow::SessionsPerMonth) << false
        << noSession;
    QTest::newRow("no cleaning count in the period")
        << 2 << true << int(Periods::CurrentMonth) << int(ChartsWindow::SinceCleaning) << false << noSession;
    // Price 0 over all periods: sessions exist, but the cost chart explains why it is empty.
    QTest::newRow("no ammunition price")
        << 2 << false << int(Periods::All) << int(ChartsWindow::CostPerMonth) << false
        << QStringLiteral(
               "Aucune munition à prix connu dans les sessions de cette période : le coût est nul.");
}

void TestChartsWindow::emptyStates() {
    QFETCH(int, content);
    QFETCH(bool, priced);
    QFETCH(int, period);
    QFETCH(int, chart);
    QFETCH(bool, allWeapons);
    if (content == 1)
        Fixtures::addArme(h_->path,
                          Arme{QStringLiteral("SAKO"), QStringLiteral("TRG 42"), QStringLiteral("A")});
    else if (content == 2)
        fill(priced);
    // Moved to April before the main window starts, so its periods are computed from that date.
    Clock::setToday(QDate(2026, 4, 15));
    h_->start();
    auto* periods = Ui::find<QComboBox>(h_->form, "ComboBoxAffiche");
    periods->setCurrentIndex(period);
    Q_EMIT periods->activated(period);
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    Ui::find<QRadioButton>(charts, allWeapons ? "RadioToutesArmes" : "RadioArmeSelectionnee")
        ->setChecked(true);
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(chart);
    // Put back after the chart is built, so later rows and functions again run on 31 March.
    Clock::setToday(kToday);

    QVERIFY(charts->chartView().isShowingMessage());
    QTEST(charts->chartView().message(), "message");
    QCOMPARE(charts->chartView().seriesCount(), 0);
    // With no chart drawn, there is nothing to save.
    QVERIFY(!Ui::find<QPushButton>(charts, "ButtonEnregistrerImage")->isEnabled());
}

// Rows give the name answered in the save dialog, the file expected on disk, its first bytes,
// whether a file exists there beforehand, and the answer to the replace question.
void TestChartsWindow::savingWritesThePicture_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("replace");

    // The PNG signature is given with an explicit length of 6 bytes. Both prefixes are compared
    // with startsWith.
    const QByteArray png("\x89PNG\r\n", 6), pdf("%PDF-");
    QTest::newRow("png") << "image.png"
                         << "image.png" << png << false << false;
    QTest::newRow("pdf, whatever the case") << "image.PDF"
                                            << "image.PDF" << pdf << false << false;
    // A suffix other than png or pdf gets ".png" appended, and a PNG is written.
    QTest::newRow("another suffix gets .png") << "image.jpg"
                                              << "image.jpg.png" << png << false << false;
    QTest::newRow("replacing an existing file") << "image.pdf"
                                                << "image.pdf" << pdf << true << true;
    // Refusing to replace leaves the old three-byte content in place.
    QTest::newRow("keeping an existing file") << "image.png"
                                              << "image.png" << QByteArray("old") << true << false;
    // An empty answer stands for a cancelled dialog, so nothing must be written.
    QTest::newRow("cancelled") << QString() << "image.png" << QByteArray() << false << false;
}

void TestChartsWindow::savingWritesThePicture() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QFETCH(bool, exists);
    QFETCH(bool, replace);
    const QByteArray pdf("%PDF-");
    fill();
    h_->start();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    const QString target = h_->dir.filePath(written);
    if (exists)
        Fixtures::writeFile(target, "old");
    // The seam answers the save dialog with this path, or with an empty string for cancel.
    h_->seam.expectSaveFile(chosen.isEmpty() ? QString() : h_->dir.filePath(chosen));
    // The replace question is expected only when the target already exists, and the seam gives the
    // row's answer.
    if (exists)
        h_->seam.expectConfirm(
            QStringLiteral("Le fichier %1 existe déjà. Voulez-vous le remplacer ?").arg(written), replace);
    QTest::mouseClick(Ui::find<QPushButton>(charts, "ButtonEnregistrerImage"), Qt::LeftButton);

    QCOMPARE(h_->seam.lastFileRequest.filter, QStringLiteral("Image PNG (*.png);;Document PDF (*.pdf)"));
    // The dialog starts in the folder that holds the logbook.
    QCOMPARE(h_->seam.lastFileRequest.folder, QFileInfo(h_->path).absolutePath());
    if (magic.isEmpty()) {
        QVERIFY(!QFile::exists(target));
        return;
    }
    const QByteArray bytes = Fixtures::fileBytes(target);
    QVERIFY2(bytes.startsWith(magic), bytes.left(16).constData());
    // Over 1000 bytes shows real content was written. The kept "old" file is exempt.
    if (magic != "old")
        QVERIFY(bytes.size() > 1000);
    // The PDF holds the chart as drawn, its texts included.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (magic == pdf && !pdftotext.isEmpty()) {
        QProcess reader;
        reader.start(pdftotext,
                     {QStringLiteral("-enc"), QStringLiteral("UTF-8"), target, QStringLiteral("-")});
        // Fails rather than hangs if pdftotext does not finish within 20 seconds.
        QVERIFY(reader.waitForFinished(20000));
        const QString text = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Tirs par mois - CZ - 457")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("févr. 2026")), qPrintable(text));
    }
    // Written through a temporary file: nothing else is left in the folder.
    const QStringList left = QDir(h_->dir.path()).entryList({QStringLiteral("image*")}, QDir::Files);
    // Exactly the expected name remains. In the ".jpg" row this also means no image.jpg was
    // created.
    QCOMPARE(left, QStringList{written});
}

void TestChartsWindow::pointerOverABarShowsItsValue() {
    fill();
    h_->start();
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    // Waits for the window to be shown so the viewport has its real size before any positions are
    // computed.
    QVERIFY(QTest::qWaitForWindowExposed(charts));
    // January's bar (ten shots) fills the lower part of the first third of the plot. The moves are
    // sent by hand: the offscreen platform turns no cursor move into a mouse event.
    auto* view = Ui::find<QGraphicsView>(charts, "ChartViewGraphique");
    QWidget* area = view->viewport();
    QString shown;
    // Moves in steps of 4 pixels at two-thirds height and stops at the first tooltip. At most one
    // third of the width is scanned.
    for (int x = 0; x < area->width() / 3 && shown.isEmpty(); x += 4) {
        const QPoint at(x, area->height() * 2 / 3);
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
        if (QToolTip::isVisible())
            shown = QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText();
    }
    // Converted from HTML. With one weapon there is no month-total line.
    QCOMPARE(shown, QStringLiteral("SAKO - TRG 42\njanvier 2026 : 10 tirs"));

    // The chart is replaced under the pointer when the main window moves to another weapon.
    h_->form->setCurrentWeaponRow(1);
    h_->form->showSessionsOfCurrentWeapon();
    // Pointer moves are sent over the rest of the replaced CZ chart, after which the title must
    // show that the new chart is in place.
    for (int x = area->width() / 3; x < area->width(); x += 8) {
        const QPoint at(x, area->height() * 2 / 3);
        QMouseEvent move(QEvent::MouseMove, at, area->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(area, &move);
    }
    QCOMPARE(charts->chartView().title(), QStringLiteral("Tirs par mois - CZ - 457 (L'année en cours)"));
}

void TestChartsWindow::legendTellsThresholdsFromCounts() {
    fill();
    h_->start();
    h_->form->setCurrentWeaponRow(2);
    h_->form->showSessionsOfCurrentWeapon();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(ChartsWindow::SinceCleaning);
    const ChartView& view = charts->chartView();
    // The counts say what they count; the threshold says it is one, with its value, and is dashed.
    QCOMPARE(view.legendNames(),
             (QStringList{QStringLiteral("Tirs depuis décuivrant"), QStringLiteral("Tirs depuis décarbonant"),
                          QStringLiteral("Seuil décuivrant : 300 tirs")}));
    // Only the third series, the threshold, is drawn dashed.
    QCOMPARE((QList<bool>{view.seriesDashed(0), view.seriesDashed(1), view.seriesDashed(2)}),
             (QList<bool>{false, false, true}));
}

void TestChartsWindow::partialFirstMonthIsMarked() {
    fill();
    h_->start();
    ChartsWindow* charts = openCharts();
    QVERIFY(charts);
    Ui::find<QRadioButton>(charts, "RadioToutesArmes")->setChecked(true);
    Ui::find<QComboBox>(charts, "ComboBoxGraphique")->setCurrentIndex(ChartsWindow::SessionsPerMonth);
    auto* period = Ui::find<QComboBox>(h_->form, "ComboBoxAffiche");
    const ChartView& view = charts->chartView();
    // On 31 March, the last three months start on 31 December: December counts one day only.
    period->setCurrentIndex(Periods::ThreeMonths);
    Q_EMIT period->activated(Periods::ThreeMonths);
    // 31 March minus three months starts on 31 December, so December is marked partial.
    QCOMPARE(view.categoryNames().value(0), QStringLiteral("déc. 2025 (partiel)"));
    QCOMPARE(view.categoryNames().value(1), QStringLiteral("janv. 2026"));
    // The tooltip gives the start day of the partial month. No session falls on 31 December,
    // giving 0.
    QCOMPARE(view.toolTipText(0, 0),
             QStringLiteral("décembre 2025 (partiel : depuis le 31/12/2025) : 0 sessions"));
    // The year starts on the first of January: a whole month.
    period->setCurrentIndex(Periods::CurrentYear);
    Q_EMIT period->activated(Periods::CurrentYear);
    QCOMPARE(view.categoryNames().value(0), QStringLiteral("janv. 2026"));
    // The current year starts on 1 January, so no category is partial and January counts its 2
    // sessions.
    QCOMPARE(view.toolTipText(0, 0), QStringLiteral("janvier 2026 : 2 sessions"));
}

// Runs the tests under the application's own class instead of a QTest main macro, so the code
// under test finds its own application object.
int main(int argc, char** argv) {
    CarnetirApplication app(argc, argv);
    TestChartsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartswindow.moc"
