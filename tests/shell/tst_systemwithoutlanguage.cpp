// SPDX-License-Identifier: GPL-3.0-or-later
// The windows on a system set to no language (C, POSIX): dates and numbers as a French shooter
// reads them, as in the command-line tool.
#include "data/Formats.h"
#include "register/ControlledSessionsModel.h"
#include "register/RegisterWindow.h"
#include "shell/MainWindow.h"
#include "support/Find.h"
#include "support/Fixtures.h"
#include "support/Harness.h"
#include "support/Teardown.h"

#include <QApplication>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>

class TestSystemWithoutLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init() { h_ = std::make_unique<Harness>(); }
    void cleanup() {
        tearDownThenCheck(h_->seam, [&] { h_.reset(); });
    }

    void windowsShowFrenchDatesAndNumbers();

private:
    std::unique_ptr<Harness> h_;
};

void TestSystemWithoutLanguage::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    Clock::setToday(QDate(2025, 5, 31));
    QCOMPARE(QLocale::system().language(), QLocale::C);
    // What the program does first thing.
    Formats::useFrenchWithoutASystemLanguage();
}

void TestSystemWithoutLanguage::windowsShowFrenchDatesAndNumbers() {
    const int sako = Fixtures::addArme(h_->path, {"SAKO", "TRG 42", "A"});
    const int ammunition =
        Fixtures::insert(h_->path, "T_MUNITIONS",
                         {{"F_fabriquant", "'LAPUA'"}, {"F_reference", "'X'"}, {"F_prixunitaire", "0.35"}});
    Fixtures::Session s{sako, QDate(2025, 3, 1), 25};
    s.munition = ammunition;
    const int session = Fixtures::addSession(h_->path, s);
    Fixtures::insert(h_->path, "T_CONTROLES",
                     {{"F_idsession", QString::number(session)}, {"F_controleur", "'M. Martin'"}});
    h_->start();

    // The main window: the session's date cell and its cost.
    SessionsModel& sessions = h_->form->views().sessions();
    QCOMPARE(sessions.rowCount(), 1);
    QCOMPARE(sessions.index(0, SessionsModel::Date).data().toString(), QStringLiteral("01/03/2025"));
    QCOMPARE(Ui::find<QLineEdit>(h_->form, "EditMontant")->text(), QStringLiteral("8,75"));

    // The register: its list's date.
    QTest::keyClick(h_->form, Qt::Key_F12);
    auto* window = h_->form->findChild<RegisterWindow*>(QStringLiteral("FormCarnet"));
    QVERIFY(window);
    const QAbstractItemModel* controlled = Ui::find<QTableView>(window, "GridSeancesControlees")->model();
    QCOMPARE(controlled->index(0, ControlledSessionsModel::Date).data().toString(),
             QStringLiteral("01/03/2025"));
}

// The system's language is read when the application starts: it is none from the start.
int main(int argc, char** argv) {
    qputenv("LC_ALL", "C");
    qputenv("LANG", "C");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestSystemWithoutLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_systemwithoutlanguage.moc"
