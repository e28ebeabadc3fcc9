// SPDX-License-Identifier: GPL-3.0-or-later
// The register on a logbook: its tables appear with its first write and never before, the
// control goes with its session, reads skip what is gone, copies keep it all, and the printed
// record says what the logbook holds, as typed.
#include "data/Backup.h"
#include "data/Logbook.h"
#include "data/Tables.h"
#include "records/SessionRecord.h"
#include "records/WeaponRecord.h"
#include "register/Authorisation.h"
#include "register/ControlRecord.h"
#include "register/ControlledSession.h"
#include "register/ControlledSessionsPrint.h"
#include "register/RegisterLoaders.h"
#include "register/Reminders.h"
#include "register/ShooterFile.h"
#include "support/Fixtures.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"
#include "support/PdfText.h"
#include "support/Teardown.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <functional>
#include <memory>

namespace {

// Parses a dd/MM/yyyy text; any other text gives an invalid QDate.
QDate d(const char* text) {
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// Counts the register's three tables. upper() makes the count ignore the case of their names, so
// it runs from 0 to 3.
int tables(const QString& path) {
    return Fixtures::scalar(path,
                            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND upper(name) IN "
                            "('T_CONTROLES', 'T_TIREUR', 'T_AUTORISATIONS')")
        .toInt();
}

using Step = std::function<void(Query&)>;

} // namespace

// init() builds a new LogbookFixture and seeds it by direct SQL before any test opens the logbook.
// The raw pointers below point into that fixture and are set again for each test.
class TestRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingAndReadingLeaveAnOldLogbookUnchanged();
    void firstWriteCreatesTheTablesInItsTransaction_data();
    void firstWriteCreatesTheTablesInItsTransaction();
    void failedFirstWriteLeavesNoTableBehind();
    void controlIsSavedReplacedAndClearedWithItsSession();
    void controlWithoutControllerIsRefused();
    void newSessionAndItsControlAreOneWrite();
    void deletesTakeTheControlsInTheSameTransaction();
    void readsListControlledSessionsNewestFirstAndSkipOrphans();
    void checksOnTheLogbookCountEachDayOnce();
    void shooterFileKeepsDatesAsJulianTextAndUnknownKeys();
    void authorisationsAreAddedChangedAndDeleted();
    void remindersComeFromTheLogbook();
    void tablesNamedInAnotherCaseAreTheRegisters();
    void datedCopyAndCompactionKeepTheRegister_data();
    void datedCopyAndCompactionKeepTheRegister();
    void recordPrintsTheLogbookAsTyped();
    void recordKeepsEachRowAndCalibreWhole();

private:
    // Weapons A (2 sessions) and B (1 session on the same day as A's first), a range and an event.
    void arrange();
    // Runs the step as one Batch write. Tests expect a failing step to reach them as a DbError
    // thrown through this call.
    bool write(const Step& step);

    std::unique_ptr<LogbookFixture<>> fixture_;
    // The fixture's parts, under the names the tests use.
    ScriptedPrompt* seam_ = nullptr;
    QTemporaryDir* dir_ = nullptr;
    Logbook* logbook_ = nullptr;
    QString path_;
    int weaponA_ = 0, weaponB_ = 0;
    // Session ids: A's two sessions and B's one.
    int a1_ = 0, a2_ = 0, b1_ = 0;
};

void TestRegister::initTestCase() {
    useFrenchLocale();
}

void TestRegister::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
    seam_ = &fixture_->seam;
    dir_ = &fixture_->dir;
    logbook_ = &fixture_->logbook;
    path_ = fixture_->path;
    arrange();
}

void TestRegister::cleanup() {
    tearDownThenCheck(fixture_);
}

void TestRegister::arrange() {
    // Only a1 gets a range and an event; the read test checks them on a1.
    const int range = Fixtures::insert(path_, "T_STANDS", {{"F_name", "'Stand de Versailles'"}});
    const int event = Fixtures::insert(path_, "T_EPREUVES", {{"F_epreuve", "'25 m Pistolet'"}});
    weaponA_ = Fixtures::addArme(path_, {"Glock", "17"});
    // The calibre is set by SQL after the weapon is added, since addArme is given no calibre.
    Fixtures::exec(path_,
                   QStringLiteral("UPDATE T_ARMES SET F_calibre = '9x19' WHERE F_idx = %1").arg(weaponA_));
    weaponB_ = Fixtures::addArme(path_, {"CZ", "Shadow 2"});
    // a1 and b1 fall on the same day, 10/01/2025, so checks that count days see two days across
    // three sessions.
    a1_ = Fixtures::addSession(path_, {weaponA_, d("10/01/2025"), 50, -1, range, event});
    a2_ = Fixtures::addSession(path_, {weaponA_, d("10/03/2025"), 40});
    b1_ = Fixtures::addSession(path_, {weaponB_, d("10/01/2025"), 30});
}

bool TestRegister::write(const Step& step) {
    return logbook_->write(Logbook::WriteKind::Batch, QString(), step);
}

void TestRegister::openingAndReadingLeaveAnOldLogbookUnchanged() {
    // VACUUM after the drops, so that the bytes compared later are a settled file with no register
    // tables.
    Fixtures::exec(path_, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(path_);
    QVERIFY(logbook_->open(path_));
    Query& q = logbook_->query();
    QVERIFY(ControlledSessions::read(q).empty());
    QVERIFY(ControlledSessions::controllersOfWeapon(q, weaponA_).isEmpty());
    QVERIFY(ControlledSessions::lastClub(q).isEmpty());
    QVERIFY(ControlledSessions::controlledDays(q).empty());
    // Three sessions fall on two distinct days in 2025.
    QCOMPARE(int(ControlledSessions::sessionDays(q, d("01/01/2025"), d("31/12/2025")).size()), 2);
    QVERIFY(!ControlRecord::read(q, a1_));
    QVERIFY(ShooterFile::read(q).fullName().isEmpty());
    QVERIFY(Authorisation::readAll(q).empty());
    QVERIFY(Reminders::load(q, d("01/06/2025"), RegisterRules()).empty());
    QCOMPARE(RegisterLoaders::firstApplication(q, d("01/06/2025"), RegisterRules()).missing, 3);
    const ControlledSessionsPrint record =
        ControlledSessionsPrint::load(q, QDate(), QDate(), d("01/06/2025"), RegisterRules());
    QVERIFY(record.sessions.empty());
    logbook_->close();
    QCOMPARE(Fixtures::fileBytes(path_), before);
    // No journal is left beside the file, so no write transaction was started.
    QVERIFY(!QFile::exists(path_ + "-journal"));

    // Deleting a session or a weapon of an old logbook does not bring the register in either.
    QVERIFY(logbook_->open(path_));
    // Deleting a2 directly and weapon B together with b1 leaves only a1. The control cleanup that
    // these deletes do must not create the tables.
    QVERIFY(write([&](Query& q) { SessionRecord::remove(q, a2_); }));
    QVERIFY(write([&](Query& q) { WeaponRecord::remove(q, weaponB_); }));
    logbook_->close();
    QCOMPARE(tables(path_), 0);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 1);
}

void TestRegister::firstWriteCreatesTheTablesInItsTransaction_data() {
    QTest::addColumn<Step>("first");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    // Each row is a different first write, and each must create all three tables, not just its
    // own.
    QTest::newRow("a control") << Step([this](Query& q) {
        ControlRecord{"M. Martin", "", ""}.save(q, a1_);
    }) << "T_CONTROLES" << 1;
    QTest::newRow("the shooter's file") << Step([](Query& q) {
        ShooterFile{"Durand", "Alice"}.write(q);
    }) << "T_TIREUR" << 2;
    QTest::newRow("an authorisation") << Step([](Query& q) {
        Authorisation{-1, "B n° 1", -1, DateValue::fromDate(d("01/01/2025")),
                      DateValue::fromDate(d("01/01/2030"))}
            .insert(q);
    }) << "T_AUTORISATIONS" << 1;
}

// The tables are dropped, so the step's write is the logbook's first register write.
void TestRegister::firstWriteCreatesTheTablesInItsTransaction() {
    QFETCH(Step, first);
    QFETCH(QString, table);
    QFETCH(int, rows);
    Fixtures::exec(path_, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS;");
    QVERIFY(logbook_->open(path_));
    QVERIFY(write(first));
    logbook_->close();
    QCOMPARE(tables(path_), 3);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM " + table).toInt(), rows);
    // Created as the template has them.
    const QString templ = Fixtures::newLogbook(dir_->path(), "modele.db");
    for (const char* name : {"T_CONTROLES", "T_TIREUR", "T_AUTORISATIONS"}) {
        // "=" compares names with their case, so the table must exist under exactly this name.
        const QString sql = QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(name);
        const auto columns = [&](const QString& p) {
            return Fixtures::scalar(
                       p, QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" "
                                         "|| ' ' || pk) FROM pragma_table_info('%1')")
                              .arg(name))
                .toString();
        };
        QVERIFY2(!Fixtures::scalar(path_, sql).toString().isEmpty(), name);
        QCOMPARE(columns(path_), columns(templ));
    }
    QCOMPARE(Fixtures::integrityCheck(path_), QStringLiteral("ok"));
}

// One write inserts a session, saves a control (which creates the tables) and then fails on an
// unknown table. Rolling it back must remove the tables as well and leave the file's bytes as they
// were.
void TestRegister::failedFirstWriteLeavesNoTableBehind() {
    Fixtures::exec(path_, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS;");
    const QByteArray before = Fixtures::fileBytes(path_);
    QVERIFY(logbook_->open(path_));
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) {
                                 SessionRecord s;
                                 s.date = DateValue::fromDate(d("01/02/2025"));
                                 s.idarme = weaponA_;
                                 s.insert(q);
                                 ControlRecord{"M. Martin"}.save(q, a1_);
                                 q.setSql("INSERT INTO T_NOWHERE VALUES (1)");
                                 q.exec();
                             }));
    logbook_->close();
    QCOMPARE(tables(path_), 0);
    QCOMPARE(Fixtures::fileBytes(path_), before);
}

// Saving twice on a1 replaces the control. The second save's controller is stored trimmed, and its
// blank club is stored as NULL.
void TestRegister::controlIsSavedReplacedAndClearedWithItsSession() {
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) { ControlRecord{"M. Martin", "TSC Versailles 0812345", ""}.save(q, a1_); }));
    QVERIFY(write([&](Query& q) { ControlRecord{"  Mme Leroy ", " ", "RAS"}.save(q, a1_); }));
    Query& q = logbook_->query();
    const std::optional<ControlRecord> control = ControlRecord::read(q, a1_);
    QVERIFY(control);
    QCOMPARE(control->controleur, QStringLiteral("Mme Leroy"));
    QCOMPARE(control->observations, QStringLiteral("RAS"));
    // One row, not two: a save on a session that already has a control replaces it.
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_CONTROLES").toInt(), 1);
    QVERIFY(Fixtures::scalar(path_, "SELECT F_club FROM T_CONTROLES").isNull());
    // The club offered next is the last one given, not the blank just written.
    QCOMPARE(ControlledSessions::lastClub(q), QString());
    QVERIFY(write([&](Query& q) { ControlRecord{"M. Martin", "TSC Versailles"}.save(q, a2_); }));
    QCOMPARE(ControlledSessions::lastClub(q), QStringLiteral("TSC Versailles"));
    // Maps each controlled session of the weapon to its controller.
    QCOMPARE(ControlledSessions::controllersOfWeapon(q, weaponA_),
             (QHash<int, QString>{{a1_, "Mme Leroy"}, {a2_, "M. Martin"}}));
    QVERIFY(ControlledSessions::controllersOfWeapon(q, weaponB_).isEmpty());
    // Removing a1's control leaves a2's in place.
    QVERIFY(write([&](Query& q) { ControlRecord::remove(q, a1_); }));
    QVERIFY(!ControlRecord::read(q, a1_));
    QVERIFY(ControlRecord::read(q, a2_));
}

// A controller made only of blanks is refused with a DbError. The session inserted earlier in the
// same write goes too.
void TestRegister::controlWithoutControllerIsRefused() {
    QVERIFY(logbook_->open(path_));
    const int sessions = Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_SESSIONS").toInt();
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) {
                                 SessionRecord s;
                                 s.date = DateValue::fromDate(d("01/02/2025"));
                                 s.idarme = weaponA_;
                                 s.insert(q);
                                 ControlRecord{"   ", "Club"}.save(q, a1_);
                             }));
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), sessions);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_CONTROLES").toInt(), 0);
}

// The tables are missing when this write starts, so they are created inside the same transaction
// as the new session.
void TestRegister::newSessionAndItsControlAreOneWrite() {
    Fixtures::exec(path_, "DROP TABLE T_CONTROLES; DROP TABLE T_TIREUR; DROP TABLE T_AUTORISATIONS;");
    QVERIFY(logbook_->open(path_));
    int key = 0;
    QVERIFY(write([&](Query& q) {
        SessionRecord s;
        s.date = DateValue::fromDate(d("01/02/2025"));
        s.idarme = weaponB_;
        s.insert(q);
        // The new session's key has to be taken before save(), which runs its own statement on the
        // same query.
        key = q.lastInsertedKey();
        ControlRecord{"M. Martin", "TSC"}.save(q, key);
    }));
    QCOMPARE(key, Fixtures::scalar(path_, "SELECT MAX(F_idx) FROM T_SESSIONS").toInt());
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_idsession FROM T_CONTROLES").toInt(), key);
    QCOMPARE(ControlledSessions::controllersOfWeapon(logbook_->query(), weaponB_),
             (QHash<int, QString>{{key, "M. Martin"}}));
}

// Every session gets a control. A trigger then aborts any session delete, so both deletes below
// fail partway.
void TestRegister::deletesTakeTheControlsInTheSameTransaction() {
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        for (int session : {a1_, a2_, b1_})
            ControlRecord{"M. Martin"}.save(q, session);
    }));
    // A delete that fails halfway keeps the control with its session.
    Fixtures::exec(path_,
                   "CREATE TRIGGER keep BEFORE DELETE ON T_SESSIONS BEGIN SELECT RAISE(ABORT, 'non'); END;");
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) { SessionRecord::remove(q, a1_); }));
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) { WeaponRecord::remove(q, weaponA_); }));
    // Both failed deletes were rolled back together with the control removals they contained.
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_CONTROLES").toInt(), 3);
    Fixtures::exec(path_, "DROP TRIGGER keep;");

    // Once the trigger is gone, deleting a2 takes its control, and deleting weapon A takes a1's,
    // leaving b1's.
    QVERIFY(write([&](Query& q) { SessionRecord::remove(q, a2_); }));
    QCOMPARE(Fixtures::scalar(path_, "SELECT group_concat(F_idsession) FROM T_CONTROLES ORDER BY F_idsession")
                 .toString(),
             QStringLiteral("%1,%2").arg(a1_).arg(b1_));
    QVERIFY(write([&](Query& q) { WeaponRecord::remove(q, weaponA_); }));
    QCOMPARE(Fixtures::scalar(path_, "SELECT group_concat(F_idsession) FROM T_CONTROLES").toString(),
             QString::number(b1_));
}

// Four controls, one of them on session 9999 which does not exist: read() skips it and lists 3.
void TestRegister::readsListControlledSessionsNewestFirstAndSkipOrphans() {
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        ControlRecord{"M. Martin", "TSC", "Tir de précision"}.save(q, a1_);
        ControlRecord{"Mme Leroy", "TSC"}.save(q, a2_);
        ControlRecord{"M. Petit"}.save(q, b1_);
        ControlRecord{"Fantôme"}.save(q, 9999); // a session another program deleted
    }));
    Query& q = logbook_->query();
    const std::vector<ControlledSession> all = ControlledSessions::read(q);
    QCOMPARE(int(all.size()), 3);
    // Newest first: a2 (10/03) leads. a1 and b1 share 10/01 and may come in either order, so a1 is
    // picked by its id.
    QCOMPARE(all[0].sessionId, a2_);
    QCOMPARE(all[0].date.date(), d("10/03/2025"));
    QCOMPARE(all[2].date.date(), d("10/01/2025"));
    const ControlledSession& first = all[1].sessionId == a1_ ? all[1] : all[2];
    // The weapon is given as make and model joined by " - ".
    QCOMPARE(first.weapon, QStringLiteral("Glock - 17"));
    QCOMPARE(first.calibre, QStringLiteral("9x19"));
    QCOMPARE(first.range, QStringLiteral("Stand de Versailles"));
    QCOMPARE(first.event, QStringLiteral("25 m Pistolet"));
    QCOMPARE(first.shots, 50);
    QCOMPARE(first.controller, QStringLiteral("M. Martin"));
    QCOMPARE(first.observations, QStringLiteral("Tir de précision"));
    // Both ends of a period are whole days, included.
    QCOMPARE(int(ControlledSessions::read(q, d("10/01/2025"), d("09/03/2025")).size()), 2);
    QCOMPARE(int(ControlledSessions::read(q, d("11/01/2025"), d("10/03/2025")).size()), 1);
    QCOMPARE(int(ControlledSessions::read(q, QDate(), d("09/01/2025")).size()), 0);
}

void TestRegister::checksOnTheLogbookCountEachDayOnce() {
    // A session late in the day is stored with its time: it still falls on its day.
    Fixtures::exec(path_,
                   QStringLiteral("UPDATE T_SESSIONS SET F_date = F_date + 0.9 WHERE F_idx = %1").arg(b1_));
    // A third session, for weapon B, on 10/05/2025, left uncontrolled for now.
    const int a3 = Fixtures::addSession(path_, {weaponB_, d("10/05/2025")});
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        for (int session : {a1_, b1_, a2_})
            ControlRecord{"M. Martin"}.save(q, session);
        ControlRecord{"Fantôme"}.save(q, 9999);
    }));
    Query& q = logbook_->query();
    // Controls on a1, b1 and a2 give two days, 10/01 and 10/03, because a1 and b1 share a day. The
    // default rules then leave 1 missing.
    RegisterChecks::FirstApplication check =
        RegisterLoaders::firstApplication(q, d("10/05/2025"), RegisterRules());
    QCOMPARE(int(check.days.size()), 2);
    QCOMPARE(check.missing, 1);
    // Controlling the 10/05 session meets the rule, and the chain ends on that day.
    QVERIFY(write([&](Query& q) { ControlRecord{"M. Martin"}.save(q, a3); }));
    check = RegisterLoaders::firstApplication(q, d("10/05/2025"), RegisterRules());
    QVERIFY(check.met);
    QCOMPARE(check.chain.back(), d("10/05/2025"));

    // The renewal looks at every session, controlled or not, of every weapon.
    const RegisterChecks::Renewal renewal =
        RegisterLoaders::renewal(q, d("01/01/2024"), d("31/12/2028"), d("01/06/2026"), RegisterRules());
    // The renewal is checked from 01/01/2024 to 31/12/2028 and measured on 01/06/2026. The
    // expected gaps are one that ends on the first session, 10/01/2025, and one from the last
    // session, 10/05/2025, up to 01/06/2026.
    QCOMPARE(int(renewal.gaps.size()), 2);
    QCOMPARE(renewal.gaps[0].to, d("10/01/2025"));
    QCOMPARE(renewal.gaps[1].from, d("10/05/2025"));
    QCOMPARE(renewal.gaps[1].to, d("01/06/2026"));
}

void TestRegister::shooterFileKeepsDatesAsJulianTextAndUnknownKeys() {
    QVERIFY(logbook_->open(path_));
    // A key the file does not know, which writing the file must keep.
    Fixtures::exec(path_, "INSERT INTO T_TIREUR VALUES ('couleur', 'bleu')");
    ShooterFile file{"Durand", "Alice", "0123456", "TSC", d("01/09/2024"), d("31/08/2025"), d("01/03/2026")};
    QVERIFY(write([&](Query& q) { file.write(q); }));
    // Dates are stored as Julian day text: 31/08/2025 at midnight is 2460918.5.
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'finlicence'").toString(),
             QStringLiteral("2460918.5"));
    ShooterFile back = ShooterFile::read(logbook_->query());
    // The full name is the first name followed by the last name.
    QCOMPARE(back.fullName(), QStringLiteral("Alice Durand"));
    QCOMPARE(back.licence, QStringLiteral("0123456"));
    QCOMPARE(back.datecertificat, d("01/09/2024"));
    QCOMPARE(back.finlicence, d("31/08/2025"));
    QCOMPARE(back.datedemande, d("01/03/2026"));
    // No planned application any more: its key goes, the others stay.
    file.datedemande = QDate();
    QVERIFY(write([&](Query& q) { file.write(q); }));
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_TIREUR WHERE F_cle = 'datedemande'").toInt(), 0);
    QCOMPARE(Fixtures::scalar(path_, "SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'couleur'").toString(),
             QStringLiteral("bleu"));
    // Dates written by another program as ISO text, or not dates at all.
    Fixtures::exec(path_, "UPDATE T_TIREUR SET F_valeur = '2024-09-02' WHERE F_cle = 'datecertificat';"
                          "UPDATE T_TIREUR SET F_valeur = 'bientôt' WHERE F_cle = 'finlicence'");
    // ISO text is read as a date; a text that is not a date gives an invalid QDate.
    back = ShooterFile::read(logbook_->query());
    QCOMPARE(back.datecertificat, d("02/09/2024"));
    QVERIFY(!back.finlicence.isValid());
}

void TestRegister::authorisationsAreAddedChangedAndDeleted() {
    QVERIFY(logbook_->open(path_));
    // proposedEnd gives five years after the start: 15/03/2024 becomes 15/03/2029.
    Authorisation a{-1, "Autorisation catégorie B n° 2024-1234", weaponA_,
                    DateValue::fromDate(d("15/03/2024")),
                    DateValue::fromDate(Authorisation::proposedEnd(d("15/03/2024")))};
    QCOMPARE(a.datefin.date(), d("15/03/2029"));
    QVERIFY(write([&](Query& q) { a.insert(q); }));
    QVERIFY(write([&](Query& q) {
        Authorisation{-1, "Ancienne", -1, DateValue::fromDate(d("01/01/2015")),
                      DateValue::fromDate(d("01/01/2020"))}
            .insert(q);
    }));
    std::vector<Authorisation> all = Authorisation::readAll(logbook_->query());
    QCOMPARE(int(all.size()), 2);
    QCOMPARE(all[0].libelle, a.libelle);
    QCOMPARE(all[0].idarme, weaponA_);
    a.libelle = "Renouvelée";
    a.datefin = DateValue::fromDate(d("14/03/2029"));
    // The update is keyed by the id that readAll returned, not by a.id, which is still -1.
    QVERIFY(write([&](Query& q) { a.update(q, all[0].id); }));
    QVERIFY(write([&](Query& q) { Authorisation::remove(q, all[1].id); }));
    all = Authorisation::readAll(logbook_->query());
    QCOMPARE(int(all.size()), 1);
    QCOMPARE(all[0].libelle, QStringLiteral("Renouvelée"));
    QCOMPARE(all[0].datefin.date(), d("14/03/2029"));
    // An end before its start is refused, and nothing is written.
    a.datefin = DateValue::fromDate(d("14/03/2023"));
    QVERIFY_THROWS_EXCEPTION(DbError, write([&](Query& q) { a.update(q, all[0].id); }));
    QCOMPARE(Authorisation::readAll(logbook_->query())[0].datefin.date(), d("14/03/2029"));
}

// Checked on 15/02/2025. The authorisation ends on 01/06/2025, which gives RenewalSoon. The
// planned first application on 01/04/2025 has one controlled day, so two are missing. The
// certificate from 01/01/2025 adds nothing.
void TestRegister::remindersComeFromTheLogbook() {
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        ControlRecord{"M. Martin"}.save(q, a1_);
        ShooterFile{"Durand", "Alice", "", "", d("01/01/2025"), QDate(), d("01/04/2025")}.write(q);
        Authorisation{-1, "B", -1, DateValue::fromDate(d("01/06/2020")), DateValue::fromDate(d("01/06/2025"))}
            .insert(q);
    }));
    const std::vector<Reminder> due = Reminders::load(logbook_->query(), d("15/02/2025"), RegisterRules());
    QCOMPARE(int(due.size()), 2);
    QCOMPARE(due[0].kind, Reminder::Kind::RenewalSoon);
    QCOMPARE(due[0].label, QStringLiteral("B"));
    QCOMPARE(due[1].kind, Reminder::Kind::FirstApplicationMissing);
    QCOMPARE(due[1].count, 2);
}

// Another program may have written the register's tables with names in other letters: SQLite
// takes them for ours, and so do the readers and the first write.
void TestRegister::tablesNamedInAnotherCaseAreTheRegisters() {
    // Each table goes through a temporary name to reach a name in other letters, since SQLite
    // compares table names without regard to case. An authorisation is then stored under the
    // lower-case name.
    Fixtures::exec(path_,
                   "ALTER TABLE T_AUTORISATIONS RENAME TO x1; ALTER TABLE x1 RENAME TO t_autorisations; "
                   "ALTER TABLE T_CONTROLES RENAME TO x2; ALTER TABLE x2 RENAME TO T_Controles; "
                   "ALTER TABLE T_TIREUR RENAME TO x3; ALTER TABLE x3 RENAME TO t_tireur; "
                   "INSERT INTO t_autorisations (F_libelle, F_datedebut, F_datefin) "
                   "VALUES ('B', 45000, 46000)");
    const QByteArray before = Fixtures::fileBytes(path_);
    QVERIFY(logbook_->open(path_));
    QCOMPARE(int(Authorisation::readAll(logbook_->query()).size()), 1);
    QCOMPARE(
        int(ControlledSessions::controlledDays(logbook_->query(), d("01/01/2000"), d("01/01/2100")).size()),
        0);
    logbook_->close();
    // The readers found the renamed tables without creating or changing anything in the file.
    QVERIFY(Fixtures::fileBytes(path_) == before);
    QVERIFY(logbook_->open(path_));
    // Writing to the renamed tables must use them, not create new ones.
    QVERIFY(write([&](Query& q) {
        ControlRecord{"M. Martin"}.save(q, a1_);
        ShooterFile{"Durand", "Alice"}.write(q);
    }));
    logbook_->close();
    QCOMPARE(Fixtures::scalar(path_,
                              "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND upper(name) IN "
                              "('T_CONTROLES', 'T_TIREUR', 'T_AUTORISATIONS')")
                 .toInt(),
             3);
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM T_CONTROLES").toInt(), 1);
    // The mixed-case name is still the one stored, so no second T_CONTROLES was made.
    QCOMPARE(Fixtures::scalar(path_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'T_Controles'").toInt(),
             1);
}

void TestRegister::datedCopyAndCompactionKeepTheRegister_data() {
    QTest::addColumn<bool>("copy");
    QTest::newRow("the compacted logbook") << false;
    QTest::newRow("its dated copy") << true;
}

// All three tables get a row. A dated copy is then made, and the logbook itself is compacted. Each
// row checks one of the two files.
void TestRegister::datedCopyAndCompactionKeepTheRegister() {
    QFETCH(bool, copy);
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        ControlRecord{"M. Martin", "TSC"}.save(q, a1_);
        ShooterFile{"Durand"}.write(q);
        Authorisation{-1, "B", -1, DateValue::fromDate(d("01/06/2020")), DateValue::fromDate(d("01/06/2025"))}
            .insert(q);
    }));
    const QString copyPath = dir_->filePath("copie.db");
    QVERIFY(backupDatabase(path_, copyPath));
    QVERIFY(logbook_->compact());
    const QString p = copy ? copyPath : path_;
    QCOMPARE(Fixtures::scalar(p, "SELECT F_controleur FROM T_CONTROLES").toString(),
             QStringLiteral("M. Martin"));
    QCOMPARE(Fixtures::scalar(p, "SELECT F_valeur FROM T_TIREUR WHERE F_cle = 'nom'").toString(),
             QStringLiteral("Durand"));
    QCOMPARE(Fixtures::scalar(p, "SELECT F_libelle FROM T_AUTORISATIONS").toString(), QStringLiteral("B"));
    QCOMPARE(Fixtures::integrityCheck(p), QStringLiteral("ok"));
}

void TestRegister::recordPrintsTheLogbookAsTyped() {
    // A picture the document would show if it loaded anything from the disk.
    const QString picture = dir_->filePath("x.png");
    QImage(8, 8, QImage::Format_RGB32).save(picture);
    // The shooter's last name is an img tag pointing at that picture. It must come out as text and
    // never load the file.
    const QString hostile = QStringLiteral("<img src=\"%1\">").arg(picture);
    // The range name holds markup and an ampersand, which must print as typed.
    Fixtures::exec(path_, QStringLiteral("UPDATE T_STANDS SET F_name = '<b>Stand</b> & Cie'"));
    QVERIFY(logbook_->open(path_));
    QVERIFY(write([&](Query& q) {
        ShooterFile{hostile, "Alice", "0123456", "TSC Versailles"}.write(q);
        ControlRecord{"M. Martin"}.save(q, a1_);
        ControlRecord{"Mme Leroy"}.save(q, a2_);
    }));
    const ControlledSessionsPrint record = ControlledSessionsPrint::load(
        logbook_->query(), d("01/01/2025"), d("31/12/2025"), d("20/03/2025"), RegisterRules());
    QCOMPARE(int(record.sessions.size()), 2);
    // The generated HTML contains no live img tag, so the name was escaped.
    QVERIFY(!record.html().contains("<img"));
    const std::unique_ptr<QTextDocument> doc = record.document();
    QVERIFY(doc->toPlainText().contains(hostile));
    // The document holds no image resource for the picture's URL.
    QVERIFY(doc->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(picture)).isNull());

    const QString pdf = dir_->filePath("releve.pdf");
    QString error;
    QVERIFY2(record.writePdf(pdf, &error), qPrintable(error));
    QProcess pdftotext;
    // pdftotext with -layout writes the PDF's text to standard output. simplified() then folds its
    // spacing so phrases can be matched.
    pdftotext.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    // Made on 20/03/2025, a1 and a2 give two controlled days out of three, so the record says 1 is
    // missing.
    for (const QString& expected : QStringList{
             QStringLiteral("Relevé des séances contrôlées"), QStringLiteral("Alice ") + hostile,
             QStringLiteral("0123456"), QStringLiteral("TSC Versailles"),
             QStringLiteral("du 01/01/2025 au 31/12/2025"), QStringLiteral("10/01/2025"),
             QStringLiteral("10/03/2025"), QStringLiteral("<b>Stand</b> & Cie"),
             QStringLiteral("Glock 17, 9x19"), QStringLiteral("25 m Pistolet"), QStringLiteral("M. Martin"),
             QStringLiteral("Mme Leroy"), QStringLiteral("1 séance contrôlée manquante sur 3"),
             QStringLiteral("comptera à partir du 10/05/2025"), QStringLiteral("président du club"),
             QStringLiteral("Page 1 / 1")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in: ") + text));

    // A folder that cannot be written: refused, with a reason, nothing left behind.
    QVERIFY(!record.writePdf(dir_->filePath("absent/releve.pdf"), &error));
    QVERIFY(!error.isEmpty());
}

// Builds a record by hand with 90 rows, so that it runs over several pages, and checks that no
// page break or line wrap splits a row or a calibre.
void TestRegister::recordKeepsEachRowAndCalibreWhole() {
    if (!PdfText::available())
        QSKIP("pdftotext is not installed");
    // Rows of two or three lines over several pages; models of every length, so that some line
    // would end just inside ".22 LR".
    ControlledSessionsPrint record;
    record.madeOn = d("20/03/2025");
    const int count = 90;
    for (int i = 0; i < count; ++i) {
        ControlledSession s;
        s.date = DateValue::fromDate(d("01/01/2020").addDays(i));
        s.make = QStringLiteral("Marque");
        // i % 29 gives models with 0 to 28 extra letters, so wrapped weapon cells end at many
        // different positions.
        s.model = QStringLiteral("Modèle") + QString(i % 29, QLatin1Char('x'));
        s.calibre = QStringLiteral(".22 LR");
        s.range = QStringLiteral("Stand");
        s.event = QStringLiteral("Carabine 50 m");
        s.shots = 40;
        s.controller =
            QStringLiteral("debut%1 du club de tir sportif de la vallée terme%1").arg(i, 3, 10, QChar('0'));
        record.sessions.push_back(s);
    }
    const QString pdf = dir_->filePath("releve.pdf");
    QString error;
    QVERIFY2(record.writePdf(pdf, &error), qPrintable(error));

    const QRegularExpression pages(QStringLiteral("Page 1 / (\\d+)"));
    // The total page count is read from the first page's "Page 1 / N" footer.
    const int pageCount = pages.match(PdfText::readPage(pdf, 1)).captured(1).toInt();
    QVERIFY2(pageCount >= 3, qPrintable(QString::number(pageCount)));
    // Each page holds whole rows: as many dates as calibres (the weapon's last line) and as many
    // first and last words of the controller's cell.
    const QRegularExpression date(QStringLiteral("\\d\\d/\\d\\d/2020"));
    int dates = 0;
    for (int page = 1; page <= pageCount; ++page) {
        const QString text = PdfText::readPage(pdf, page);
        int onPage = 0;
        // Counts the 2020 dates on this page, one per row.
        for (QRegularExpressionMatchIterator it = date.globalMatch(text); it.hasNext(); it.next())
            ++onPage;
        dates += onPage;
        // Each word appears once per row, so a row cut across two pages would make a count differ
        // from the number of dates.
        for (const QString& word :
             {QStringLiteral(".22 LR"), QStringLiteral("debut"), QStringLiteral("terme")})
            QVERIFY2(text.count(word) == onPage, qPrintable(QStringLiteral("page %1: %2 rows, %3 \"%4\"")
                                                                .arg(page)
                                                                .arg(onPage)
                                                                .arg(text.count(word))
                                                                .arg(word)));
    }
    // Every row's date appears exactly once across all pages.
    QCOMPARE(dates, count);
    // No line of the page ends inside a calibre.
    const QString layout = PdfText::readLayout(pdf);
    // Across the layout text, ".22" appears once per row.
    QCOMPARE(layout.count(QStringLiteral(".22")), count);
    // Every ".22" must be followed by a space or a no-break space and then "LR". Otherwise a line
    // ended inside the calibre.
    const QRegularExpression cut(QStringLiteral("\\.22(?![ \\x{00A0}]LR)"));
    QVERIFY2(!cut.match(layout).hasMatch(), qPrintable(layout));
}

QTEST_MAIN(TestRegister)
#include "tst_register.moc"
