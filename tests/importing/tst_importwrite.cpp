// SPDX-License-Identifier: GPL-3.0-or-later
// Writing an import and a merge: the round trips through our own export, names matched and
// sessions already there, one transaction after a dated copy, and the copy put back.
#include "ImportTest.h"
#include "data/Backup.h"
#include "importing/CsvFile.h"
#include "importing/ImportPlan.h"
#include "importing/ImportWriter.h"
#include "importing/LogbookMerge.h"
#include "support/FrenchLocale.h"
#include "support/LogbookFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace ImportTests;

namespace {

// Builds a plan the way the import dialog would: the CSV bytes are parsed, the options are guessed
// from the table under the default QLocale, and only keepDuplicates is overridden. The plan is
// built against the logbook's query, so names and duplicates are looked up in what the logbook
// holds at that moment. Tests that need other options build their plan by hand.
ImportPlan planFor(Logbook& logbook, const QByteArray& csv, bool keepDuplicates = false) {
    const CsvFile::Table table = CsvFile::fromBytes(csv);
    ImportOptions options = ImportOptions::guess(table, QLocale());
    options.keepDuplicates = keepDuplicates;
    return ImportPlan::build(table, options, logbook.query(), QLocale());
}

} // namespace

// Every slot runs against its own fixture: init makes a new one before the slot, and cleanup
// passes it to tearDownThenCheck afterwards.
class TestImportWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test slot, so every QLocale() built in the slots below comes
    // after useFrenchLocale.
    void initTestCase();
    void init();
    void cleanup();

    void exportImportedIntoAnEmptyLogbookComesBackByteForByte();
    void spreadsheetsSavedByLibreOffice_data();
    void spreadsheetsSavedByLibreOffice();
    void namesAreMatchedOrListedToCreate();
    void sessionsAlreadyThereAreFound_data();
    void sessionsAlreadyThereAreFound();
    void sameSessionWhateverItsDateIsStoredAs_data();
    void sameSessionWhateverItsDateIsStoredAs();
    void refusedLinesNeverStopTheOthers();
    void aFailedWriteLeavesNothingAndTheCopyIsTaken();
    void undoPutsTheCopyBack();
    void lineBreaksComeBackAsWritten();
    void oneWeaponsViewComesBackUnderItsWeapon();
    void aWeaponOfOneWordHasNoDashNorPurchaseDate();
    void progressIsToldToTheLastSession();

    void mergeIntoAnEmptyLogbookGivesTheSameViews();
    void mergeAddsOnlyWhatIsMissing();
    void mergeCreatesMissingTablesByItsWrite();
    void mergeSimulationAndRefusalsChangeNothing();

private:
    // Replaced in each init, so no test sees the logbook another test wrote; cleanup takes it
    // through tearDownThenCheck.
    std::unique_ptr<LogbookFixture<>> fixture_;
};

void TestImportWrite::initTestCase() {
    useFrenchLocale();
}

void TestImportWrite::init() {
    fixture_ = std::make_unique<LogbookFixture<>>();
}

void TestImportWrite::cleanup() {
    tearDownThenCheck(fixture_);
}

// The source logbook is filled by RichLogbook and exported. The export must contain HYPERLINK
// formula cells, so the import has to read those cells back. Importing into the empty fixture must
// then refuse nothing, add exactly the source's sessions, and export to the same bytes.
void TestImportWrite::exportImportedIntoAnEmptyLogbookComesBackByteForByte() {
    const QString source = Fixtures::newLogbook(fixture_->dir.path(), "source.db");
    const RichLogbook rich(source);
    const QByteArray exported = exportAll(source);
    QVERIFY(exported.contains("=HYPERLINK"));

    // Opened only after the source is exported, so the plan is built against an empty logbook.
    QVERIFY(fixture_->open());
    const ImportPlan plan = planFor(fixture_->logbook, exported);
    QCOMPARE(plan.summary().refused, 0);
    QCOMPARE(plan.summary().added, rich.sessions);
    const ImportWriter::Result result = ImportWriter::write(fixture_->logbook, plan);
    QVERIFY2(result.written, qPrintable(result.error));
    // exportAll reads the logbook by its path, so the connection is closed first.
    fixture_->logbook.close();
    QCOMPARE(exportAll(fixture_->path), exported);
    // The three weapons of RichLogbook are created once each, not once per session that names
    // them.
    QCOMPARE(fixture_->count("T_ARMES"), 3);
    // The template's events are found by name, not made twice.
    QCOMPARE(fixture_->count("T_EPREUVES"), 14);
}

// Each row gives a file saved from a spreadsheet, the sessions it must add, a text the report must
// contain (empty means the report is not checked), and the stored rows joined by '|'. Each stored
// row is "date shots mds decuivrant temperature result". Both French files expect the same text,
// so the UTF-8 and Windows-1252 copies must decode to the same characters. That text keeps a
// result written over two lines and a formula kept as written.
void TestImportWrite::spreadsheetsSavedByLibreOffice_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("added");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("stored");
    const QString french =
        "06/01/2024 50 1 0 4,5 Bon groupement; 98/100|13/01/2024 60 0 1 -2,5 Série 1 : 97\nSérie 2 : "
        "95|03/02/2024 120 0 0 8,0 =A1+B1";
    QTest::newRow("French, UTF-8") << "libreoffice-fr-utf8.csv" << 3
                                   << "ligne 6 : nombre de tirs illisible « cent »" << french;
    QTest::newRow("French, Windows-1252")
        << "libreoffice-fr-1252.csv" << 3 << "ligne 6 : nombre de tirs illisible « cent »" << french;
    // The English file refuses nothing, and its result keeps the quotes around "Good" and the
    // comma after them.
    QTest::newRow("English") << "libreoffice-en.csv" << 2 << ""
                             << "25/03/2024 40 0 0 12,5 Windy|01/04/2024 100 0 0 15,0 \"Good\", tight";
}

void TestImportWrite::spreadsheetsSavedByLibreOffice() {
    QFETCH(QString, file);
    QFETCH(int, added);
    QFETCH(QString, refused);
    QFETCH(QString, stored);
    QVERIFY(fixture_->open());
    // Read from disk rather than from bytes, so the file's own encoding is handled by
    // CsvFile::read; any failure stops the test here.
    const CsvFile::Table table = CsvFile::read(QStringLiteral(CARNETIR_IMPORT_DATA "/") + file);
    QCOMPARE(int(table.failure), int(CsvFile::Failure::None));
    const ImportPlan plan = ImportPlan::build(table, ImportOptions::guess(table, QLocale()),
                                              fixture_->logbook.query(), QLocale());
    QCOMPARE(plan.summary().added, added);
    // The fixture starts empty, so each file's two weapons have to be created.
    QCOMPARE(plan.summary().toCreate[ImportPlan::Weapon], 2);
    if (!refused.isEmpty())
        QVERIFY2(plan.report().contains(refused), qPrintable(plan.report()));
    QVERIFY(ImportWriter::write(fixture_->logbook, plan).written);
    QStringList rows;
    Query& query = fixture_->logbook.query();
    // Ordered by F_date so that the rows line up with the expected text; the temperature and the
    // result are read as text.
    query.setSql("SELECT F_date, F_tirs, F_mds, F_decuivrant, F_temperature, F_resultat FROM T_SESSIONS "
                 "ORDER BY F_date");
    // The last arg call fills %5 and %6 at once.
    for (query.open(); !query.eof(); query.next())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(query.dateAt(0).date().toString("dd/MM/yyyy"))
                    .arg(query.intAt(1))
                    .arg(query.intAt(2))
                    .arg(query.intAt(3))
                    .arg(query.textAt(4), query.textAt(5));
    query.close();
    QCOMPARE(rows.join('|'), stored);
}

// The weapon and the stand are stored beforehand in one spelling, and the CSV names them with
// other case, spacing and dashes. They must be matched, not listed to create. The ammunition
// appears on two lines in two cases and must be listed only once, spelt as on its first line. CZ -
// 75 is unknown and must be listed too.
void TestImportWrite::namesAreMatchedOrListedToCreate() {
    Fixtures::addArme(fixture_->path, {"SAKO", "TRG 42"});
    Fixtures::insert(fixture_->path, "T_STANDS", {{"F_name", "'Stand de Lyon'"}});
    QVERIFY(fixture_->open());
    ImportPlan plan = planFor(fixture_->logbook, "Date;Arme;Lieu;Munitions\n"
                                                 "01/02/2024;sako trg42;STAND DE LYON;Lapua - Scenar\n"
                                                 "02/02/2024;Sako - TRG 42;stand de lyon;LAPUA - SCENAR\n"
                                                 "03/02/2024;CZ - 75;Stand de Lyon;\n");
    // Each toCreate entry is an index into entries(), giving its kind and its name.
    QStringList toCreate;
    for (const int entry : plan.toCreate())
        toCreate << ImportPlan::kindTitle(plan.entries()[entry].kind, false) + ": " +
                        plan.entries()[entry].name;
    QCOMPARE(toCreate, (QStringList{"Munition: Lapua - Scenar", "Arme: CZ - 75"}));
    // A creation the user refuses refuses the lines that need it, and says why.
    plan.setAccepted(plan.toCreate().back(), false);
    QCOMPARE(plan.summary().refused, 1);
    QVERIFY2(plan.report().contains("ligne 4 : arme à créer refusée : « CZ - 75 »"),
             qPrintable(plan.report()));
    const ImportWriter::Result result = ImportWriter::write(fixture_->logbook, plan);
    QVERIFY(result.written);
    // The two lines that remain are written: no weapon is added, the stand is matched, and the
    // ammunition is split at " - " into its maker and its reference.
    QCOMPARE(result.added, 2);
    QCOMPARE(fixture_->count("T_ARMES"), 1);
    QCOMPARE(fixture_->count("T_STANDS"), 1);
    QCOMPARE(fixture_->stored("SELECT F_fabriquant || '|' || F_reference FROM T_MUNITIONS").toString(),
             QStringLiteral("Lapua|Scenar"));
}

// One session is stored (SAKO TRG 42, 5 March 2024, 10 shots, Lapua Scénar). Only the first row
// matches it on all four; each other row changes one of them: shots, day, ammunition left empty,
// or weapon.
void TestImportWrite::sessionsAlreadyThereAreFound_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("same weapon, day, shots, ammunition")
        << "05/03/2024;Sako TRG 42;10;Lapua - Scénar" << true;
    QTest::newRow("other shots") << "05/03/2024;Sako TRG 42;11;Lapua - Scénar" << false;
    QTest::newRow("other day") << "06/03/2024;Sako TRG 42;10;Lapua - Scénar" << false;
    QTest::newRow("other ammunition") << "05/03/2024;Sako TRG 42;10;" << false;
    QTest::newRow("other weapon") << "05/03/2024;CZ 75;10;Lapua - Scénar" << false;
}

void TestImportWrite::sessionsAlreadyThereAreFound() {
    QFETCH(QString, line);
    QFETCH(bool, duplicate);
    const int sako = Fixtures::addArme(fixture_->path, {"SAKO", "TRG 42"});
    const int lapua = Fixtures::insert(fixture_->path, "T_MUNITIONS",
                                       {{"F_fabriquant", "'Lapua'"}, {"F_reference", "'Scénar'"}});
    // The fields are given in this order: weapon id, day, shots, ammunition id.
    Fixtures::Session stored{sako, QDate(2024, 3, 5), 10, lapua};
    Fixtures::addSession(fixture_->path, stored);
    // Stored with a time of day: still that day.
    Fixtures::exec(fixture_->path, "UPDATE T_SESSIONS SET F_date = F_date + 0.6");
    QVERIFY(fixture_->open());
    const QByteArray csv = "Date;Arme;Tirs;Munitions\n" + line.toUtf8() + "\n";
    ImportPlan plan = planFor(fixture_->logbook, csv);
    // Only the first data line is checked, as the CSV has just one.
    QCOMPARE(plan.lines().front().duplicate, duplicate);
    // A duplicate is left out while keepDuplicates is false.
    QCOMPARE(plan.summary().added, duplicate ? 0 : 1);
    // Changed after the build, the setting recounts the summary: the line is then added either
    // way, and it still counts as a duplicate when it is one.
    plan.setKeepDuplicates(true);
    QCOMPARE(plan.summary().added, 1);
    QCOMPARE(plan.summary().duplicates, duplicate ? 1 : 0);
}

// Four ways of storing the same day in F_date. In rows with %1, the day's Julian number is put in
// before the text goes into the UPDATE, and SQLite computes the sum or the difference. The ISO
// rows go in as quoted text.
void TestImportWrite::sameSessionWhateverItsDateIsStoredAs_data() {
    QTest::addColumn<QString>("stored"); // %1: the day's Julian number
    QTest::newRow("Julian day and a time") << "%1 + 0.6";
    QTest::newRow("day count") << "%1 - 2415018.5";
    QTest::newRow("ISO text") << "'2024-03-05'";
    QTest::newRow("ISO text and a time") << "'2024-03-05 23:30:00'";
}

void TestImportWrite::sameSessionWhateverItsDateIsStoredAs() {
    // The merge and the import's duplicates follow one rule: the same weapon, day, shots and
    // ammunition, the day read as every reader of the logbook reads it.
    QFETCH(QString, stored);
    // A second logbook that will be merged in. The loop gives both logbooks the same weapon,
    // ammunition and session.
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "autre.db");
    for (const QString& path : {fixture_->path, other}) {
        const int sako = Fixtures::addArme(path, {"SAKO", "TRG 42"});
        const int lapua =
            Fixtures::insert(path, "T_MUNITIONS", {{"F_fabriquant", "'Lapua'"}, {"F_reference", "'Scénar'"}});
        Fixtures::addSession(path, {sako, QDate(2024, 3, 5), 10, lapua});
    }
    // Only the numeric rows have %1. The Julian number is written with one decimal ('f', 1), so
    // "%1 + 0.6" becomes that number with one decimal, followed by " + 0.6".
    if (stored.contains(QLatin1String("%1")))
        stored = stored.arg(Fixtures::julianDay(QDate(2024, 3, 5)), 0, 'f', 1);
    // Only the fixture's date is rewritten; the other logbook keeps the form addSession stored.
    Fixtures::exec(fixture_->path, QStringLiteral("UPDATE T_SESSIONS SET F_date = ") + stored);
    QVERIFY(fixture_->open());
    ImportPlan plan =
        planFor(fixture_->logbook, "Date;Arme;Tirs;Munitions\n05/03/2024;Sako TRG 42;10;Lapua - Scénar\n");
    // The import has to see its line as a duplicate of the session, whichever form its date was
    // stored in.
    QVERIFY(plan.lines().front().duplicate);
    // Run with true, as mergeSimulationAndRefusalsChangeNothing runs it. There that run gives no
    // copy path and leaves the file unchanged, so only the report is checked here.
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, true);
    QVERIFY2(result.done, qPrintable(result.error));
    const QString report = LogbookMerge::report(result);
    // The merge has to find the same session already there that the import found.
    QVERIFY2(report.contains("Séances : 0 ajouté(s), 1 déjà présent(s)"), qPrintable(report));
}

void TestImportWrite::refusedLinesNeverStopTheOthers() {
    QVERIFY(fixture_->open());
    const ImportPlan plan = planFor(fixture_->logbook, "Date;Arme;Nbr. Tirs\n"
                                                       "01/02/2024;SAKO;10\n"
                                                       "31/02/2024;SAKO;10\n"
                                                       "\"02/02/2024\";SAKO;=1+2\n"
                                                       "03/02/2024;SAKO;\"1\"\n");
    const ImportPlan::Summary summary = plan.summary();
    QCOMPARE(summary.added, 2);
    QCOMPARE(summary.refused, 2);
    const QString report = plan.report();
    QVERIFY2(report.contains("ligne 3 : date illisible « 31/02/2024 »"), qPrintable(report));
    QVERIFY2(report.contains("ligne 4 : nombre de tirs illisible « =1+2 »"), qPrintable(report));
    QVERIFY(ImportWriter::write(fixture_->logbook, plan).written);
    QCOMPARE(fixture_->count("T_SESSIONS"), 2);
}

// The trigger aborts any insert of a session with 13 shots, which is the second data line. Both
// SAKO and CZ have to be created first. Since no session and no weapon remains afterwards, the
// whole write was undone, not only the failing line. The error carries the trigger's message.
void TestImportWrite::aFailedWriteLeavesNothingAndTheCopyIsTaken() {
    Fixtures::exec(fixture_->path, "CREATE TRIGGER refus BEFORE INSERT ON T_SESSIONS WHEN NEW.F_tirs = 13 "
                                   "BEGIN SELECT RAISE(ABORT, 'treize'); END");
    QVERIFY(fixture_->open());
    const ImportPlan plan = planFor(fixture_->logbook, "Date;Arme;Nbr. Tirs\n"
                                                       "01/02/2024;SAKO;10\n"
                                                       "02/02/2024;SAKO;13\n"
                                                       "03/02/2024;CZ;10\n");
    const ImportWriter::Result result = ImportWriter::write(fixture_->logbook, plan);
    QVERIFY(!result.written);
    QVERIFY2(result.error.contains("treize"), qPrintable(result.error));
    QCOMPARE(fixture_->count("T_SESSIONS"), 0);
    QCOMPARE(fixture_->count("T_ARMES"), 0);
    // The copy was taken before the write: the logbook as it was, trigger and all.
    const QString schema = "SELECT GROUP_CONCAT(name) FROM (SELECT name FROM sqlite_master ORDER BY name)";
    // The copy's schema names, the trigger among them, must be those of the logbook as it stands
    // now.
    QCOMPARE(Fixtures::scalar(result.copyPath, schema), fixture_->stored(schema));
    QCOMPARE(Fixtures::scalar(result.copyPath, "SELECT COUNT(*) FROM T_ARMES").toInt(), 0);
    // The copy is named with this prefix. mergeSimulationAndRefusalsChangeNothing looks for
    // "avant" to check that no copy was left.
    QVERIFY(QFileInfo(result.copyPath).fileName().startsWith("carnet-avant-import-"));
}

// restoreDatabase puts the copy taken by the write back through the open connection. Afterwards
// the sessions are gone, the one weapon stored beforehand is back, and the file passes the
// integrity check. The same plan, built before the write, is then written again.
void TestImportWrite::undoPutsTheCopyBack() {
    Fixtures::addArme(fixture_->path, {"SAKO", "TRG 42"});
    QVERIFY(fixture_->open());
    const ImportPlan plan =
        planFor(fixture_->logbook, "Date;Arme\n01/02/2024;SAKO - TRG 42\n02/02/2024;CZ\n");
    const ImportWriter::Result result = ImportWriter::write(fixture_->logbook, plan);
    QVERIFY(result.written);
    QCOMPARE(fixture_->count("T_SESSIONS"), 2);
    QString error;
    QVERIFY2(restoreDatabase(fixture_->logbook.connection(), result.copyPath, &error), qPrintable(error));
    QCOMPARE(fixture_->count("T_SESSIONS"), 0);
    QCOMPARE(fixture_->count("T_ARMES"), 1);
    QCOMPARE(Fixtures::integrityCheck(fixture_->path), QStringLiteral("ok"));
    // The logbook goes on being used through the same connection.
    QVERIFY(ImportWriter::write(fixture_->logbook, plan).written);
    QCOMPARE(fixture_->count("T_SESSIONS"), 2);
}

// The other logbook's bytes are kept, to show that the merge only reads it. Run with false, the
// merge takes a copy of the fixture first. Besides the exports, each detail table is compared
// through joins on its parent's contents rather than on ids, since ids can differ between the two
// files.
void TestImportWrite::mergeIntoAnEmptyLogbookGivesTheSameViews() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    const QByteArray otherBytes = Fixtures::fileBytes(other);
    QVERIFY(fixture_->open());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(result.done, qPrintable(result.error));
    QVERIFY(QFileInfo::exists(result.copyPath));
    fixture_->logbook.close();
    QCOMPARE(exportAll(fixture_->path), exportAll(other));
    QCOMPARE(Fixtures::fileBytes(other), otherBytes);
    const QString controls = "SELECT GROUP_CONCAT(S.F_date || ' ' || S.F_tirs || ' ' || C.F_controleur) FROM "
                             "T_CONTROLES C JOIN T_SESSIONS S ON S.F_idx = C.F_idsession";
    QCOMPARE(fixture_->stored(controls), Fixtures::scalar(other, controls));
    const QString authorisations =
        "SELECT GROUP_CONCAT(A.F_libelle || ' ' || W.F_marque) FROM T_AUTORISATIONS A "
        "JOIN T_ARMES W ON W.F_idx = A.F_idarme";
    QCOMPARE(fixture_->stored(authorisations), Fixtures::scalar(other, authorisations));
    const QString shooter =
        "SELECT GROUP_CONCAT(F_cle || '=' || F_valeur) FROM (SELECT * FROM T_TIREUR ORDER BY F_cle)";
    QCOMPARE(fixture_->stored(shooter), Fixtures::scalar(other, shooter));
    const QString documents =
        "SELECT GROUP_CONCAT(D.F_nom || ' ' || S.F_date || ' ' || HEX(D.F_contenu)) FROM "
        "T_DOCUMENTS D JOIN T_SESSIONS S ON S.F_idx = D.F_idsession";
    QCOMPARE(fixture_->stored(documents), Fixtures::scalar(other, documents));
    const QString stock =
        "SELECT GROUP_CONCAT(M.F_fabriquant || ' ' || A.F_quantite || ' ' || S.F_seuil) FROM "
        "T_ACHATS A JOIN T_MUNITIONS M ON M.F_idx = A.F_idmunition JOIN T_SEUILS S ON "
        "S.F_idmunition = M.F_idx";
    QCOMPARE(fixture_->stored(stock), Fixtures::scalar(other, stock));
    // Rows hanging from weapons, events and sessions. Each query must give something in the
    // source, so that two empty results cannot compare equal.
    for (const QString& hanging : {
             QStringLiteral(
                 "SELECT GROUP_CONCAT(W.F_marque || ' ' || F.F_categorie || ' ' || F.F_numserie || ' ' || "
                 "F.F_valeur) FROM T_FICHES F JOIN T_ARMES W ON W.F_idx = F.F_idarme"),
             QStringLiteral(
                 "SELECT GROUP_CONCAT(E.F_epreuve || ' ' || F.F_series || 'x' || F.F_coups || ' ' || "
                 "F.F_decimal || ' ' || F.F_maxcoup) FROM T_FORMATS F JOIN T_EPREUVES E ON E.F_idx = "
                 "F.F_idepreuve"),
             QStringLiteral(
                 "SELECT GROUP_CONCAT(S.F_date || ' ' || C.F_serie || ' ' || C.F_points || ' ' || "
                 "C.F_mouches) FROM (SELECT * FROM T_SCORES ORDER BY F_serie) C JOIN T_SESSIONS S ON "
                 "S.F_idx = C.F_idsession"),
             QStringLiteral(
                 "SELECT GROUP_CONCAT(S.F_date || ' ' || G.F_distance || ' ' || G.F_taille || ' ' || "
                 "G.F_coups) FROM T_GROUPEMENTS G JOIN T_SESSIONS S ON S.F_idx = G.F_idsession"),
         }) {
        QVERIFY2(!Fixtures::scalar(other, hanging).toString().isEmpty(), qPrintable(hanging));
        QCOMPARE(fixture_->stored(hanging), Fixtures::scalar(other, hanging));
    }
    QCOMPARE(fixture_->count("T_NOTES"), 1);
    // As after the round trip in the first test: the template's events are not added twice.
    QCOMPARE(fixture_->count("T_EPREUVES"), 14);
}

// The fixture already holds the SAKO under another spelling, and an ammunition written
// "-lapua"/"SCENAR". With these it stores the 10-shot session of 5 March, which is matched, while
// the source's four other sessions are added. Among the source's three weapons, two are added. The
// shot sum lists both of the fixture's own sessions, then the four added ones. The SAKO ends with
// three sessions: its two, plus one added from the source.
void TestImportWrite::mergeAddsOnlyWhatIsMissing() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    // This one already has the SAKO (spelt otherwise) and its session of 5 March.
    const int sako = Fixtures::addArme(fixture_->path, {"Sako", "TRG42"});
    const int lapua = Fixtures::insert(fixture_->path, "T_MUNITIONS",
                                       {{"F_fabriquant", "'-lapua'"}, {"F_reference", "'SCENAR'"}});
    const int scored = Fixtures::addSession(fixture_->path, {sako, QDate(2024, 3, 5), 10, lapua});
    // Its SAKO has a file of its own, which is kept whole; its session has the first series.
    Fixtures::exec(
        fixture_->path,
        QStringLiteral("INSERT INTO T_FICHES (F_idarme, F_numserie) VALUES (%1, 'ICI'); INSERT INTO "
                       "T_SCORES (F_idsession, F_serie, F_points) VALUES (%2, 1, 90)")
            .arg(sako)
            .arg(scored));
    // A session of 6 March with 99 shots and no ammunition; nothing in the source matches it, and
    // it stays.
    Fixtures::addSession(fixture_->path, {sako, QDate(2024, 3, 6), 99});
    QVERIFY(fixture_->open());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(result.done, qPrintable(result.error));
    const QString report = LogbookMerge::report(result);
    QVERIFY2(report.contains("Armes : 2 ajouté(s), 1 déjà présent(s)"), qPrintable(report));
    QVERIFY2(report.contains("Séances : 4 ajouté(s), 1 déjà présent(s)"), qPrintable(report));
    QCOMPARE(fixture_->count("T_SESSIONS"), 6);
    QCOMPARE(fixture_->stored("SELECT SUM(F_tirs) FROM T_SESSIONS").toInt(), 10 + 99 + 25 + 60 + 0 + 50);
    QCOMPARE(
        fixture_->stored("SELECT COUNT(*) FROM T_SESSIONS WHERE F_idarme = " + QString::number(sako)).toInt(),
        3);
    // The SAKO's own file is kept, not joined by the source's. Series 1 of the matched session
    // keeps its 90 points, and only series 2 (97.5) is added from the source.
    QVERIFY2(report.contains("Fiches des armes : 0 ajouté(s), 1 déjà présent(s)"), qPrintable(report));
    QVERIFY2(report.contains("Séries : 1 ajouté(s), 1 déjà présent(s)"), qPrintable(report));
    QVERIFY2(report.contains("Groupements : 1 ajouté(s), 0 déjà présent(s)"), qPrintable(report));
    QCOMPARE(fixture_->stored("SELECT GROUP_CONCAT(F_numserie) FROM T_FICHES").toString(),
             QStringLiteral("ICI"));
    QCOMPARE(fixture_
                 ->stored("SELECT GROUP_CONCAT(F_serie || ':' || F_points) FROM (SELECT * FROM T_SCORES "
                          "ORDER BY F_serie)")
                 .toString(),
             QStringLiteral("1:90.0,2:97.5"));
    // A second merge finds everything there.
    const LogbookMerge::Result again = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY(again.done);
    // Every table the second merge reports must have added nothing.
    for (const LogbookMerge::TableCount& count : again.tables)
        QVERIFY2(count.added == 0, qPrintable(count.table));
}

// Eleven tables are dropped from the fixture. The simulated run must not create any of them:
// stored gives an invalid QVariant because the query returns no row. The real run creates each
// table and fills it with the source's rows.
void TestImportWrite::mergeCreatesMissingTablesByItsWrite() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    Fixtures::exec(
        fixture_->path,
        "DROP TABLE T_CONTROLES; DROP TABLE T_AUTORISATIONS; DROP TABLE T_TIREUR; DROP TABLE T_DOCUMENTS; "
        "DROP TABLE T_ACHATS; DROP TABLE T_INVENTAIRES; DROP TABLE T_SEUILS; DROP TABLE T_FICHES; "
        "DROP TABLE T_FORMATS; DROP TABLE T_SCORES; DROP TABLE T_GROUPEMENTS;");
    QVERIFY(fixture_->open());
    const LogbookMerge::Result simulated = LogbookMerge::run(fixture_->logbook, other, true);
    QVERIFY(simulated.done);
    QVERIFY(!fixture_->stored("SELECT 1 FROM sqlite_master WHERE name = 'T_CONTROLES'").isValid());
    const LogbookMerge::Result result = LogbookMerge::run(fixture_->logbook, other, false);
    QVERIFY2(result.done, qPrintable(result.error));
    QCOMPARE(fixture_->count("T_CONTROLES"), 1);
    QCOMPARE(fixture_->count("T_TIREUR"), 2);
    QCOMPARE(fixture_->count("T_DOCUMENTS"), 1);
    QCOMPARE(fixture_->count("T_SEUILS"), 1);
    QCOMPARE(fixture_->count("T_FICHES"), 1);
    QCOMPARE(fixture_->count("T_FORMATS"), 1);
    QCOMPARE(fixture_->count("T_SCORES"), 2);
    QCOMPARE(fixture_->count("T_GROUPEMENTS"), 1);
}

// A text file is put next to the logbook, and the logbook's bytes are kept. Three runs follow: a
// simulation, a merge of the open logbook into itself, and a merge of the text file. The last two
// must be refused with their messages. After all three, the file must be unchanged, with no
// "avant" copy left in the folder.
void TestImportWrite::mergeSimulationAndRefusalsChangeNothing() {
    const QString other = Fixtures::newLogbook(fixture_->dir.path(), "portable.db");
    const RichLogbook rich(other);
    Fixtures::writeFile(fixture_->filePath("texte.db"), "pas une base\n");
    QVERIFY(fixture_->open());
    const QByteArray before = Fixtures::fileBytes(fixture_->path);
    const LogbookMerge::Result simulated = LogbookMerge::run(fixture_->logbook, other, true);
    QVERIFY(simulated.done);
    // Into an empty logbook, the simulation counts all five source sessions as added.
    QVERIFY(LogbookMerge::report(simulated).contains("Séances : 5 ajouté(s), 0 déjà présent(s)"));
    QVERIFY(simulated.copyPath.isEmpty());
    const LogbookMerge::Result itself = LogbookMerge::run(fixture_->logbook, fixture_->path, false);
    QVERIFY(!itself.done);
    QCOMPARE(itself.error, QStringLiteral("La base de données à fusionner est la base ouverte elle-même."));
    const LogbookMerge::Result text =
        LogbookMerge::run(fixture_->logbook, fixture_->filePath("texte.db"), false);
    // The message names the file by its name alone.
    QCOMPARE(text.error, QStringLiteral("texte.db n'est pas une base de données Carnetir."));
    fixture_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(fixture_->path), before);
    QCOMPARE(QDir(fixture_->dir.path()).entryList({"*avant*"}, QDir::Files), QStringList());
}

// Another program stored results with CR LF, or a lone CR: the export and import keep them so.
void TestImportWrite::lineBreaksComeBackAsWritten() {
    // Two sessions: one with CR LF between its series, the other with a lone CR and a trailing LF.
    const QString source = Fixtures::newLogbook(fixture_->dir.path(), "source.db");
    const int sako = Fixtures::addArme(source, {"SAKO", "TRG 42"});
    Fixtures::Session crlf{sako, QDate(2024, 3, 5), 10};
    crlf.resultat = QStringLiteral("Série 1 : 98\r\nSérie 2 : 97");
    Fixtures::Session cr{sako, QDate(2024, 3, 6), 10};
    cr.resultat = QStringLiteral("a\rb\n");
    Fixtures::addSession(source, crlf);
    Fixtures::addSession(source, cr);
    const QByteArray exported = exportAll(source);

    QVERIFY(fixture_->open());
    QVERIFY(ImportWriter::write(fixture_->logbook, planFor(fixture_->logbook, exported)).written);
    fixture_->logbook.close();
    // The results are compared as hex, ordered by date, so every line-break byte must be the same
    // as in the source.
    QCOMPARE(Fixtures::scalar(fixture_->path, "SELECT group_concat(hex(F_resultat), '|') FROM "
                                              "(SELECT F_resultat FROM T_SESSIONS ORDER BY F_date)")
                 .toString(),
             Fixtures::scalar(source, "SELECT group_concat(hex(F_resultat), '|') FROM "
                                      "(SELECT F_resultat FROM T_SESSIONS ORDER BY F_date)")
                 .toString());
    QCOMPARE(exportAll(fixture_->path), exported);
}

// "Exporter la vue…" of one weapon has no weapon column: imported under the weapon the user
// names, it comes back as it was exported.
void TestImportWrite::oneWeaponsViewComesBackUnderItsWeapon() {
    const QString source = Fixtures::newLogbook(fixture_->dir.path(), "source.db");
    const RichLogbook rich(source);
    const auto viewOf = [](const QString& path, int weapon) {
        Logbook logbook;
        if (!logbook.openReadOnly(path))
            return QByteArray();
        LogbookViews views(logbook);
        SessionsModel model;
        model.setRows(views.readSessions(weapon, std::nullopt, true));
        return SessionsExport::csv({{QString(), &model}}, false);
    };
    const QByteArray exported = viewOf(source, rich.sako);
    QVERIFY(!exported.isEmpty());

    // The fixture holds the weapon spelt "Sako", and the plan must match it to the name the user
    // typed rather than create it.
    const int sako = Fixtures::addArme(fixture_->path, {"Sako", "TRG 42"});
    QVERIFY(fixture_->open());
    const CsvFile::Table table = CsvFile::fromBytes(exported);
    ImportOptions options = ImportOptions::guess(table, QLocale());
    // The guess finds no weapon column, so the options report a problem until options.weapon is
    // set.
    QCOMPARE(options.problem(), QStringLiteral("Aucune colonne n'est associée à l'arme."));
    options.weapon = QStringLiteral("SAKO - TRG 42");
    QCOMPARE(options.problem(), QString());
    const ImportPlan plan = ImportPlan::build(table, options, fixture_->logbook.query(), QLocale());
    QCOMPARE(plan.summary().added, 2);
    QCOMPARE(plan.summary().toCreate[ImportPlan::Weapon], 0);
    QVERIFY(ImportWriter::write(fixture_->logbook, plan).written);
    fixture_->logbook.close();
    // The same weapon's view, read through the fixture's own id, must give the exported bytes.
    QCOMPARE(viewOf(fixture_->path, sako), exported);
}

// A weapon written as one word must be stored under that name alone, with no " - " added. Its
// purchase date is left NULL, not set to some value.
void TestImportWrite::aWeaponOfOneWordHasNoDashNorPurchaseDate() {
    QVERIFY(fixture_->open());
    QVERIFY(ImportWriter::write(fixture_->logbook,
                                planFor(fixture_->logbook, "Date;Arme;Tirs\n13/03/2024;GLOCK;10\n"))
                .written);
    LogbookViews views(fixture_->logbook);
    views.loadWeapons();
    QCOMPARE(views.weapons().rowCount(), 1);
    QCOMPARE(views.weapons().rows().front().name, QStringLiteral("GLOCK"));
    fixture_->logbook.close();
    QCOMPARE(Fixtures::scalar(fixture_->path, "SELECT typeof(F_dateachat) FROM T_ARMES").toString(),
             QStringLiteral("null"));
}

void TestImportWrite::progressIsToldToTheLastSession() {
    // 2500 lines on consecutive days from 1 January 2020, so no line is a duplicate of another and
    // all are written.
    QByteArray csv = "Date;Arme;Tirs\n";
    for (int i = 0; i < 2500; ++i)
        csv += QDate(2020, 1, 1).addDays(i).toString("dd/MM/yyyy").toUtf8() + ";SAKO;10\n";
    QVERIFY(fixture_->open());
    QList<int> told;
    const ImportWriter::Result result =
        ImportWriter::write(fixture_->logbook, planFor(fixture_->logbook, csv), [&](int written, int total) {
            QCOMPARE(total, 2500);
            told << written;
        });
    QVERIFY(result.written);
    // Progress is told every 1000 sessions and once more at the last, always with the total of
    // 2500.
    QCOMPARE(told, (QList<int>{1000, 2000, 2500}));
}

// Runs the tests without a GUI application. The moc include is needed because the class with
// Q_OBJECT is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestImportWrite)
#include "tst_importwrite.moc"
