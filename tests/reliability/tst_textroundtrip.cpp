// Texts are data, never statement: whatever a user types or a logbook holds goes through bound
// parameters and comes back unchanged, in every text column of the seven tables.
#include "data/DataModule.h"
#include "support/Fixtures.h"
#include "support/ScriptedSeam.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One text column to exercise, with the table's non-text columns that are NOT NULL, have no
// default and are not the key. An INSERT must fill these before the text column can be inserted on
// its own.
struct Column {
    QString table;
    QString name;
    QString required; // the table's mandatory columns without default, as "F_a, F_b, "
};

// The text columns of the template, as its tables declare them.
QList<Column> textColumns(TDataModule1& dm) {
    // Built once per table with one shared query object, so each table's scan must finish and
    // close before the next table starts.
    QList<Column> columns;
    for (const QString& table : TDataModule1::LogbookTables()) {
        QStringList texts;
        QString required;
        // nn, nodefault and pk are read back as integers, so a column counts as required only when
        // nn = 1, nodefault = 1 and pk = 0.
        dm.SQLQuery1.setSql(
            QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value IS NULL AS nodefault, pk "
                           "FROM pragma_table_info(:table)"));
        dm.SQLQuery1.bindText("table", table);
        for (dm.SQLQuery1.open(); !dm.SQLQuery1.eof(); dm.SQLQuery1.next()) {
            const QString name = dm.SQLQuery1.fieldText("name");
            // The declared type is matched case-insensitively. Every TEXT column is collected,
            // including mandatory ones, and only non-text columns can reach the required list.
            if (dm.SQLQuery1.fieldText("type").compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
                texts << name;
            else if (dm.SQLQuery1.fieldInt("nn") == 1 && dm.SQLQuery1.fieldInt("nodefault") == 1 &&
                     dm.SQLQuery1.fieldInt("pk") == 0)
                required += name + QStringLiteral(", ");
        }
        // Closing here frees SQLQuery1 for the next table's setSql and for the callers that reuse
        // it afterwards.
        dm.SQLQuery1.close();
        // Every text column of one table gets the same required prefix. A table with required
        // "F_a, F_b, " and texts F_x and F_y yields two entries, both carrying "F_a, F_b, ".
        for (const QString& name : std::as_const(texts))
            columns.append({table, name, required});
    }
    return columns;
}

} // namespace

class TestTextRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextColumnKeepsItsText_data();
    void everyTextColumnKeepsItsText();
};

// Each row is a value that could break a statement if it were spliced into SQL, or that tests the
// storage of unusual characters.
void TestTextRoundTrip::everyTextColumnKeepsItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("O'HARA \"L'ÉCLAIR\" `x` \\' ''");
    QTest::newRow("statement end and comment") << QStringLiteral("x'); DROP TABLE T_ARMES; --");
    QTest::newRow("always-true condition") << QStringLiteral("' OR '1'='1");
    // These look like the :valeur and :idx placeholders the test uses, so named binding must not
    // substitute anything inside the value.
    QTest::newRow("parameter names") << QStringLiteral(":idx :marque ?1 @a $b");
    QTest::newRow("several statements")
        << QStringLiteral("a; DELETE FROM T_SESSIONS; VACUUM; ATTACH 'x' AS y;");
    // The statements are assembled with QString::arg, and these markers would be rewritten if the
    // value went through arg instead of a binding.
    QTest::newRow("format markers") << QStringLiteral("%1 %2 %s %n %%");
    QTest::newRow("non-Latin scripts") << QStringLiteral("火器 Снайпер ضد ελληνικά 🎯 ﷽");
    QTest::newRow("line breaks and tabs") << QStringLiteral("ligne 1\r\nligne 2\n\tfin\r");
    QTest::newRow("blanks only") << QStringLiteral("   ");
    // A null QString. QString's == treats null and empty as equal, so this row cannot tell them
    // apart.
    QTest::newRow("empty") << QString();
    // The NUL is added as a QChar between "avant" and "après", giving 11 characters with the NUL
    // at index 5.
    QTest::newRow("NUL inside") << QString(QStringLiteral("avant") + QChar(0) + QStringLiteral("après"));
    // 1 << 20 = 1,048,576 copies of U+0436. Each takes two bytes in UTF-8, so 2 MiB travel through
    // one bound parameter.
    QTest::newRow("1 MB") << QString(1 << 20, QChar(0x0436));
}

// For every row, every text column is inserted, read back, updated and read back again on a fresh
// logbook. The file is then checked for schema changes, row counts and integrity.
void TestTextRoundTrip::everyTextColumnKeepsItsText() {
    QFETCH(QString, text);
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    TDataModule1 dm;
    QVERIFY(dm.OpenDataBase(path));
    const QList<Column> columns = textColumns(dm);
    // Adding or removing a TEXT column anywhere in the template changes this count and fails the
    // test before any insert runs.
    QCOMPARE(columns.size(), 33); // every text column of the seven tables
    // Snapshot of every CREATE statement, compared at the end: an executed DROP or ATTACH from a
    // value would change it.
    const QString schema = Fixtures::scalar(path, "SELECT group_concat(sql) FROM sqlite_master").toString();

    for (const Column& column : columns) {
        const QString where = column.table + QLatin1Char('.') + column.name;
        // Inserted alone (the other columns take their defaults), then updated with the text reversed.
        QVERIFY2(dm.Write(TDataModule1::WriteKind::Insert, QStringLiteral("insert : "),
                          [&](Query& q) {
                              // Each required column name becomes the literal 1, keeping the
                              // separators. "F_a, F_b, " becomes "1, 1, ", which lines up with the
                              // column list.
                              QString values = column.required;
                              values.replace(QRegularExpression(QStringLiteral("F_\\w+")),
                                             QStringLiteral("1"));
                              // With required "F_a, " this reads INSERT INTO T (F_a, F_x) VALUES
                              // (1, :valeur). Only schema names are spliced in, and the tested
                              // text goes in through bindText alone.
                              q.setSql(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4:valeur)")
                                           .arg(column.table, column.required, column.name, values));
                              q.bindText("valeur", text);
                              q.exec();
                          }),
                 qPrintable(where));
        // The new row's F_idx, read through GetLastId, so both the read-back and the UPDATE target
        // exactly the inserted row.
        int key = 0;
        QVERIFY(dm.GetLastId(key, column.table));
        // Reuses SQLQuery1 and closes it after each read, so the query is free for the next call
        // and for GetLastId.
        const auto readBack = [&] {
            dm.SQLQuery1.setSql(QStringLiteral("SELECT * FROM %1 WHERE F_idx = :idx").arg(column.table));
            dm.SQLQuery1.bindInt("idx", key);
            dm.SQLQuery1.open();
            // fieldText takes a char pointer. The temporary UTF-8 buffer lives until the end of
            // this statement, which is long enough.
            const QString value = dm.SQLQuery1.fieldText(column.name.toUtf8().constData());
            dm.SQLQuery1.close();
            return value;
        };
        QVERIFY2(readBack() == text, qPrintable(where));

        // Reversing gives a value that differs from the stored one in most rows, so a no-op UPDATE
        // would fail the second comparison.
        QString reversed = text;
        std::reverse(reversed.begin(), reversed.end());
        // Reversal swaps the two halves of a surrogate pair such as the target emoji. The UTF-8
        // round trip turns them into what UTF-8 can carry, so the expected value is storable text.
        reversed = QString::fromUtf8(reversed.toUtf8()); // a reversed surrogate pair is no text
        QVERIFY(dm.Write(TDataModule1::WriteKind::Update, QStringLiteral("update : "), [&](Query& q) {
            q.setSql(QStringLiteral("UPDATE %1 SET %2 = :valeur WHERE F_idx = :idx")
                         .arg(column.table, column.name));
            q.bindText("valeur", reversed);
            q.bindInt("idx", key);
            q.exec();
        }));
        QVERIFY2(readBack() == reversed, qPrintable(where));
    }
    // Closed before Fixtures opens the file on its own by path.
    dm.CloseDataBase();

    // Nothing else happened: one row per column, the tables and the seed rows untouched.
    QCOMPARE(Fixtures::scalar(path, "SELECT group_concat(sql) FROM sqlite_master").toString(), schema);
    // Each column adds exactly one row, and the update adds none. An executed DELETE or DROP in a
    // value would change this sum.
    int rows = 0;
    for (const QString& table : TDataModule1::LogbookTables())
        rows += Fixtures::scalar(path, "SELECT COUNT(*) FROM " + table).toInt();
    QCOMPARE(rows, int(columns.size()) + 13); // the template's thirteen events
    QCOMPARE(Fixtures::integrityCheck(path), QStringLiteral("ok"));
    SEAM_DONE(seam);
}

// Runs without a GUI application object, since only the data module is used.
QTEST_GUILESS_MAIN(TestTextRoundTrip)
#include "tst_textroundtrip.moc"
