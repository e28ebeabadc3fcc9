// SPDX-License-Identifier: GPL-3.0-or-later
// The register's rules without a logbook: the first-application and renewal checks, the
// reminders, and the rules' section of the configuration file.
#include "data/Settings.h"
#include "register/RegisterChecks.h"
#include "register/RegisterRules.h"
#include "register/Reminders.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace RegisterChecks;

// Q_DECLARE_METATYPE lets the QTest data columns (addColumn, QFETCH) carry RenewalUrgency and
// RegisterRules values; without it those columns would not compile.
Q_DECLARE_METATYPE(RenewalUrgency)
Q_DECLARE_METATYPE(RegisterRules)

namespace {

// Parses a day written as dd/MM/yyyy; an empty or malformed string gives an invalid QDate, which
// the rows use to mean "not set".
QDate d(const QString& text) {
    return QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
}

// "10/01/2025 10/03/2025" -> the dates, in the order written.
std::vector<QDate> days(const QString& text) {
    // SkipEmptyParts makes an empty string yield no dates at all, so "" stands for an empty list
    // rather than for one invalid date.
    std::vector<QDate> out;
    for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(d(part));
    return out;
}

// Reverses days(): an invalid QDate prints as an empty string, so a one-element list holding an
// unset date becomes "".
QString text(const std::vector<QDate>& list) {
    QStringList parts;
    for (const QDate& day : list)
        parts << day.toString(QStringLiteral("dd/MM/yyyy"));
    return parts.join(QLatin1Char(' '));
}

// Each gap prints as "from-to" with both ends, and gaps are separated by spaces, matching the
// format of the "gaps" column.
QString text(const std::vector<Gap>& gaps) {
    QStringList parts;
    for (const Gap& g : gaps)
        parts << g.from.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('-') +
                     g.to.toString(QStringLiteral("dd/MM/yyyy"));
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestRegisterChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void firstApplicationCountsSpacedDaysInTheWindow_data();
    void firstApplicationCountsSpacedDaysInTheWindow();
    void firstApplicationSaysWhatIsStillNeeded_data();
    void firstApplicationSaysWhatIsStillNeeded();
    void firstApplicationFollowsTheRulesSettings();
    void renewalNamesEveryGapOfTheLongestAllowedLength_data();
    void renewalNamesEveryGapOfTheLongestAllowedLength();
    void renewalUrgencyFollowsTheNoticePeriod_data();
    void renewalUrgencyFollowsTheNoticePeriod();
    void remindersDueOnADay_data();
    void remindersDueOnADay();

    void rulesDefaultToTheRegulationAndRejectNonsense_data();
    void rulesDefaultToTheRegulationAndRejectNonsense();
    void rulesAndApplicationSectionsKeepEachOther();
    void sectionWrittenOnceWhereItFirstStood();
};

// Test mode points QStandardPaths at separate test locations, so anything looked up or written
// there during the run stays away from the user's real files.
void TestRegisterChecks::initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
}

// Each row gives the recorded session days (any order, duplicates allowed), the application date,
// the days the window keeps, the spaced chain built from them, and how many sessions are still
// missing.
void TestRegisterChecks::firstApplicationCountsSpacedDaysInTheWindow_data() {
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("inWindow");
    QTest::addColumn<QString>("chain");
    QTest::addColumn<int>("missing");

    QTest::newRow("exactly two months apart") << "10/01/2025 10/03/2025 10/05/2025"
                                              << "10/05/2025"
                                              << "10/01/2025 10/03/2025 10/05/2025"
                                              << "10/01/2025 10/03/2025 10/05/2025" << 0;
    // 10/01 plus two months is 10/03, so 09/03 is skipped and the chain jumps to 10/05; two
    // chained days out of three leave one missing.
    QTest::newRow("one day short of two months") << "10/01/2025 09/03/2025 10/05/2025"
                                                 << "10/05/2025"
                                                 << "10/01/2025 09/03/2025 10/05/2025"
                                                 << "10/01/2025 10/05/2025" << 1;
    // QDate::addMonths clamps to the month's last day: 31/12/2024 plus two months is 28/02/2025,
    // so 28/02 is already far enough.
    QTest::newRow("31/12 then 28/02 in a common year") << "31/12/2024 28/02/2025 28/04/2025"
                                                       << "30/04/2025"
                                                       << "31/12/2024 28/02/2025 28/04/2025"
                                                       << "31/12/2024 28/02/2025 28/04/2025" << 0;
    // In 2024 the same addition lands on 29/02/2024, so 28/02 is one day short and drops out of
    // the chain.
    QTest::newRow("31/12 then 28/02 in a leap year is too early") << "31/12/2023 28/02/2024 30/04/2024"
                                                                  << "30/04/2024"
                                                                  << "31/12/2023 28/02/2024 30/04/2024"
                                                                  << "31/12/2023 30/04/2024" << 1;
    QTest::newRow("31/12 then 29/02 in a leap year") << "31/12/2023 29/02/2024 29/04/2024"
                                                     << "30/04/2024"
                                                     << "31/12/2023 29/02/2024 29/04/2024"
                                                     << "31/12/2023 29/02/2024 29/04/2024" << 0;
    // The window covers the twelve months ending on the application day and excludes its first
    // day: for 10/03/2025 the day 10/03/2024 no longer counts.
    QTest::newRow("a day exactly a window before no longer counts") << "10/03/2024 10/05/2024 10/07/2024"
                                                                    << "10/03/2025"
                                                                    << "10/05/2024 10/07/2024"
                                                                    << "10/05/2024 10/07/2024" << 1;
    QTest::newRow("the day after it still counts") << "10/03/2024 10/05/2024 10/07/2024"
                                                   << "09/03/2025"
                                                   << "10/03/2024 10/05/2024 10/07/2024"
                                                   << "10/03/2024 10/05/2024 10/07/2024" << 0;
    QTest::newRow("a session on the application day counts") << "10/01/2025 10/03/2025 10/05/2025"
                                                             << "10/05/2025"
                                                             << "10/01/2025 10/03/2025 10/05/2025"
                                                             << "10/01/2025 10/03/2025 10/05/2025" << 0;
    // Sessions dated after the application day are left out of both the window and the chain.
    QTest::newRow("a session after it does not") << "10/01/2025 10/03/2025 10/05/2025"
                                                 << "09/05/2025"
                                                 << "10/01/2025 10/03/2025"
                                                 << "10/01/2025 10/03/2025" << 1;
    // 29/02/2024 minus twelve months clamps to 28/02/2023, which is excluded, so the window opens
    // on 01/03/2023.
    QTest::newRow("window of a 29/02 application starts on 01/03")
        << "28/02/2023 01/03/2023 01/05/2023 01/07/2023"
        << "29/02/2024"
        << "01/03/2023 01/05/2023 01/07/2023"
        << "01/03/2023 01/05/2023 01/07/2023" << 0;
    // Days are de-duplicated before counting, so two entries on 10/01 give a single chained day.
    QTest::newRow("two weapons on one day count once") << "10/01/2025 10/01/2025 10/03/2025"
                                                       << "20/03/2025"
                                                       << "10/01/2025 10/03/2025"
                                                       << "10/01/2025 10/03/2025" << 1;
    // Days are sorted first, then chained greedily from the oldest: 15/04, then the first day on
    // or after 15/06 (20/06), then 01/09, then 01/11; the chain goes on past the three required.
    QTest::newRow("unsorted days, chain taken from the oldest")
        << "01/09/2024 15/04/2024 01/05/2024 20/06/2024 01/11/2024"
        << "01/12/2024"
        << "15/04/2024 01/05/2024 20/06/2024 01/09/2024 01/11/2024"
        << "15/04/2024 20/06/2024 01/09/2024 01/11/2024" << 0;
    // With nothing recorded, all three sessions required by the regulation are missing.
    QTest::newRow("no session at all") << ""
                                       << "15/06/2025"
                                       << ""
                                       << "" << 3;
}

void TestRegisterChecks::firstApplicationCountsSpacedDaysInTheWindow() {
    QFETCH(QString, recorded);
    QFETCH(QString, date);
    QFETCH(QString, inWindow);
    QFETCH(QString, chain);
    QFETCH(int, missing);
    // Every row uses the regulation rules, so the expectations rest on three sessions, two months'
    // spacing and a twelve-month window.
    const FirstApplication check =
        checkFirstApplication(days(recorded), d(date), RegisterRules::regulation());
    QCOMPARE(text(check.days), inWindow);
    QCOMPARE(text(check.chain), chain);
    QCOMPARE(check.missing, missing);
    // met is expected to be exactly missing == 0.
    QCOMPARE(check.met, missing == 0);
}

// nextCountsFrom is the first day a new session would extend the chain, earliest the first day the
// check could be met, oldestLeavesOn the day the oldest kept session drops out of the window; an
// empty column means an invalid date.
void TestRegisterChecks::firstApplicationSaysWhatIsStillNeeded_data() {
    QTest::addColumn<QString>("recorded");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("nextCountsFrom");
    QTest::addColumn<QString>("earliest");
    QTest::addColumn<QString>("oldestLeavesOn");

    // Chain 10/01, 10/03: the third session may come from 10/03 plus two months, and applying that
    // same day would meet the check; 10/01/2025 leaves the window twelve months later.
    QTest::newRow("two held, the third after the spacing") << "10/01/2025 10/03/2025"
                                                           << "20/03/2025"
                                                           << "10/05/2025"
                                                           << "10/05/2025"
                                                           << "10/01/2026";
    // 01/06/2024 plus two months lies long before 15/03/2025, so the next session counts from the
    // day checked itself.
    QTest::newRow("spacing already over: from the day checked") << "01/04/2024 01/06/2024"
                                                                << "15/03/2025"
                                                                << "15/03/2025"
                                                                << "15/03/2025"
                                                                << "01/04/2025";
    // For 15/05/2025 only 01/06/2024 is still in the window; a session that day would need a third
    // on 15/07/2025, after 01/06/2024 leaves on 01/06/2025, so the plan restarts: 15/05, 15/07,
    // 15/09.
    QTest::newRow("the chain would leave the window: start again") << "01/04/2024 01/06/2024"
                                                                   << "15/05/2025"
                                                                   << "15/05/2025"
                                                                   << "15/09/2025"
                                                                   << "01/06/2025";
    // Starting from nothing, three sessions two months apart from 15/06/2025 end on 15/10/2025,
    // and with no held session there is no leaving date.
    QTest::newRow("nothing held") << ""
                                  << "15/06/2025"
                                  << "15/06/2025"
                                  << "15/10/2025"
                                  << "";
    // A session on 29/02/2024 still counts for 28/02/2025, whose window starts after 28/02/2024,
    // and first drops out on 01/03/2025.
    QTest::newRow("a 29/02 leaves on 01/03 a year later") << "29/02/2024"
                                                          << "01/03/2024"
                                                          << "29/04/2024"
                                                          << "29/06/2024"
                                                          << "01/03/2025";
    // Once the check is met, only the leaving date of the oldest session is still reported.
    QTest::newRow("met: nothing needed") << "10/01/2025 10/03/2025 10/05/2025"
                                         << "10/05/2025"
                                         << ""
                                         << ""
                                         << "10/01/2026";
}

void TestRegisterChecks::firstApplicationSaysWhatIsStillNeeded() {
    QFETCH(QString, recorded);
    QFETCH(QString, date);
    QFETCH(QString, nextCountsFrom);
    QFETCH(QString, earliest);
    QFETCH(QString, oldestLeavesOn);
    const FirstApplication check =
        checkFirstApplication(days(recorded), d(date), RegisterRules::regulation());
    // Wrapping a single date in a list lets the list printer render an unset date as "".
    QCOMPARE(text({check.nextCountsFrom}).trimmed(), nextCountsFrom);
    QCOMPARE(text({check.earliestApplication}).trimmed(), earliest);
    QCOMPARE(text({check.oldestLeavesOn}).trimmed(), oldestLeavesOn);
}

void TestRegisterChecks::firstApplicationFollowsTheRulesSettings() {
    // A club asking for four sessions spaced three months apart within twelve months: possible,
    // only with sessions on the very edges of the window.
    RegisterRules club;
    club.sessionsRequired = 4;
    club.spacingMonths = 3;
    // The window for 01/01/2025 opens on 02/01/2024, so all four sessions three months apart
    // count; one day later 02/01/2024 lies exactly a window before and drops out.
    const FirstApplication check =
        checkFirstApplication(days("02/01/2024 02/04/2024 02/07/2024 02/10/2024"), d("01/01/2025"), club);
    QVERIFY(check.met);
    QCOMPARE(checkFirstApplication(days("02/01/2024 02/04/2024 02/07/2024 02/10/2024"), d("02/01/2025"), club)
                 .missing,
             1);
    // Seven sessions two months apart cannot fit in twelve months: no date is offered.
    RegisterRules impossible;
    impossible.sessionsRequired = 7;
    // At two months' spacing, seven sessions span twelve months, so the first falls exactly a
    // window before the seventh and never counts with it; hence no earliest date.
    const FirstApplication never = checkFirstApplication({}, d("01/01/2025"), impossible);
    QCOMPARE(never.missing, 7);
    QVERIFY(!never.earliestApplication.isValid());
}

// Each row gives session days, the period's start and end, the day checked, the expected gaps as
// from-to pairs, and the last day a session would still avoid a gap, shown only while the period
// runs.
void TestRegisterChecks::renewalNamesEveryGapOfTheLongestAllowedLength_data() {
    QTest::addColumn<QString>("sessions");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("gaps");
    QTest::addColumn<QString>("practiceNeededBy");

    QTest::newRow("regular practice") << "01/06/2020 01/03/2021 01/01/2022 01/12/2022 01/11/2023 01/10/2024"
                                      << "01/01/2020"
                                      << "31/12/2024"
                                      << "01/06/2025"
                                      << ""
                                      << "";
    // A stretch of twelve months or more is a gap: 10/01/2021 to 10/01/2022 is exactly twelve
    // months and counts.
    QTest::newRow("twelve months exactly is a gap") << "10/06/2020 10/01/2021 10/01/2022 10/12/2022"
                                                    << "01/01/2020"
                                                    << "31/12/2022"
                                                    << "01/06/2025"
                                                    << "10/01/2021-10/01/2022"
                                                    << "";
    QTest::newRow("a day less is not") << "10/06/2020 10/01/2021 09/01/2022 10/12/2022"
                                       << "01/01/2020"
                                       << "31/12/2022"
                                       << "01/06/2025"
                                       << ""
                                       << "";
    // The period start is measured like a session, so a first session twelve months after it
    // leaves a gap.
    QTest::newRow("from the start to the first session") << "01/01/2021 01/06/2021"
                                                         << "01/01/2020"
                                                         << "30/06/2021"
                                                         << "01/06/2025"
                                                         << "01/01/2020-01/01/2021"
                                                         << "";
    // The period end is measured the same way: 31/12/2023 to 31/12/2024 is a full twelve months.
    QTest::newRow("from the last session to the end") << "01/06/2023 31/12/2023"
                                                      << "01/01/2023"
                                                      << "31/12/2024"
                                                      << "01/06/2025"
                                                      << "31/12/2023-31/12/2024"
                                                      << "";
    // 29/02/2020 plus twelve months clamps to 28/02/2021, so a session on that day is already
    // twelve months later.
    QTest::newRow("twelve months after 29/02 is 28/02") << "29/02/2020 28/02/2021"
                                                        << "01/01/2020"
                                                        << "31/12/2021"
                                                        << "01/06/2025"
                                                        << "29/02/2020-28/02/2021"
                                                        << "";
    // While today is before the end, stretches are measured only up to today, and practiceNeededBy
    // is the day before the last session's twelve-month mark: 01/07/2022 gives 30/06/2023.
    QTest::newRow("running: counted up to today") << "01/03/2021 01/07/2022"
                                                  << "01/01/2021"
                                                  << "31/12/2025"
                                                  << "01/06/2023"
                                                  << "01/03/2021-01/07/2022"
                                                  << "30/06/2023";
    // Today reaches the twelve-month mark of 01/03/2021 itself, so the open stretch is a gap, and
    // practiceNeededBy (28/02/2022) is already past yet still reported.
    QTest::newRow("running: a gap up to today") << "01/03/2021"
                                                << "01/01/2021"
                                                << "31/12/2025"
                                                << "01/03/2022"
                                                << "01/03/2021-01/03/2022"
                                                << "28/02/2022";
    // Sessions before the start or after the end are dropped, so the whole period becomes one gap.
    QTest::newRow("sessions outside the period are ignored") << "01/06/2019 01/06/2026"
                                                             << "01/01/2020"
                                                             << "01/01/2021"
                                                             << "01/06/2025"
                                                             << "01/01/2020-01/01/2021"
                                                             << "";
    // Without sessions the deadline runs from the period start: 01/01/2025 gives 31/12/2025.
    QTest::newRow("no session, not a year yet") << ""
                                                << "01/01/2025"
                                                << "31/12/2029"
                                                << "01/06/2025"
                                                << ""
                                                << "31/12/2025";
    // A session on the start day leaves a zero-length stretch and no gap.
    QTest::newRow("session on the start day") << "01/01/2020 01/12/2020"
                                              << "01/01/2020"
                                              << "30/11/2021"
                                              << "01/06/2025"
                                              << ""
                                              << "";
}

void TestRegisterChecks::renewalNamesEveryGapOfTheLongestAllowedLength() {
    QFETCH(QString, sessions);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, today);
    QFETCH(QString, gaps);
    QFETCH(QString, practiceNeededBy);
    const Renewal check =
        checkRenewal(days(sessions), d(start), d(end), d(today), RegisterRules::regulation());
    QCOMPARE(text(check.gaps), gaps);
    // regular means exactly that no gap was found.
    QCOMPARE(check.regular, gaps.isEmpty());
    QCOMPARE(text({check.practiceNeededBy}).trimmed(), practiceNeededBy);
    // The filing date depends only on the period end: three months' notice under the regulation.
    QCOMPARE(check.fileBy, d(end).addMonths(-3));
}

void TestRegisterChecks::renewalUrgencyFollowsTheNoticePeriod_data() {
    QTest::addColumn<QString>("today");
    QTest::addColumn<RenewalUrgency>("urgency");
    // End 30/06/2025, three months' notice: to be filed by 30/03/2025.
    QTest::newRow("more than the notice before") << "30/12/2024" << RenewalUrgency::None;
    QTest::newRow("within the notice") << "31/12/2024" << RenewalUrgency::Soon;
    QTest::newRow("on the filing date") << "30/03/2025" << RenewalUrgency::Soon;
    // Past the filing date but up to and including the end the renewal is Overdue; from the day
    // after the end it is Expired.
    QTest::newRow("the day after") << "31/03/2025" << RenewalUrgency::Overdue;
    QTest::newRow("on the last day") << "30/06/2025" << RenewalUrgency::Overdue;
    QTest::newRow("ended") << "01/07/2025" << RenewalUrgency::Expired;
}

void TestRegisterChecks::renewalUrgencyFollowsTheNoticePeriod() {
    QFETCH(QString, today);
    QFETCH(RenewalUrgency, urgency);
    // renewalFileBy does not take today, so this check is the same in every row.
    QCOMPARE(renewalFileBy(d("30/06/2025"), RegisterRules::regulation()), d("30/03/2025"));
    QCOMPARE(renewalUrgency(d("30/06/2025"), d(today), RegisterRules::regulation()), urgency);
}

// Each row fills up to three dates of the shooter file and one authorisation end; expected lists
// the reminder kinds in the order due() returns them.
void TestRegisterChecks::remindersDueOnADay_data() {
    QTest::addColumn<QString>("certificate");
    QTest::addColumn<QString>("licenceEnd");
    QTest::addColumn<QString>("planned");
    QTest::addColumn<QString>("authorisationEnd");
    QTest::addColumn<QString>("expected"); // kinds as numbers, with count for the first application

    // Today is 15/06/2025 in every row.
    QTest::newRow("nothing filled") << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "";
    // Eleven months after 15/07/2024 is exactly 15/06/2025, which does not yet raise the
    // certificate reminder; a day older does.
    QTest::newRow("certificate exactly eleven months old") << "15/07/2024"
                                                           << ""
                                                           << ""
                                                           << ""
                                                           << "";
    QTest::newRow("certificate a day older") << "14/07/2024"
                                             << ""
                                             << ""
                                             << ""
                                             << "certificate";
    // 15/07/2025 is 30 days after today and raises the licence reminder; 16/07/2025, 31 days away,
    // does not.
    QTest::newRow("licence ends in 30 days") << ""
                                             << "15/07/2025"
                                             << ""
                                             << ""
                                             << "licence ending";
    QTest::newRow("licence ends in 31 days") << ""
                                             << "16/07/2025"
                                             << ""
                                             << ""
                                             << "";
    QTest::newRow("licence ended yesterday") << ""
                                             << "14/06/2025"
                                             << ""
                                             << ""
                                             << "licence ended";
    // The one recorded session (01/05/2025) leaves two of the three required, hence count 2,
    // whether the application is planned later or for today.
    QTest::newRow("planned application, one session held") << ""
                                                           << ""
                                                           << "01/09/2025"
                                                           << ""
                                                           << "first 2";
    QTest::newRow("planned application today") << ""
                                               << ""
                                               << "15/06/2025"
                                               << ""
                                               << "first 2";
    // A planned date already past raises no first-application reminder.
    QTest::newRow("planned application already past") << ""
                                                      << ""
                                                      << "14/06/2025"
                                                      << ""
                                                      << "";
    // End 30/11/2025 puts the filing date on 30/08/2025 and today within the notice before it, so
    // Soon; end 30/08/2025 puts it on 30/05/2025, already past, so Overdue.
    QTest::newRow("renewal within the notice") << ""
                                               << ""
                                               << ""
                                               << "30/11/2025"
                                               << "renewal soon";
    QTest::newRow("renewal overdue") << ""
                                     << ""
                                     << ""
                                     << "30/08/2025"
                                     << "renewal overdue";
    // An authorisation that has already ended raises no reminder at all.
    QTest::newRow("authorisation ended") << ""
                                         << ""
                                         << ""
                                         << "14/06/2025"
                                         << "";
    // Renewal comes first, then certificate, licence and first application; since the joined
    // string is compared, the order is checked too.
    QTest::newRow("all at once") << "01/01/2024"
                                 << "01/07/2025"
                                 << "01/09/2025"
                                 << "30/11/2025"
                                 << "renewal soon, certificate, licence ending, first 2";
}

void TestRegisterChecks::remindersDueOnADay() {
    QFETCH(QString, certificate);
    QFETCH(QString, licenceEnd);
    QFETCH(QString, planned);
    QFETCH(QString, authorisationEnd);
    QFETCH(QString, expected);
    ShooterFile shooter;
    shooter.datecertificat = d(certificate);
    shooter.finlicence = d(licenceEnd);
    shooter.datedemande = d(planned);
    std::vector<Authorisation> authorisations;
    // The authorisation gets id 7 and a start five years before its end; none is added when the
    // column is empty.
    if (!authorisationEnd.isEmpty())
        authorisations.push_back({7, QStringLiteral("Catégorie B n° 1"), -1,
                                  DateValue::fromDate(d(authorisationEnd).addYears(-5)),
                                  DateValue::fromDate(d(authorisationEnd))});
    // Every row uses the same single session on 01/05/2025 and the same day, 15/06/2025.
    const std::vector<Reminder> due = Reminders::due(shooter, authorisations, days("01/05/2025"),
                                                     d("15/06/2025"), RegisterRules::regulation());
    QStringList got;
    for (const Reminder& r : due) {
        switch (r.kind) {
        case Reminder::Kind::RenewalSoon:
        case Reminder::Kind::RenewalOverdue:
            // A renewal reminder carries the filing date (end minus three months) and the id of
            // the authorisation it concerns.
            QCOMPARE(r.date, d(authorisationEnd).addMonths(-3));
            QCOMPARE(r.authorisationId, 7);
            got << (r.kind == Reminder::Kind::RenewalSoon ? "renewal soon" : "renewal overdue");
            break;
        case Reminder::Kind::CertificateOld:
            got << "certificate";
            break;
        case Reminder::Kind::LicenceEnding:
            got << "licence ending";
            break;
        case Reminder::Kind::LicenceEnded:
            got << "licence ended";
            break;
        case Reminder::Kind::FirstApplicationMissing:
            // The first-application reminder carries the planned date and, in count, the number of
            // sessions still missing.
            QCOMPARE(r.date, d(planned));
            got << QStringLiteral("first %1").arg(r.count);
            break;
        }
    }
    QCOMPARE(got.join(QStringLiteral(", ")), expected);
}

void TestRegisterChecks::rulesDefaultToTheRegulationAndRejectNonsense_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<RegisterRules>("expected");
    const RegisterRules regulation = RegisterRules::regulation();
    RegisterRules club;
    club.sessionsRequired = 4;
    club.spacingMonths = 1;
    club.windowMonths = 10;
    club.longestGapMonths = 6;
    club.noticeMonths = 4;
    // Only the spacing differs from the regulation, taken from the one valid value in the nonsense
    // row.
    RegisterRules partly = regulation;
    partly.spacingMonths = 3;
    // A null QByteArray means no file is written at all, so read() sees a missing path.
    QTest::newRow("no file") << QByteArray() << regulation;
    QTest::newRow("no section") << QByteArray("[Application]\nDBName=/x.db\n") << regulation;
    // Section and key names match regardless of case; CRLF line ends and spaces around '=' are
    // accepted.
    QTest::newRow("every value, any case")
        << QByteArray(
               "[carnetdetir]\r\nseancesrequises=4\nEcartMois = 1\nPeriodeMois=10\nInterruptionMaxMois=6\n"
               "PreavisMois=4\n")
        << club;
    // 0 sessions, a negative window, a non-number and an out-of-range notice each fall back to the
    // regulation value on their own, while the valid EcartMois=3 is kept.
    QTest::newRow("nonsense falls back value by value")
        << QByteArray(
               "[CarnetDeTir]\nSeancesRequises=0\nEcartMois=3\nPeriodeMois=-12\nInterruptionMaxMois=abc\n"
               "PreavisMois=99999\n")
        << partly;
}

void TestRegisterChecks::rulesDefaultToTheRegulationAndRejectNonsense() {
    QFETCH(QByteArray, file);
    QFETCH(RegisterRules, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Carnetir.cfg"));
    if (!file.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // f is closed when it leaves this block, so the bytes are on disk before read() opens the
        // path.
        f.write(file);
    }
    // Compared with == inside QVERIFY, so a failure reports only false, not which field differs.
    QVERIFY(RegisterRules::read(path) == expected);
}

void TestRegisterChecks::rulesAndApplicationSectionsKeepEachOther() {
    QTemporaryDir dir;
    AppSettings settings;
    // The file sits in a subdirectory that does not exist yet; the write passing shows
    // Config::write creates it.
    settings.configFile = dir.filePath(QStringLiteral("sub/Carnetir.cfg"));
    settings.logbookPath = QStringLiteral("/data/carnet.db");
    settings.notesFontSize = 12;
    QVERIFY(Config::write(settings));
    // Reads back the raw bytes so the exact layout of the application section can be compared.
    const QByteArray applicationOnly = [&] {
        QFile f(settings.configFile);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // The section of the five keys is written exactly as before.
    QCOMPARE(applicationOnly,
             QByteArray("[Application]\nDBName=/data/carnet.db\nDirDatas=\nTriSesssionsAsc=1\n"
                        "ExitAppli=1\nSizeNotes=12\n"));

    RegisterRules club;
    club.sessionsRequired = 5;
    // Writing the rules must leave the application section in place, and the following
    // Config::write must leave the rules in place.
    QVERIFY(club.write(settings.configFile));
    settings.notesFontSize = 10;
    QVERIFY(Config::write(settings));
    QVERIFY(RegisterRules::read(settings.configFile) == club);

    // Second round in the other order: the rules are rewritten after the font change, then both
    // sections are read back.
    club.noticeMonths = 6;
    QVERIFY(club.write(settings.configFile));
    AppSettings back;
    back.configFile = settings.configFile;
    Config::read(back);
    QCOMPARE(back.notesFontSize, 10);
    QCOMPARE(back.logbookPath, settings.logbookPath);
    QVERIFY(RegisterRules::read(settings.configFile) == club);
    QFile f(settings.configFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The application section stays first and the rules section follows it, with every rule key
    // written, the unset ones at their defaults.
    QCOMPARE(f.readAll(),
             QByteArray("[Application]\nDBName=/data/carnet.db\nDirDatas=\nTriSesssionsAsc=1\n"
                        "ExitAppli=1\nSizeNotes=10\n[CarnetDeTir]\nSeancesRequises=5\nEcartMois=2\n"
                        "PeriodeMois=12\nInterruptionMaxMois=12\nPreavisMois=6\n"));
}

void TestRegisterChecks::sectionWrittenOnceWhereItFirstStood() {
    // Another program's section, comments before the first section and a stale second copy of
    // ours: the others stay as they are, ours is written once, where its first copy stood.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Carnetir.cfg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("; notes\n[CarnetDeTir]\nSeancesRequises=9\n[Autre]\nCle=1\n[carnetdetir]\nEcartMois=9\n");
    f.close();
    // A default-constructed rules object; its values are the ones expected in the rewritten
    // section below.
    RegisterRules rules;
    // Each key is read from the first copy that has it.
    QCOMPARE(RegisterRules::read(path).sessionsRequired, 9);
    QCOMPARE(RegisterRules::read(path).spacingMonths, 9);
    // write replaces the first copy in place, keeps the comment line and [Autre] untouched, and
    // drops the later copy.
    QVERIFY(rules.write(path));
    // f was closed after writing, so the same QFile can be reopened for reading.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(),
             QByteArray("; notes\n[CarnetDeTir]\nSeancesRequises=3\nEcartMois=2\nPeriodeMois=12\n"
                        "InterruptionMaxMois=12\nPreavisMois=3\n[Autre]\nCle=1\n"));
}

// QTEST_GUILESS_MAIN builds main on QCoreApplication, so the run needs no GUI.
QTEST_GUILESS_MAIN(TestRegisterChecks)
#include "tst_registerchecks.moc"
