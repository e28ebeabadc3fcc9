// SPDX-License-Identifier: GPL-3.0-or-later
// The description of the logbook's tables against the template built from template.sql, the
// tables a feature's first write creates, and tables of another shape met in a logbook.
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Tables.h"
#include "support/Fixtures.h"
#include "support/LogbookFixture.h"

#include <QTest>

#include <memory>

// Registering Schema::Feature as a metatype lets QTest::addColumn and QFETCH carry it through the
// data table of firstWriteCreatesTheFeatureTablesAsTheTemplateHasThem.
Q_DECLARE_METATYPE(Schema::Feature)

namespace {

// What a table is in a file, as SQLite reports it: one line per column (name, declared type, NOT
// NULL, default, key), then AUTOINCREMENT and each UNIQUE constraint.
QStringList shapeIn(const QString& path, const QString& table) {
    QStringList shape;
    // The kind is read first because a view or any other object under the table's name makes the
    // column lines meaningless, so the whole shape becomes this single line and any comparison
    // with a real table fails on it.
    const QString kind =
        Fixtures::scalar(path, QStringLiteral("SELECT type FROM sqlite_master WHERE name = '%1'").arg(table))
            .toString();
    if (kind != QLatin1String("table"))
        return {QStringLiteral("not a table: ") + kind};
    // The columns are read one query per cid, counting up from 0, so the lines come in declaration
    // order. "notnull" is quoted because NOTNULL is an SQLite keyword. A nullable text column with
    // no default outside the key reads, for example, "F_lot TEXT 0 - 0".
    const int columns =
        Fixtures::scalar(path, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('%1')").arg(table))
            .toInt();
    for (int i = 0; i < columns; ++i)
        shape << Fixtures::scalar(path,
                                  QStringLiteral("SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || "
                                                 "ifnull(dflt_value, '-') || ' ' || pk FROM "
                                                 "pragma_table_info('%1') WHERE cid = %2")
                                      .arg(table)
                                      .arg(i))
                     .toString();
    if (Fixtures::scalar(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(table))
            .toString()
            .contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        shape << QStringLiteral("AUTOINCREMENT");
    // Only indexes with origin 'u' come from UNIQUE constraints, not from CREATE INDEX or the
    // primary key. Each one becomes its comma-joined column names, and these are sorted and joined
    // by " ; ", for example "UNIQUE F_a ; F_b,F_c".
    const QString unique =
        Fixtures::scalar(
            path, QStringLiteral("SELECT group_concat(c, ' ; ') FROM (SELECT (SELECT group_concat(name) "
                                 "FROM pragma_index_info(L.name)) AS c FROM pragma_index_list('%1') AS L "
                                 "WHERE L.origin = 'u' ORDER BY c)")
                      .arg(table))
            .toString();
    if (!unique.isEmpty())
        shape << QStringLiteral("UNIQUE ") + unique;
    return shape;
}

// The same, as the description says it.
QStringList described(const Schema::Table& table) {
    // Builds the lines in exactly shapeIn's format. The key column is matched by name ignoring
    // case, and it gets 1, which is what SQLite reports for the sole column of a one-column key.
    QStringList shape;
    for (const Schema::Column& c : table.columns)
        shape << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(QLatin1String(c.name), QLatin1String(c.type))
                     .arg(c.notNull ? 1 : 0)
                     .arg(c.defaultValue ? QLatin1String(c.defaultValue) : QLatin1String("-"))
                     .arg(qstricmp(c.name, table.key()) == 0 ? 1 : 0);
    if (table.autoincrement)
        shape << QStringLiteral("AUTOINCREMENT");
    // Each column marked unique is a group of its own, and uniqueTogether is one group joined in
    // its declared order. The groups are sorted so they line up with the ORDER BY in shapeIn.
    QStringList unique;
    for (const Schema::Column& c : table.columns)
        if (c.unique)
            unique << QLatin1String(c.name);
    QStringList together;
    for (const char* c : table.uniqueTogether)
        together << QLatin1String(c);
    if (!together.isEmpty())
        unique << together.join(QLatin1Char(','));
    unique.sort();
    if (!unique.isEmpty())
        shape << QStringLiteral("UNIQUE ") + unique.join(QStringLiteral(" ; "));
    return shape;
}

} // namespace

class TestSchema : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each test function and each data row gets a new fixture, so tables dropped or altered by one
    // row never reach the next.
    void init() { f_ = std::make_unique<LogbookFixture<>>(); }
    void cleanup() { tearDownThenCheck(f_); }

    void templateHoldsEveryDescribedTableAsDescribed_data();
    void templateHoldsEveryDescribedTableAsDescribed();
    void templateHoldsNoTableTheDescriptionLacks();
    void referencesPointAtDescribedKeysInOrder();
    void firstWriteCreatesTheFeatureTablesAsTheTemplateHasThem_data();
    void firstWriteCreatesTheFeatureTablesAsTheTemplateHasThem();
    void tableOfAnotherShapeIsNamedWhenTheFeatureIsUsed_data();
    void tableOfAnotherShapeIsNamedWhenTheFeatureIsUsed();

private:
    std::unique_ptr<LogbookFixture<>> f_;
};

void TestSchema::templateHoldsEveryDescribedTableAsDescribed_data() {
    QTest::addColumn<QString>("table");
    // One row per described table, named after it, so a failure names the table whose shape
    // differs.
    for (const Schema::Table& t : Schema::tables())
        QTest::newRow(t.name) << QString::fromLatin1(t.name);
}

void TestSchema::templateHoldsEveryDescribedTableAsDescribed() {
    QFETCH(QString, table);
    // Comparing the lists line by line makes QCOMPARE report the first column or constraint where
    // template.sql and the description part ways.
    QCOMPARE(shapeIn(Fixtures::templatePath(), table), described(*Schema::find(table)));
}

void TestSchema::templateHoldsNoTableTheDescriptionLacks() {
    // The reverse check. SQLite's own tables such as sqlite_sequence, which AUTOINCREMENT creates,
    // are left out by the LIKE filter. The names are sorted, joined and then split again, so the
    // result compares with the sorted description list.
    const QStringList inTemplate =
        Fixtures::scalar(
            Fixtures::templatePath(),
            "SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = 'table' "
            "AND name NOT LIKE 'sqlite%' ORDER BY name)")
            .toString()
            .split(QLatin1Char(','));
    QStringList inDescription;
    for (const Schema::Table& t : Schema::tables())
        inDescription << QLatin1String(t.name);
    inDescription.sort();
    QCOMPARE(inTemplate, inDescription);
}

void TestSchema::referencesPointAtDescribedKeysInOrder() {
    // A merge copies the tables in the description's order: what a row points at comes first.
    QStringList seen;
    // A table's name joins seen only after its own checks, so every reference must point at an
    // earlier table. A table that refers to itself also fails.
    for (const Schema::Table& t : Schema::tables()) {
        for (const Schema::Reference& r : t.references) {
            QVERIFY2(t.column(QLatin1String(r.column)), r.column);
            QVERIFY2(seen.contains(QLatin1String(r.table)), t.name);
        }
        for (const char* c : t.sameColumns)
            QVERIFY2(t.column(QLatin1String(c)), c);
        QVERIFY2(t.column(QLatin1String(t.key())), t.name);
        seen << QLatin1String(t.name);
    }
}

void TestSchema::firstWriteCreatesTheFeatureTablesAsTheTemplateHasThem_data() {
    QTest::addColumn<Schema::Feature>("feature");
    QTest::newRow("register") << Schema::Feature::Register;
    QTest::newRow("documents") << Schema::Feature::Documents;
    QTest::newRow("stock") << Schema::Feature::Stock;
    QTest::newRow("weapon file") << Schema::Feature::WeaponFile;
    QTest::newRow("scores") << Schema::Feature::Scores;
}

void TestSchema::firstWriteCreatesTheFeatureTablesAsTheTemplateHasThem() {
    QFETCH(Schema::Feature, feature);
    const QStringList tables = Schema::namesOf(feature);
    // An empty list would let the test pass without creating anything.
    QVERIFY(!tables.isEmpty());
    for (const QString& t : tables)
        Fixtures::exec(f_->path, QStringLiteral("DROP TABLE %1").arg(t));
    QVERIFY(f_->open());
    Query& q = f_->logbook.query();
    QVERIFY(!Tables::existAll(q, feature));
    // A write that fails takes its tables back with it.
    QVERIFY_THROWS_EXCEPTION(DbError,
                             f_->logbook.write(Logbook::WriteKind::Batch, QString(), [&](Query& query) {
                                 Tables::create(query, feature);
                                 throw DbError(QStringLiteral("disque plein"));
                             }));
    // After the rollback, only the first of the feature's tables is checked for absence.
    QVERIFY(!Tables::exists(q, tables.first().toLatin1().constData()));
    // The second write, which does not throw, must return true and leave every table of the
    // feature in place.
    QVERIFY(f_->logbook.write(Logbook::WriteKind::Update, QString(),
                              [&](Query& query) { Tables::create(query, feature); }));
    QVERIFY(Tables::existAll(q, feature));
    // Closing the logbook first means the shapes are read from the file as it was committed.
    f_->logbook.close();
    for (const QString& t : tables)
        QCOMPARE(shapeIn(f_->path, t), shapeIn(Fixtures::templatePath(), t));
}

void TestSchema::tableOfAnotherShapeIsNamedWhenTheFeatureIsUsed_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("column missing")
        << "ALTER TABLE T_ACHATS DROP COLUMN F_lot"
        << "La table T_ACHATS de ce carnet n'a pas la forme attendue (colonne F_lot absente).";
    // The missing columns are named in sorted order whatever order they were dropped in, and the
    // wording switches to the plural.
    QTest::newRow("two columns missing")
        << "ALTER TABLE T_ACHATS DROP COLUMN F_lot; ALTER TABLE T_ACHATS DROP COLUMN F_fournisseur"
        << "La table T_ACHATS de ce carnet n'a pas la forme attendue (colonnes F_fournisseur, F_lot "
           "absentes).";
    // The renamed table stays beside the view, and the view has the same columns, so the message
    // must be about the object's kind, not about its columns.
    QTest::newRow("a view in its place")
        << "ALTER TABLE T_ACHATS RENAME TO T_ACHATS_AVANT; CREATE VIEW T_ACHATS AS SELECT * FROM "
           "T_ACHATS_AVANT"
        << "La table T_ACHATS de ce carnet n'a pas la forme attendue (c'est une vue et non une table).";
}

void TestSchema::tableOfAnotherShapeIsNamedWhenTheFeatureIsUsed() {
    QFETCH(QString, change);
    QFETCH(QString, message);
    Fixtures::exec(f_->path, change);
    // The bytes are taken before opening, so the final comparison shows that neither the reads nor
    // the failed write changed the file.
    const QByteArray before = Fixtures::fileBytes(f_->path);
    // Opening and reading what does not use the table say nothing and change nothing.
    QVERIFY(f_->open());
    Query& q = f_->logbook.query();
    QVERIFY(Tables::exists(q, "T_INVENTAIRES"));
    QCOMPARE(Tables::shapeFault(q, Schema::table("T_INVENTAIRES")), QString());
    // shapeFault returns the message without throwing, while exists on the faulty table throws a
    // DbError carrying the same text.
    QCOMPARE(Tables::shapeFault(q, Schema::table("T_ACHATS")), message);
    try {
        Tables::exists(q, "T_ACHATS");
        QFAIL("a table of another shape was taken as the stock's");
    } catch (const DbError& e) {
        QCOMPARE(e.message(), message);
    }
    // The feature's write stops on the same message, before it writes anything.
    f_->seam.expectPlain(QStringLiteral("Erreur : ") + message);
    QVERIFY(!f_->logbook.write(Logbook::WriteKind::Insert, QStringLiteral("Erreur : "),
                               [&](Query& query) { Tables::create(query, Schema::Feature::Stock); }));
    f_->logbook.close();
    QCOMPARE(Fixtures::fileBytes(f_->path), before);
}

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since only files and queries are
// involved.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
