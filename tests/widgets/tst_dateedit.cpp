// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FrenchLocale.h"
#include "widgets/DateEdit.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Widget tests for DateEdit: parsing typed text, two-digit years, the short format it writes back,
// the signals sent while typing and the calendar popup.
class TestDateEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void readsTypedText_data();
    void readsTypedText();
    void readsOtherLocales_data();
    void readsOtherLocales();
    void twoDigitYears_data();
    void twoDigitYears();
    void setDateWritesShortFormat();
    void typingSignalsEachChange();
    void calendarPicksADay();
};

// Every test after this reads and writes dates in the French short format, day/month/year, set
// once for the whole run.
void TestDateEdit::initTestCase() {
    useFrenchLocale();
}

void TestDateEdit::readsTypedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QDate>("expected"); // invalid: date() gives nothing

    // The last two digits of the current year, padded so a year like 2005 gives "05"; the row
    // built from it checks that the two-digit window always contains the current year.
    const int yy = QDate::currentDate().year() % 100;
    QTest::newRow("short format") << "31/01/2024" << false << QDate(2024, 1, 31);
    QTest::newRow("one-digit day and month") << "1/2/2024" << false << QDate(2024, 2, 1);
    QTest::newRow("two-digit year") << "01/02/24" << false << QDate(2024, 2, 1);
    QTest::newRow("two-digit year, last century") << "1/2/99" << false << QDate(1999, 2, 1);
    QTest::newRow("this year in two digits") << QStringLiteral("14/07/%1").arg(yy, 2, 10, QLatin1Char('0'))
                                             << false << QDate(QDate::currentDate().year(), 7, 14);
    QTest::newRow("blanks around") << "  05/06/2023 " << false << QDate(2023, 6, 5);
    QTest::newRow("dots") << "05.06.2023" << false << QDate(2023, 6, 5);
    QTest::newRow("dashes") << "05-06-2023" << false << QDate(2023, 6, 5);
    QTest::newRow("ISO order") << "2023-06-05" << false << QDate(2023, 6, 5);
    QTest::newRow("leap day") << "29/02/2024" << false << QDate(2024, 2, 29);
    // Only these two rows count as empty; the malformed rows below still hold text, so isEmpty()
    // is false although date() gives nothing.
    QTest::newRow("empty") << "" << true << QDate();
    QTest::newRow("blanks only") << "   " << true << QDate();
    QTest::newRow("no leap day") << "29/02/2023" << false << QDate();
    QTest::newRow("day 32") << "32/01/2024" << false << QDate();
    QTest::newRow("month 13") << "01/13/2024" << false << QDate();
    QTest::newRow("day 0") << "00/01/2024" << false << QDate();
    QTest::newRow("two parts") << "12/2024" << false << QDate();
    QTest::newRow("one-digit year") << "1/2/3" << false << QDate();
    QTest::newRow("three-digit year") << "1/2/024" << false << QDate();
    QTest::newRow("letters") << "demain" << false << QDate();
    QTest::newRow("trailing letters") << "01/02/2024x" << false << QDate();
    QTest::newRow("negative") << "-1/02/2024" << false << QDate();
}

// Reads each row's text through a fresh DateEdit, so no earlier row's text or state can affect the
// result.
void TestDateEdit::readsTypedText() {
    QFETCH(QString, text);
    QFETCH(bool, empty);
    QFETCH(QDate, expected);
    DateEdit edit;
    edit.setText(text);
    // setText keeps the text exactly as given; it is only read as a date, never rewritten, so
    // blanks and separators stay.
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.isEmpty(), empty);
    const std::optional<QDate> date = edit.date();
    // An invalid expected date means date() must return no value at all, rather than an invalid
    // QDate inside the optional.
    QCOMPARE(date.has_value(), expected.isValid());
    if (date)
        QCOMPARE(*date, expected);
}

void TestDateEdit::readsOtherLocales_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("expected");
    QTest::newRow("US short format") << "en_US"
                                     << "1/5/24" << QDate(2024, 1, 5);
    // 13 cannot be a month, so the US month-first order gives way to day first: 13/5/2024 reads as
    // 13 May.
    QTest::newRow("US, day first when month is impossible") << "en_US"
                                                            << "13/5/2024" << QDate(2024, 5, 13);
    QTest::newRow("German short format") << "de_DE"
                                         << "05.01.24" << QDate(2024, 1, 5);
    QTest::newRow("Swedish short format") << "sv_SE"
                                          << "2024-01-05" << QDate(2024, 1, 5);
    QTest::newRow("Swedish, one-digit fields") << "sv_SE"
                                               << "2024-1-5" << QDate(2024, 1, 5);
}

void TestDateEdit::readsOtherLocales() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QDate, expected);
    // value_or(QDate()) turns a failed parse into an invalid QDate, so one comparison covers both
    // the successful rows and the failing ones.
    QCOMPARE(DateEdit::parse(text, QLocale(locale)).value_or(QDate()), expected);
}

void TestDateEdit::twoDigitYears_data() {
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<int>("expected");
    // With 2025 as the current year, the rows place the window at 1945 to 2044: 44 gives 2044 and
    // 45 gives 1945. With 2090 the window is 2010 to 2109, so 05 gives 2105.
    QTest::newRow("this year") << 25 << 2025 << 2025;
    QTest::newRow("19 years ahead") << 44 << 2025 << 2044;
    QTest::newRow("80 years back") << 45 << 2025 << 1945;
    QTest::newRow("99") << 99 << 2025 << 1999;
    QTest::newRow("00") << 0 << 2025 << 2000;
    QTest::newRow("next century") << 5 << 2090 << 2105;
    QTest::newRow("window starting on a century") << 0 << 2080 << 2000;
}

void TestDateEdit::twoDigitYears() {
    QFETCH(int, yy);
    QFETCH(int, currentYear);
    QFETCH(int, expected);
    QCOMPARE(DateEdit::expandTwoDigitYear(yy, currentYear), expected);
}

// setDate pads the day and month to two digits, an invalid QDate empties the field, and clear()
// leaves date() with no value.
void TestDateEdit::setDateWritesShortFormat() {
    DateEdit edit;
    edit.setDate(QDate(2024, 1, 5));
    QCOMPARE(edit.text(), QStringLiteral("05/01/2024"));
    QCOMPARE(edit.date().value_or(QDate()), QDate(2024, 1, 5));
    edit.setDate(QDate());
    QVERIFY(edit.isEmpty());
    edit.setDate(QDate(1999, 12, 31));
    edit.clear();
    QVERIFY(edit.isEmpty());
    QVERIFY(!edit.date());
}

void TestDateEdit::typingSignalsEachChange() {
    DateEdit edit;
    edit.show();
    QSignalSpy texts(&edit, &DateEdit::textChanged);
    QSignalSpy dates(&edit, &DateEdit::dateChanged);
    QSignalSpy finished(&edit, &DateEdit::editingFinished);
    QTest::keyClicks(edit.lineEdit(), "3/4/2025");
    // keyClicks sends one key per character, so the eight characters give eight textChanged
    // signals.
    QCOMPARE(texts.count(), 8);
    QCOMPARE(texts.last().at(0).toString(), QStringLiteral("3/4/2025"));
    // dateChanged is sent on every keystroke. It carries an invalid QDate while the text is not
    // yet a date.
    QCOMPARE(dates.last().at(0).toDate(), QDate(2025, 4, 3));
    // Half-typed, the text is not a date yet.
    QCOMPARE(dates.at(2).at(0).toDate(), QDate());
    // Return ends the entry, which sends editingFinished exactly once.
    QTest::keyClick(edit.lineEdit(), Qt::Key_Return);
    QCOMPARE(finished.count(), 1);
    edit.lineEdit()->selectAll();
    // Deleting the whole selection empties the field, and the last dateChanged then carries an
    // invalid date.
    QTest::keyClick(edit.lineEdit(), Qt::Key_Delete);
    QVERIFY(edit.isEmpty());
    QCOMPARE(dates.last().at(0).toDate(), QDate());
}

void TestDateEdit::calendarPicksADay() {
    QWidget window;
    // The window owns the edit and deletes it at the end of the test.
    auto* edit = new DateEdit(&window);
    window.show();
    // The window must be shown on screen before the mouse click can reach the calendar button.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(edit, &DateEdit::editingFinished);

    // An empty field opens the calendar on today.
    QVERIFY(!edit->isCalendarShown());
    QTest::mouseClick(edit->calendarButton(), Qt::LeftButton);
    QVERIFY(edit->isCalendarShown());
    QCOMPARE(edit->calendar()->selectedDate(), QDate::currentDate());
    // The week starts on Monday, as the French locale set at the start of the run expects.
    QCOMPARE(edit->calendar()->firstDayOfWeek(), Qt::Monday);
    // Escape closes the calendar without writing a date, so the field stays empty and
    // editingFinished is not sent.
    QTest::keyClick(edit->calendar(), Qt::Key_Escape);
    QVERIFY(!edit->isCalendarShown());
    QVERIFY(edit->isEmpty());
    QCOMPARE(finished.count(), 0);

    // Alt+Down opens it on the typed date; a click on a day writes it and ends the entry.
    edit->setText("15/3/2024");
    edit->lineEdit()->setFocus();
    QTest::keyClick(edit->lineEdit(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(edit->isCalendarShown());
    QCOMPARE(edit->calendar()->selectedDate(), QDate(2024, 3, 15));
    // Sending clicked directly stands for a click on a day cell without needing that cell's
    // position in the calendar.
    Q_EMIT edit->calendar()->clicked(QDate(2024, 3, 20));
    QVERIFY(!edit->isCalendarShown());
    // The chosen day is written in the padded short format, replacing the text typed before, and
    // it ends the entry.
    QCOMPARE(edit->text(), QStringLiteral("20/03/2024"));
    QCOMPARE(finished.count(), 1);
}

// QTEST_MAIN supplies main(), creates the application and runs each private slot as a test.
QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
