// SPDX-License-Identifier: GPL-3.0-or-later
// The weapons' files: the table by the first write only, values and empty values kept, a deleted
// weapon taking its file and documents with it in one write, categories grouped.
#include "data/Database.h"
#include "documents/Documents.h"
#include "records/WeaponRecord.h"
#include "support/LogbookFixture.h"
#include "weaponfile/WeaponCategory.h"
#include "weaponfile/WeaponFile.h"

#include <QTest>

// Checks the weapon file store against a scratch logbook: saving and reading a WeaponFile, how its
// empty values are stored, reference-only updates, deletes that take files and documents with a
// weapon, and the two category parsers. Each test gets a fresh LogbookFixture from init, with two
// weapons and one session written to its file before any test opens the logbook. Writes go through
// Logbook::write with a write kind and a lambda that receives the Query; the helpers save and
// addDocument wrap that call. Tests that use the logbook open it themselves, and cleanup tears the
// fixture down and checks it.
class TestWeaponFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // other_ is a second weapon whose file and documents must survive whatever is done to weapon_,
    // and session_ belongs to weapon_, so deleting that weapon must also take the session's
    // documents.
    void init() {
        f_ = std::make_unique<LogbookFixture<>>();
        weapon_ = Fixtures::addArme(f_->path, {});
        other_ = Fixtures::addArme(f_->path, {"CZ", "75"});
        session_ = Fixtures::addSession(f_->path, {weapon_, QDate(2025, 3, 1), 20});
    }
    void cleanup() { tearDownThenCheck(f_); }

    void anOldLogbookIsUnchangedUntilTheFirstFile();
    void fileIsKeptWithItsEmptyValues();
    void referenceAloneKeepsTheRest();
    void deletingAWeaponTakesItsFileAndDocuments();
    void categoryLetters_data();
    void categoryLetters();
    void categoriesAreReadIntoTheReferenceForm_data();
    void categoriesAreReadIntoTheReferenceForm();

private:
    // Returns whether the Update write succeeded, so callers can wrap it in QVERIFY; the file is
    // saved under the given weapon id.
    bool save(const WeaponFile& file, int weapon) {
        return f_->logbook.write(Logbook::WriteKind::Update, QString(),
                                 [&](Query& q) { file.save(q, weapon); });
    }
    // Callers pass -1 for whichever of weapon and session the document is not attached to. QVERIFY
    // returns only from this helper, so a failed insert is reported but the calling test goes on.
    void addDocument(int weapon, int session) {
        QVERIFY(f_->logbook.write(Logbook::WriteKind::Insert, QString(), [&](Query& q) {
            Document document;
            document.weapon = weapon;
            document.session = session;
            document.kind = QStringLiteral("photo");
            document.name = QStringLiteral("photo.png");
            Documents::add(q, document, "bytes");
        }));
    }

    // Recreated in init and destroyed through tearDownThenCheck in cleanup, so no logbook state
    // carries over from one test to the next.
    std::unique_ptr<LogbookFixture<>> f_;
    // Stays -1 until init fills it with the id the fixture returns.
    int weapon_ = -1, other_ = -1, session_ = -1;
};

// A logbook without T_FICHES and T_DOCUMENTS must be byte for byte the same after a read that
// finds no file, and must gain the tables only on the first save.
void TestWeaponFile::anOldLogbookIsUnchangedUntilTheFirstFile() {
    Fixtures::exec(f_->path, "DROP TABLE T_FICHES; DROP TABLE T_DOCUMENTS; VACUUM;");
    const QByteArray before = Fixtures::fileBytes(f_->path);
    QVERIFY(f_->open());
    // The read must give no file instead of creating the missing table.
    QVERIFY(!WeaponFile::read(f_->logbook.query(), weapon_));
    f_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(f_->path), before);

    // Deleting a weapon of such a logbook creates nothing either.
    QVERIFY(f_->open());
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& q) { WeaponRecord::remove(q, other_); }));
    QCOMPARE(
        f_->stored("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('T_FICHES', 'T_DOCUMENTS')").toInt(),
        0);

    // Only this first save may create the table, so a count of one proves that both the table and
    // the row were made.
    WeaponFile file;
    file.numserie = QStringLiteral("A12345");
    QVERIFY(save(file, weapon_));
    QCOMPARE(f_->count("T_FICHES"), 1);
}

// Checks a full round trip of a file, and that every field left empty is stored as NULL and not as
// an empty string or a zero.
void TestWeaponFile::fileIsKeptWithItsEmptyValues() {
    QVERIFY(f_->open());
    WeaponFile file;
    file.categorie = QStringLiteral("C 1° b)");
    file.refrga = QStringLiteral("AJ526");
    file.numserie = QStringLiteral("N° 4711");
    file.numsia = QStringLiteral("SIA-0042");
    file.statutsia = QStringLiteral("P");
    file.prixachat = 0.0; // a gift is a price, not an unknown one
    file.vendeur = QStringLiteral("Armurerie « L'Arquebuse »");
    file.datecession = QDate(2026, 1, 15);
    file.cessionnaire = QStringLiteral("M. Durand");
    file.observations = QStringLiteral("Crosse changée");
    QVERIFY(save(file, weapon_));
    std::optional<WeaponFile> read = WeaponFile::read(f_->logbook.query(), weapon_);
    QVERIFY(read);
    QCOMPARE(read->categorie, file.categorie);
    QCOMPARE(read->numserie, file.numserie);
    QCOMPARE(read->statutsia, file.statutsia);
    // A price of 0.0 must come back as a set optional, not an empty one, so zero and unknown stay
    // apart.
    QCOMPARE(read->prixachat, std::optional<double>(0.0));
    // valeur was never set, so it reads back empty.
    QVERIFY(!read->valeur);
    QCOMPARE(read->vendeur, file.vendeur);
    QCOMPARE(read->datecession, file.datecession);
    // With a cession date and a transferee set, the file reads as handed on; once both are cleared
    // below, it no longer does.
    QVERIFY(read->handedOn());
    // Concatenating the typeof results checks two storage classes in one query: NULL for F_valeur
    // and text for F_statutsia.
    QCOMPARE(f_->stored("SELECT typeof(F_valeur) || typeof(F_statutsia) FROM T_FICHES"),
             QVariant("nulltext"));

    // Saved again, emptied fields become NULL, and the weapon keeps one file.
    file.datecession = QDate();
    file.cessionnaire.clear();
    file.valeur = 1250.5;
    QVERIFY(save(file, weapon_));
    read = WeaponFile::read(f_->logbook.query(), weapon_);
    QVERIFY(!read->handedOn());
    QCOMPARE(read->valeur, std::optional<double>(1250.5));
    // A second save replaces the row instead of adding one.
    QCOMPARE(f_->count("T_FICHES"), 1);
    QCOMPARE(f_->stored("SELECT typeof(F_datecession) FROM T_FICHES"), QVariant("null"));
    // other_ never got a file, so its read is empty.
    QVERIFY(!WeaponFile::read(f_->logbook.query(), other_));
}

// saveReference must change only the category and the reference, keeping the serial number saved
// before; other_ has no file, and saveReference gives it one that holds its reference.
void TestWeaponFile::referenceAloneKeepsTheRest() {
    QVERIFY(f_->open());
    WeaponFile file;
    file.numserie = QStringLiteral("X1");
    file.categorie = QStringLiteral("B 1°");
    QVERIFY(save(file, weapon_));
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(), [&](Query& q) {
        WeaponFile::saveReference(q, weapon_, QStringLiteral("C 1° b)"), QStringLiteral("AJ526"));
        WeaponFile::saveReference(q, other_, QStringLiteral("B 1°"), QStringLiteral("ZZ1"));
    }));
    const std::optional<WeaponFile> read = WeaponFile::read(f_->logbook.query(), weapon_);
    QCOMPARE(read->numserie, QStringLiteral("X1"));
    QCOMPARE(read->categorie, QStringLiteral("C 1° b)"));
    QCOMPARE(read->refrga, QStringLiteral("AJ526"));
    // The arrow dereferences the read result, so this line also relies on saveReference having
    // created a file for other_.
    QCOMPARE(WeaponFile::read(f_->logbook.query(), other_)->refrga, QStringLiteral("ZZ1"));
}

// Two files and four documents, one on each weapon and one on each weapon's session: deleting
// weapon_ must remove its file, its own document and its session's document, and nothing that
// belongs to other_.
void TestWeaponFile::deletingAWeaponTakesItsFileAndDocuments() {
    QVERIFY(f_->open());
    WeaponFile file;
    file.numserie = QStringLiteral("S1");
    QVERIFY(save(file, weapon_));
    QVERIFY(save(file, other_));
    addDocument(weapon_, -1);
    addDocument(-1, session_);
    addDocument(other_, -1);
    // A session on other_ gives a session document that must survive the deletion of weapon_.
    const int otherSession = Fixtures::addSession(f_->path, {other_, QDate(2025, 3, 2), 10});
    addDocument(-1, otherSession);

    // A failing statement at the end of the write undoes every delete before it.
    f_->seam.expectPlain();
    QVERIFY(!f_->logbook.write(Logbook::WriteKind::Delete, QString(), [&](Query& q) {
        WeaponRecord::remove(q, weapon_);
        // A statement on a table that does not exist fails after remove has run, so the whole
        // write must roll back.
        q.setSql(QStringLiteral("DELETE FROM T_NO_SUCH_TABLE"));
        q.exec();
    }));
    // The counts are unchanged, so the deletes that remove made were undone along with the
    // failure.
    QCOMPARE(f_->count("T_FICHES"), 2);
    QCOMPARE(f_->count("T_DOCUMENTS"), 4);

    QVERIFY(f_->logbook.write(Logbook::WriteKind::Delete, QString(),
                              [&](Query& q) { WeaponRecord::remove(q, weapon_); }));
    QCOMPARE(f_->count("T_FICHES"), 1);
    QCOMPARE(f_->stored("SELECT F_idarme FROM T_FICHES").toInt(), other_);
    // The two documents left are checked next to be exactly other_'s own document and the one on
    // its session.
    QCOMPARE(f_->count("T_DOCUMENTS"), 2);
    QCOMPARE(f_->stored("SELECT COUNT(*) FROM T_DOCUMENTS WHERE F_idarme = " + QString::number(other_) +
                        " OR F_idsession = " + QString::number(otherSession))
                 .toInt(),
             2);
}

// Each row maps typed text to the single letter that WeaponFile::categoryLetter returns, or to an
// empty string for empty text, a bare word or a letter outside the categories.
void TestWeaponFile::categoryLetters_data() {
    QTest::addColumn<QString>("categorie");
    QTest::addColumn<QString>("letter");
    QTest::newRow("B 1°") << "B 1°"
                          << "B";
    QTest::newRow("C 1° b)") << "C 1° b)"
                             << "C";
    // Surrounding spaces and lower case are accepted.
    QTest::newRow("bare letter, lower case") << " d "
                                             << "D";
    // The digit after the letter is not part of the group letter.
    QTest::newRow("A2") << "A2"
                        << "A";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("a word") << "Carabine"
                            << "";
    QTest::newRow("no such category") << "E 1°"
                                      << "";
    // What users and other programs type counts in its group, never as unknown.
    QTest::newRow("Catégorie B") << "Catégorie B"
                                 << "B";
    QTest::newRow("Cat. B") << "Cat. B"
                            << "B";
    QTest::newRow("cat B") << "cat B"
                           << "B";
    QTest::newRow("catégorie C") << "catégorie C"
                                 << "C";
    // Upper case without the accent is read the same as catégorie.
    QTest::newRow("CATEGORIE A1") << "CATEGORIE A1"
                                  << "A";
}

// Readable rows give the typed text and the form WeaponCategory::read must return; empty text is
// readable and reads as empty, while refused text must give no value at all.
void TestWeaponFile::categoriesAreReadIntoTheReferenceForm_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("readable");
    // Raw UTF-8 literals, so each typed text can also serve as its row name.
    const struct {
        const char* typed;
        const char* read;
    } readable[] = {
        {"B 1°", "B 1°"},
        {"C 1° b)", "C 1° b)"},
        {"A1", "A1"},
        {"a2", "A2"},
        {"D", "D"},
        {"D e)", "D e)"},
        {"Catégorie B", "B"},
        {"Cat. B", "B"},
        {"cat B", "B"},
        {"catégorie C", "C"},
        {"b1", "B 1°"},
        {"b 1", "B 1°"},
        {"B 1er", "B 1°"},
        {"c 1° b", "C 1° b)"},
        {"C1b", "C 1° b)"},
        {"cat. c 1 (b)", "C 1° b)"},
        {"A1 7°", "A1 7°"},
        {"  b   12°  ", "B 12°"},
        {"", ""},
    };
    // The typed text becomes the row name, so every typed string in the table must be unique.
    for (const auto& r : readable)
        QTest::newRow(r.typed) << QString::fromUtf8(r.typed) << QString::fromUtf8(r.read) << true;
    // Refused: a letter outside the categories, a plain word, the prefix alone, B 99° (while B 12°
    // is read), B1 with a number, a doubled suffix, and an unknown letter after Cat.
    for (const char* unreadable : {"E 1°", "Carabine", "catégorie", "B 99°", "B1 2°", "C 1° b) c)", "Cat. X"})
        QTest::newRow(unreadable) << QString::fromUtf8(unreadable) << QString() << false;
}

// has_value must match readable, and the string is compared only when a value is present, because
// dereferencing an empty optional is undefined.
void TestWeaponFile::categoriesAreReadIntoTheReferenceForm() {
    QFETCH(QString, typed);
    QFETCH(QString, read);
    QFETCH(bool, readable);
    const std::optional<QString> category = WeaponCategory::read(typed);
    QCOMPARE(category.has_value(), readable);
    if (readable)
        QCOMPARE(*category, read);
}

void TestWeaponFile::categoryLetters() {
    QFETCH(QString, categorie);
    QFETCH(QString, letter);
    QCOMPARE(WeaponFile::categoryLetter(categorie), letter);
}

QTEST_GUILESS_MAIN(TestWeaponFile)
#include "tst_weaponfile.moc"
