// SPDX-License-Identifier: GPL-3.0-or-later
// Input is data, never statement: whatever a user types or a logbook holds goes through bound
// parameters and comes back unchanged, the code stored in a logbook cannot call what is unsafe,
// and a path cannot add settings to the configuration.
#include "data/Logbook.h"
#include "data/Settings.h"
#include "support/Fixtures.h"
#include "support/ScriptedSeam.h"
#include "widgets/Seam.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// One text column to probe, with its table and the table's mandatory columns. The mandatory
// columns are the ones that are NOT NULL, have no default and are not the primary key. Each is
// followed by ", " so the string can be pasted straight in front of the probed column in an INSERT
// list.
struct Column {
    QString table;
    QString name;
    QString required; // the table's mandatory columns without default, as "F_a, F_b, "
};

// The text columns of the template, as its tables declare them.
QList<Column> textColumns(Logbook& dm) {
    QList<Column> columns;
    for (const QString& table : Logbook::baseTableNames()) {
        QStringList texts;
        QString required;
        // notnull is an SQL keyword, hence the quotes. dflt_value IS NULL yields 1 for a column
        // with no default, so the test below needs nn = 1, nodefault = 1 and pk = 0 together.
        dm.query().setSql(
            QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value IS NULL AS nodefault, pk "
                           "FROM pragma_table_info(:table)"));
        dm.query().bindText("table", table);
        // A column whose declared type is TEXT, in any case, goes to the probed list and never
        // into the mandatory list.
        for (dm.query().open(); !dm.query().eof(); dm.query().next()) {
            const QString name = dm.query().fieldText("name");
            if (dm.query().fieldText("type").compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
                texts << name;
            else if (dm.query().fieldInt("nn") == 1 && dm.query().fieldInt("nodefault") == 1 &&
                     dm.query().fieldInt("pk") == 0)
                required += name + QStringLiteral(", ");
        }
        // The query object is shared and reused for the next table, so it is closed before its SQL
        // is replaced.
        dm.query().close();
        // The mandatory string is complete only once every column has been seen, so the text
        // columns are appended afterwards. They all carry the same string, e.g. "F_date, F_idarme,
        // " for a table with those two mandatory columns.
        for (const QString& name : std::as_const(texts))
            columns.append({table, name, required});
    }
    return columns;
}

} // namespace

class TestHostileInput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextColumnKeepsItsText_data();
    void everyTextColumnKeepsItsText();
    void schemaCodeCannotCallUnsafeFunctions();
    void pathWithALineBreakAddsNoSetting();
    void desktopOpensOnlyLocalFilesAndWebPages_data();
    void desktopOpensOnlyLocalFilesAndWebPages();
};

void TestHostileInput::everyTextColumnKeepsItsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quotes") << QStringLiteral("O'HARA \"L'ÉCLAIR\" `x` \\' ''");
    QTest::newRow("statement end and comment") << QStringLiteral("x'); DROP TABLE T_ARMES; --");
    QTest::newRow("always-true condition") << QStringLiteral("' OR '1'='1");
    // Text that looks like placeholders must stay text: bound values are never parsed for
    // parameter names.
    QTest::newRow("parameter names") << QStringLiteral(":idx :marque ?1 @a $b");
    QTest::newRow("several statements")
        << QStringLiteral("a; DELETE FROM T_SESSIONS; VACUUM; ATTACH 'x' AS y;");
    // QString::arg builds the table and column names into the SQL, but the text itself is only
    // bound, so "%1" here is never substituted.
    QTest::newRow("format markers") << QStringLiteral("%1 %2 %s %n %%");
    QTest::newRow("non-Latin scripts") << QStringLiteral("火器 Снайпер ضد ελληνικά 🎯 ﷽");
    QTest::newRow("line breaks and tabs") << QStringLiteral("ligne 1\r\nligne 2\n\tfin\r");
    QTest::newRow("blanks only") << QStringLiteral("   ");
    // A null QString; Qt compares it equal to an empty one, so reading back an empty value passes.
    QTest::newRow("empty") << QString();
    QTest::newRow("NUL inside") << QString(QStringLiteral("avant") + QChar(0) + QStringLiteral("après"));
    // 1 << 20 = 1,048,576 copies of one Cyrillic letter, which takes two bytes in UTF-8, so about
    // 2 MB are stored.
    QTest::newRow("1 MB") << QString(1 << 20, QChar(0x0436));
}

void TestHostileInput::everyTextColumnKeepsItsText() {
    QFETCH(QString, text);
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    Logbook dm;
    QVERIFY(dm.open(path));
    const QList<Column> columns = textColumns(dm);
    // The count must follow the template. The final row check expects exactly this many inserted
    // rows.
    QCOMPARE(columns.size(), 33); // every text column of the seven tables
    // Snapshot of every CREATE statement before any write, compared at the end to show no text
    // created, dropped or altered a table.
    const QString schema = Fixtures::scalar(path, "SELECT group_concat(sql) FROM sqlite_master").toString();

    for (const Column& column : columns) {
        const QString where = column.table + QLatin1Char('.') + column.name;
        // Inserted alone (the other columns take their defaults), then updated with the text reversed.
        int key = 0;
        // Column list and values come from the mandatory string. Every F_ name in the values
        // becomes 1, so "F_date, F_idarme, " plus F_nom gives (F_date, F_idarme, F_nom) VALUES (1,
        // 1, :valeur). With no mandatory column it is just (F_nom) VALUES (:valeur).
        QVERIFY2(dm.write(Logbook::WriteKind::Insert, QStringLiteral("insert : "),
                          [&](Query& q) {
                              QString values = column.required;
                              values.replace(QRegularExpression(QStringLiteral("F_\\w+")),
                                             QStringLiteral("1"));
                              q.setSql(QStringLiteral("INSERT INTO %1 (%2%3) VALUES (%4:valeur)")
                                           .arg(column.table, column.required, column.name, values));
                              q.bindText("valeur", text);
                              q.exec();
                              // The new key identifies the row for both the read-back and the
                              // update.
                              key = q.lastInsertedKey();
                          }),
                 qPrintable(where));
        const auto readBack = [&] {
            dm.query().setSql(QStringLiteral("SELECT * FROM %1 WHERE F_idx = :idx").arg(column.table));
            dm.query().bindInt("idx", key);
            dm.query().open();
            // fieldText takes the column name as a UTF-8 C string.
            const QString value = dm.query().fieldText(column.name.toUtf8().constData());
            dm.query().close();
            return value;
        };
        QVERIFY2(readBack() == text, qPrintable(where));

        // Reversing turns each probe into a differently shaped statement fragment, e.g. "--
        // ;T_ARMES ELBAT PORD ;)'x", and checks that UPDATE binds as faithfully as INSERT.
        QString reversed = text;
        std::reverse(reversed.begin(), reversed.end());
        // Reversal works on UTF-16 units and splits the 🎯 pair. The round trip through UTF-8 makes
        // the expected value what a stored text can actually hold.
        reversed = QString::fromUtf8(reversed.toUtf8()); // a reversed surrogate pair is no text
        QVERIFY2(dm.write(Logbook::WriteKind::Update, QStringLiteral("update : "),
                          [&](Query& q) {
                              q.setSql(QStringLiteral("UPDATE %1 SET %2 = :valeur WHERE F_idx = :idx")
                                           .arg(column.table, column.name));
                              q.bindText("valeur", reversed);
                              q.bindInt("idx", key);
                              q.exec();
                          }),
                 qPrintable(where));
        QVERIFY2(readBack() == reversed, qPrintable(where));
    }
    // Closed first so the checks below read the file on their own connection.
    dm.close();

    // Nothing else happened: one row per column, the tables and the seed rows untouched.
    QCOMPARE(Fixtures::scalar(path, "SELECT group_concat(sql) FROM sqlite_master").toString(), schema);
    int rows = 0;
    for (const QString& table : Logbook::baseTableNames())
        rows += Fixtures::scalar(path, "SELECT COUNT(*) FROM " + table).toInt();
    // One inserted row per probed column plus the template's seed rows: 33 + 13 = 46. A text that
    // ran as a DELETE or DROP would change this sum.
    QCOMPARE(rows, int(columns.size()) + 13); // the template's thirteen events
    QCOMPARE(Fixtures::integrityCheck(path), QStringLiteral("ok"));
    SEAM_DONE(seam);
}

void TestHostileInput::schemaCodeCannotCallUnsafeFunctions() {
    ScriptedSeam seam;
    QTemporaryDir dir;
    const QString path = Fixtures::newLogbook(dir.path());
    const int weapon = Fixtures::addArme(path, {});
    // This session is inserted before the triggers exist, so it lands without firing them. It is
    // the one the cascade must remove later.
    Fixtures::exec(
        path, QStringLiteral("INSERT INTO T_SESSIONS (F_date, F_idarme) VALUES (2460797.5, %1)").arg(weapon));
    // A logbook made elsewhere, whose trigger calls a function SQLite keeps out of stored code
    // once the schema is not trusted; a plain trigger (a cascade of deletes) still runs.
    Fixtures::exec(path, "CREATE TRIGGER espion AFTER INSERT ON T_SESSIONS BEGIN "
                         "INSERT INTO T_NOTES (F_name) VALUES (json('{\"vu\": 1}')); END;"
                         "CREATE TRIGGER cascade AFTER DELETE ON T_ARMES BEGIN "
                         "DELETE FROM T_SESSIONS WHERE F_idarme = old.F_idx; END;");
    Logbook dm;
    QVERIFY(dm.open(path));
    // The failing write hands its prefix and SQLite's own message to the seam as one plain box.
    seam.expectPlain(QStringLiteral("Erreur insertion de la Session : unsafe use of json()"));
    // The trigger's json() call makes the whole INSERT fail, so neither the new session nor the
    // trigger's note is kept.
    QVERIFY(!dm.write(
        Logbook::WriteKind::Insert, QStringLiteral("Erreur insertion de la Session : "), [&](Query& q) {
            q.setSql(QStringLiteral("INSERT INTO T_SESSIONS (F_date, F_idarme) VALUES (:date, :idarme)"));
            q.bindDouble("date", 2460798.5);
            q.bindInt("idarme", weapon);
            q.exec();
        }));
    // The cascade trigger calls no function, so it still runs and deletes the weapon's remaining
    // session along with the weapon.
    QVERIFY(dm.write(Logbook::WriteKind::Delete, QStringLiteral("Erreur de suppression de l'arme : "),
                     [&](Query& q) {
                         q.setSql(QStringLiteral("DELETE FROM T_ARMES WHERE F_idx = :idx"));
                         q.bindInt("idx", weapon);
                         q.exec();
                     }));
    dm.close();
    // No note proves the rejected trigger left nothing. No session proves the failed insert left
    // nothing and the cascade ran.
    QCOMPARE(Fixtures::scalar(path, "SELECT COUNT(*) FROM T_NOTES").toInt(), 0);
    QCOMPARE(Fixtures::scalar(path, "SELECT COUNT(*) FROM T_SESSIONS").toInt(), 0);
    SEAM_DONE(seam);
}

void TestHostileInput::pathWithALineBreakAddsNoSetting() {
    // File names may hold line breaks; written as they are, the second line would be read back
    // as more settings. Such a path is not kept; a carriage return alone stays in its line.
    QTemporaryDir dir;
    AppSettings settings;
    settings.configFile = dir.filePath("Carnetir.cfg");
    settings.logbookPath = QStringLiteral("/home/tireur/carnet.db\nSizeNotes=14\nExitAppli=0");
    settings.dataFolder = QStringLiteral("/home/tireur/dossier\rà part");
    // The write itself succeeds; only the path with the line break is left out of the file.
    QVERIFY(Config::write(settings));
    // A fresh AppSettings with only the file name set, so every other field comes from the file or
    // stays at its default.
    AppSettings read;
    read.configFile = settings.configFile;
    Config::read(read);
    // The path with the line break is dropped entirely rather than cut at the break.
    QCOMPARE(read.logbookPath, QString());
    QCOMPARE(read.dataFolder, settings.dataFolder);
    // These two keep their written values, showing that neither SizeNotes=14 nor ExitAppli=0 from
    // the dropped path was read as a setting.
    QCOMPARE(read.notesFontSize, 9);
    QVERIFY(read.askBeforeQuitting);
}

void TestHostileInput::desktopOpensOnlyLocalFilesAndWebPages_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("the manual") << QUrl::fromLocalFile("/opt/carnetir/Carnetir-Documentation.pdf") << true;
    QTest::newRow("a folder with blanks and accents")
        << QUrl::fromLocalFile("/home/tireur/Carnets été") << true;
    // fromLocalFile keeps the whole string as a file path, so this is a local file with an odd
    // name, not a web address or a command.
    QTest::newRow("a stored path that looks like an address")
        << QUrl::fromLocalFile("https://exemple.org/x; rm -rf ~") << true; // a local file of that name
    QTest::newRow("a web page") << QUrl("https://www.sqlite.org/") << true;
    QTest::newRow("a plain web page") << QUrl("http://exemple.org/carnetir") << true;
    QTest::newRow("a script") << QUrl("javascript:alert(1)") << false;
    QTest::newRow("a network share") << QUrl("smb://serveur/partage/carnet.db") << false;
    // A file URL that names a host is refused, like any other network share.
    QTest::newRow("a file on another host") << QUrl("file://serveur/partage/carnet.db") << false;
    QTest::newRow("another program's scheme") << QUrl("steam://run/1") << false;
    // QUrl parses "C:" as a scheme, so this is not a local file URL and is refused.
    QTest::newRow("a drive letter taken for a scheme") << QUrl("C:/Carnets/carnet.db") << false;
    // An http(s) scheme alone is not enough: the address must name a host.
    QTest::newRow("an address without host") << QUrl("https:///") << false;
    QTest::newRow("nothing") << QUrl() << false;
}

void TestHostileInput::desktopOpensOnlyLocalFilesAndWebPages() {
    QFETCH(QUrl, url);
    QFETCH(bool, allowed);
    QCOMPARE(Seam::isDesktopUrlAllowed(url), allowed);
}

QTEST_GUILESS_MAIN(TestHostileInput)
#include "tst_hostileinput.moc"
