// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Month grids: rows, ISO week numbers, month membership, today's mark and the day colours, as the
// functions compute them.
#include "CalendarDays.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;
using Role = calendar::DayTextColor::Role;

namespace {

// Local midnight of a date in the system zone (TZ of the test).
QDateTime day(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute), time::systemZone());
}

// The instant is moved to the system zone before its date is taken, since one instant can have two
// dates in two zones.
QString dayText(const QDateTime& t)
{
    return t.toTimeZone(time::systemZone()).date().toString(Qt::ISODate);
}

} // namespace

class TestCalendarDays final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void monthWeeks_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("firstWeek");
        QTest::addColumn<int>("lastWeek");
        // The row count follows from the days before the 1st plus the length of the month: 27 to
        // 31 May are five days, and 5 + 30 = 35 cells fill five rows.
        QTest::addRow("June 2024 starts on a Saturday") << day(2024, 6, 1) << 5 << "2024-05-27"
                                                        << "2024-06-30" << 22 << 26;
        QTest::addRow("February 2021 is four whole weeks") << day(2021, 2, 10) << 4 << "2021-02-01"
                                                           << "2021-02-28" << 5 << 8;
        // 1 March is a Sunday, so six days come before it: 6 + 31 = 37 cells do not fit into five
        // rows of 7, and the sixth runs on to 5 April.
        QTest::addRow("March 2020 needs six rows") << day(2020, 3, 1) << 6 << "2020-02-24"
                                                   << "2020-04-05" << 9 << 14;
        // An ISO week belongs to the year of its Thursday. The first row's Thursday is 31 December
        // 2020, which makes it week 53 although it holds 1 January; in December 2024 the last
        // row's Thursday is 2 January, so that row is week 1.
        QTest::addRow("January 2021 opens in week 53") << day(2021, 1, 15) << 5 << "2020-12-28"
                                                       << "2021-01-31" << 53 << 4;
        QTest::addRow("December 2024 ends in week 1") << day(2024, 12, 3) << 6 << "2024-11-25"
                                                      << "2025-01-05" << 48 << 1;
        QTest::addRow("December 2026 ends in week 53") << day(2026, 12, 31) << 5 << "2026-11-30"
                                                       << "2027-01-03" << 49 << 53;
        // Where the clocks go forward on 31 March 2024, 24 hours before this noon is 11:00 on the
        // day before, so days counted back from it in 24-hour steps would fail the midnight check
        // in monthWeeks.
        QTest::addRow("March 2024 spans the spring change") << day(2024, 3, 31, 12) << 5 << "2024-02-26"
                                                            << "2024-03-31" << 9 << 13;
    }

    void monthWeeks()
    {
        QFETCH(QDateTime, date);
        QFETCH(int, rows);
        const QList<calendar::Week> weeks = calendar::monthWeeks(date);
        // QCOMPARE leaves the test function when it fails, so first() and last() below are reached
        // only with the expected number of weeks.
        QCOMPARE(weeks.size(), rows);
        for (const calendar::Week& week : weeks) {
            QCOMPARE(week.size(), 7);
            // Monday is 2 in this numbering but 1 in QDate::dayOfWeek, so the two must not be
            // mixed.
            QCOMPARE(time::components(week.first(), time::systemZone()).weekday, 2); // Monday
            for (const QDateTime& d : week)
                QCOMPARE(d, time::startOfDay(d, time::systemZone()));
        }
        QTEST(dayText(weeks.first().first()), "first");
        QTEST(dayText(weeks.last().last()), "last");
        QTEST(calendar::weekNumber(weeks.first(), date), "firstWeek");
        QTEST(calendar::weekNumber(weeks.last(), date), "lastWeek");
    }

    void anyInstantOfTheMonthGivesTheSameGrid()
    {
        const QList<calendar::Week> reference = calendar::monthWeeks(day(2024, 6, 1));
        QCOMPARE(calendar::monthWeeks(day(2024, 6, 17, 15, 40)), reference);
        QCOMPARE(calendar::monthWeeks(day(2024, 6, 30, 23, 59)), reference);
        QCOMPARE(calendar::monthTitle(day(2024, 6, 30, 23, 59)), QStringLiteral("June 2024"));
    }

    void titleAndFollowingMonth()
    {
        QCOMPARE(calendar::monthTitle(day(2024, 12, 31, 23, 30)), QStringLiteral("December 2024"));
        QCOMPARE(calendar::monthTitle(calendar::followingMonth(day(2024, 12, 31, 23, 30))),
                 QStringLiteral("January 2025"));
        // 31 January plus a month is the last day of February, never March.
        QCOMPARE(calendar::monthTitle(calendar::followingMonth(day(2024, 1, 31))),
                 QStringLiteral("February 2024"));
    }

    void todayOnlyInsideItsOwnMonth()
    {
        const QDateTime now = day(2024, 5, 30, 10, 0);
        const QDateTime may30 = day(2024, 5, 30);
        // The cell is a midnight and now is 10:00, so isToday has to compare dates, not instants.
        QVERIFY(calendar::isToday(may30, calendar::isInMonth(may30, day(2024, 5, 1)), now));
        // The June grid's first row starts on 27 May: there 30 May is faded and never today.
        const bool inJune = calendar::isInMonth(may30, day(2024, 6, 1));
        QVERIFY(!inJune);
        QVERIFY(!calendar::isToday(may30, inJune, now));
    }

    void dayTextColor_data()
    {
        QTest::addColumn<QDateTime>("day");
        QTest::addColumn<bool>("inMonth");
        QTest::addColumn<bool>("isToday");
        QTest::addColumn<int>("role");
        QTest::addColumn<qreal>("opacity");
        QTest::addRow("today") << day(2024, 6, 12) << true << true << int(Role::White) << 1.0;
        // Being today outranks the weekend: 15 June 2024 is a Saturday, yet it gets the same white
        // as a weekday.
        QTest::addRow("today on a Saturday") << day(2024, 6, 15) << true << true << int(Role::White) << 1.0;
        QTest::addRow("weekday of the month")
            << day(2024, 6, 12) << true << false << int(Role::Primary) << 1.0;
        QTest::addRow("Saturday of the month")
            << day(2024, 6, 15) << true << false << int(Role::Secondary) << 0.55;
        QTest::addRow("Wednesday of the previous month")
            << day(2024, 5, 29) << false << false << int(Role::Secondary) << 0.4;
        // A weekend outside the month has a value of its own: 0.25, not the product 0.55 * 0.4 =
        // 0.22. The inMonth flag alone decides membership, as the function is given no month to
        // compare with.
        QTest::addRow("Saturday of the previous month")
            << day(2024, 6, 1) << false << false << int(Role::Secondary) << 0.25;
        QTest::addRow("Sunday of the next month")
            << day(2024, 7, 7) << false << false << int(Role::Secondary) << 0.25;
    }

    void dayTextColor()
    {
        QFETCH(QDateTime, day);
        QFETCH(bool, inMonth);
        QFETCH(bool, isToday);
        // The calendar:: prefix is needed, since the bare name would find this slot. The fetched
        // day likewise hides the helper day() in here.
        const calendar::DayTextColor color = calendar::dayTextColor(day, inMonth, isToday);
        QTEST(int(color.role), "role");
        QTEST(color.opacity, "opacity");
    }

    void gridLines()
    {
        const QStringList lines = calendar::monthGridLines(day(2024, 5, 1), day(2024, 5, 30, 10));
        // One title line and five weeks: two days come before 1 May 2024, and 2 + 31 = 33 cells
        // need five rows.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QStringLiteral("May 2024"));
        // A tab parts the week number from the days, parentheses mark the days of another month
        // and * marks today.
        QCOMPARE(lines[1], QStringLiteral("18\t(29) (30) 1 2 3 4 5"));
        QCOMPARE(lines.last(), QStringLiteral("22\t27 28 29 30* 31 (1) (2)"));
        // The next grid shows 30 May in parentheses and unmarked.
        const QStringList june = calendar::monthGridLines(day(2024, 6, 1), day(2024, 5, 30, 10));
        QCOMPARE(june[1], QStringLiteral("22\t(27) (28) (29) (30) (31) 1 2"));
    }
};

// This main makes a QCoreApplication, which runs the startup function that sets TZ before the
// first slot asks for the system zone.
QTEST_GUILESS_MAIN(TestCalendarDays)
#include "test_calendar_days.moc"
