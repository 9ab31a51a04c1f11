// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The working-hours rules: the standard one and a city's own, with overnight hours, checked at wall
// times the time-zone database turns into instants; and how hours are written as text.
#include "TimeServices.h"
#include "WorkingHours.h"
#include "WorkingHoursFormat.h"

#include <QTest>
#include <QTimeZone>

using namespace hourglide;

// Checks when a half-hour slot counts as working time and when a moment counts as a day off, first
// against the two-argument standard rule, then against written-out answers for chosen hours. Small
// builders turn wall times and clock hours into values, the _data functions fill tables with them,
// and the test of the same name runs once per row. Day lists and time ranges are parsed, written
// and parsed again. The tests share no state, so their order is free. The metatype declaration is
// what lets a WorkingHours be a column of a QTest table.
Q_DECLARE_METATYPE(hourglide::WorkingHours)
Q_DECLARE_METATYPE(hourglide::WorkDays)

namespace {

// An instant given as a wall time in a zone, as the database places it.
QDateTime wall(const char* zone, int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone(zone));
}

// Both ends become minutes since midnight, so 10:00 to 19:00 is 600 to 1140. Nothing is checked or
// clamped, so validity_data() can also build hours that isValid() refuses.
WorkingHours hours(int startHour, int startMinute, int endHour, int endMinute, WorkDays days)
{
    WorkingHours result;
    result.startMinute = startHour * 60 + startMinute;
    result.endMinute = endHour * 60 + endMinute;
    result.days = days;
    return result;
}

} // namespace

class TestWorkingHours final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A city without hours of its own keeps the standard rule exactly: every half hour of two weeks
    // around a clock change, in zones with whole, half and no daylight saving.
    void standardHoursAreTheStandardRule_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDateTime>("from");
        QTest::addRow("Zagreb, spring forward")
            << QByteArray("Europe/Zagreb") << wall("UTC", 2026, 3, 22, 0, 0);
        // The start at 00:07 puts the samples at 7 and 37 minutes past, so the two rules are also
        // compared off the five-minute grid.
        QTest::addRow("New York, fall back")
            << QByteArray("America/New_York") << wall("UTC", 2026, 10, 27, 0, 7);
        QTest::addRow("Kolkata, half hour") << QByteArray("Asia/Kolkata") << wall("UTC", 2026, 6, 1, 0, 0);
        QTest::addRow("Lord Howe, half-hour change")
            << QByteArray("Australia/Lord_Howe") << wall("UTC", 2026, 3, 30, 0, 0);
    }
    void standardHoursAreTheStandardRule()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QDateTime, from);
        const QTimeZone timeZone(zone);
        // The start is in UTC, so the steps are even across a clock change and only the local wall
        // time jumps. Each row checks 14 * 48 = 672 instants.
        for (QDateTime t = from; t < from.addDays(14); t = t.addSecs(30 * 60)) {
            QCOMPARE(isWorkingSlot(t, timeZone, WorkingHours::standard()), isWorkingSlot(t, timeZone));
            QCOMPARE(isDayOff(t, timeZone, WorkingHours::standard()), isWeekend(t, timeZone));
        }
    }

    void ownHours_data()
    {
        QTest::addColumn<WorkingHours>("hours");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<bool>("working");
        QTest::addColumn<bool>("dayOff");
        const WorkingHours priya = hours(10, 0, 19, 0, WorkDays::sundayToThursday());
        const char* kolkata = "Asia/Kolkata";
        // 2026-03-01 is a Sunday.
        QTest::addRow("Sunday 10:00 starts her week")
            << priya << wall(kolkata, 2026, 3, 1, 10, 0) << true << false;
        QTest::addRow("Sunday 09:55 is before it")
            << priya << wall(kolkata, 2026, 3, 1, 9, 55) << false << false;
        // A slot lasts thirty minutes and may end exactly when the hours do: 18:30 + 30 is 19:00
        // and fits, while 18:35 in the next row would end at 19:05.
        QTest::addRow("Thursday 18:30 still fits")
            << priya << wall(kolkata, 2026, 3, 5, 18, 30) << true << false;
        QTest::addRow("Thursday 18:35 runs past 19:00")
            << priya << wall(kolkata, 2026, 3, 5, 18, 35) << false << false;
        QTest::addRow("Friday is her day off") << priya << wall(kolkata, 2026, 3, 6, 12, 0) << false << true;
        QTest::addRow("Saturday too") << priya << wall(kolkata, 2026, 3, 7, 12, 0) << false << true;

        // The end, 360, is less than the start, 1320, so the shift runs into the next date and
        // belongs to the day it starts on. Friday's shift therefore covers Saturday until 06:00,
        // though Saturday is not a work day.
        const WorkingHours night = hours(22, 0, 6, 0, WorkDays::mondayToFriday());
        const char* berlin = "Europe/Berlin";
        // 2026-03-27 is a Friday; clocks go forward in the night to Sunday 29th.
        QTest::addRow("night shift starts Friday 22:00")
            << night << wall(berlin, 2026, 3, 27, 22, 0) << true << false;
        QTest::addRow("a meeting over midnight")
            << night << wall(berlin, 2026, 3, 27, 23, 45) << true << false;
        QTest::addRow("Friday 21:45 is before it")
            << night << wall(berlin, 2026, 3, 27, 21, 45) << false << false;
        QTest::addRow("Saturday 03:00 is Friday's night")
            << night << wall(berlin, 2026, 3, 28, 3, 0) << true << false;
        QTest::addRow("Saturday 05:30 ends by 06:00")
            << night << wall(berlin, 2026, 3, 28, 5, 30) << true << false;
        // The slot would end at 06:15, so it is not working, but 05:45 still lies in Friday's
        // shift and so is not a day off. That changes at 06:00, in the next row.
        QTest::addRow("Saturday 05:45 would end after it")
            << night << wall(berlin, 2026, 3, 28, 5, 45) << false << false;
        QTest::addRow("Saturday 06:00 is the day off")
            << night << wall(berlin, 2026, 3, 28, 6, 0) << false << true;
        QTest::addRow("Saturday 22:00 starts no shift")
            << night << wall(berlin, 2026, 3, 28, 22, 0) << false << true;
        QTest::addRow("Sunday 03:30, after the change, follows no work day")
            << night << wall(berlin, 2026, 3, 29, 3, 30) << false << true;
        // Monday is a work day, so this is no day off, but 03:00 could be working only as part of
        // a Sunday shift, and Sunday has none.
        QTest::addRow("Monday 03:00 follows Sunday, no shift")
            << night << wall(berlin, 2026, 3, 30, 3, 0) << false << false;
        QTest::addRow("Tuesday 05:00 is Monday's night")
            << night << wall(berlin, 2026, 3, 31, 5, 0) << true << false;

        // An end of 0 is the midnight that closes the day, so the shift takes nothing of the next
        // date. A slot from 23:30 ends exactly there, and Saturday 00:00 is already the day off.
        const WorkingHours toMidnight = hours(18, 0, 0, 0, WorkDays::mondayToFriday());
        QTest::addRow("until midnight: 23:30 fits")
            << toMidnight << wall(berlin, 2026, 3, 27, 23, 30) << true << false;
        QTest::addRow("until midnight: 23:35 does not")
            << toMidnight << wall(berlin, 2026, 3, 27, 23, 35) << false << false;
        QTest::addRow("until midnight: nothing of Saturday")
            << toMidnight << wall(berlin, 2026, 3, 28, 0, 0) << false << true;

        const WorkingHours fourDays = hours(8, 0, 18, 0, WorkDays::mondayToThursday());
        QTest::addRow("four-day week: Thursday 17:30")
            << fourDays << wall(berlin, 2026, 3, 26, 17, 30) << true << false;
        QTest::addRow("four-day week: Friday off")
            << fourDays << wall(berlin, 2026, 3, 27, 9, 0) << false << true;
    }
    void ownHours()
    {
        QFETCH(WorkingHours, hours);
        QFETCH(QDateTime, t);
        QFETCH(bool, working);
        QFETCH(bool, dayOff);
        QVERIFY(t.isValid());
        QCOMPARE(isWorkingSlot(t, t.timeZone(), hours), working);
        QCOMPARE(isDayOff(t, t.timeZone(), hours), dayOff);
    }

    // A night shift across the spring-forward night: every half hour of elapsed time from 22:00 on
    // the Saturday to 06:00 on the Sunday is working, and the night is an hour short by the database.
    void overnightAcrossAClockChange()
    {
        const QTimeZone berlin("Europe/Berlin");
        // Mask 0x7f has bits 0 to 6 set, so all seven days are work days and the hours alone
        // decide the answers.
        const WorkingHours night = hours(22, 0, 6, 0, WorkDays::fromMask(0x7f));
        const QDateTime start = wall("Europe/Berlin", 2026, 3, 28, 22, 0);
        const QDateTime end = wall("Europe/Berlin", 2026, 3, 29, 6, 0);
        QVERIFY(berlin.hasDaylightTime());
        // Guards the premise: without a clock change between start and end, the loop below would
        // test an ordinary night.
        QVERIFY(berlin.nextTransition(start).atUtc < end);
        int working = 0;
        // Steps are elapsed seconds, so the skipped hour yields no slots. The loop runs from an
        // hour before the shift to an hour after it, so both edges are tested; the last slot
        // inside starts at 05:30.
        for (QDateTime t = start.addSecs(-3600); t < end.addSecs(3600); t = t.addSecs(30 * 60)) {
            const bool inside = t >= start && t.addSecs(30 * 60) <= end;
            QCOMPARE(isWorkingSlot(t, berlin, night), inside);
            working += inside ? 1 : 0;
        }
        // By UTC the shift runs from 21:00 to 04:00, so secsTo() gives 25200, and 25200 / 1800 =
        // 14.
        QCOMPARE(working, int(start.secsTo(end) / (30 * 60)));
        QCOMPARE(working, 14); // seven hours of wall-clock eight
    }

    void workDays()
    {
        // Days are numbered from 1 for Sunday to 7 for Saturday, so contains(6) below asks about
        // Friday.
        QCOMPARE(WorkDays::mondayToFriday().count(), 5);
        QVERIFY(!WorkDays::mondayToFriday().contains(1));
        QVERIFY(WorkDays::sundayToThursday().contains(1));
        QVERIFY(!WorkDays::sundayToThursday().contains(6));
        // A range whose first number is the greater goes over the week's end: 6 to 2 is Friday,
        // Saturday, Sunday, Monday.
        QCOMPARE(WorkDays::range(6, 2), WorkDays().with(6).with(7).with(1).with(2));
        QVERIFY(!WorkDays().with(0).with(8).contains(0));
        QVERIFY(WorkDays().isEmpty());
    }

    void validity_data()
    {
        QTest::addColumn<WorkingHours>("hours");
        QTest::addColumn<bool>("valid");
        QTest::addRow("standard") << WorkingHours::standard() << true;
        QTest::addRow("overnight") << hours(22, 0, 6, 0, WorkDays::mondayToFriday()) << true;
        QTest::addRow("start equals end: a whole day")
            << hours(8, 0, 8, 0, WorkDays::mondayToFriday()) << true;
        QTest::addRow("off the five-minute grid") << hours(10, 3, 19, 0, WorkDays::mondayToFriday()) << false;
        QTest::addRow("no days") << hours(10, 0, 19, 0, WorkDays()) << false;
        // 24 * 60 = 1440 is one past the last minute of a day; hours that run until midnight have
        // an end of 0 instead.
        QTest::addRow("past the day") << hours(10, 0, 24, 0, WorkDays::mondayToFriday()) << false;
    }
    void validity()
    {
        QFETCH(WorkingHours, hours);
        QFETCH(bool, valid);
        QCOMPARE(hours.isValid(), valid);
    }

    void dayLists_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("mask"); // bit 0 = Sunday; -1: refused
        QTest::addColumn<QString>("written");
        QTest::addRow("mon-fri") << "mon-fri" << 0b0111110 << "mon-fri";
        QTest::addRow("sun-thu") << "sun-thu" << 0b0011111 << "sun-thu";
        QTest::addRow("a list") << "mon,wed,fri" << 0b0101010 << "mon,wed,fri";
        QTest::addRow("full names, any case") << "Monday-THURSDAY" << 0b0011110 << "mon-thu";
        QTest::addRow("over the week's end") << "fri-mon" << 0b1100011 << "fri-mon";
        // Two neighbouring days are written as a list, three or more in a row as a range. Saturday
        // comes first here, although Sunday has the lower bit.
        QTest::addRow("two neighbours") << "sat,sun" << 0b1000001 << "sat,sun";
        QTest::addRow("a range and a day") << "mon-wed, fri" << 0b0101110 << "mon-wed,fri";
        QTest::addRow("every day") << "sun-sat" << 0b1111111 << "sun-sat";
        QTest::addRow("repeats") << "mon,mon-tue" << 0b0000110 << "mon,tue";
        QTest::addRow("empty") << "" << -1 << "";
        QTest::addRow("stray comma") << "mon," << -1 << "";
        QTest::addRow("unknown day") << "mon-fry" << -1 << "";
        QTest::addRow("half a range") << "mon-" << -1 << "";
        QTest::addRow("a number") << "1-5" << -1 << "";
    }
    void dayLists()
    {
        QFETCH(QString, typed);
        QFETCH(int, mask);
        QFETCH(QString, written);
        const auto days = hoursformat::parseDayList(typed);
        QCOMPARE(days.has_value(), mask >= 0);
        if (!days)
            return;
        QCOMPARE(int(days->mask()), mask);
        QCOMPARE(hoursformat::dayListText(*days), written);
        // The written form must parse to the same set even where it differs from the typed one, as
        // "mon,mon-tue" comes back as "mon,tue".
        QCOMPARE(hoursformat::parseDayList(written), days);
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("start"); // -1: refused
        QTest::addColumn<int>("end");
        QTest::addRow("office") << "10:00-19:00" << 600 << 1140;
        QTest::addRow("one-digit hour") << "9:30-17:00" << 570 << 1020;
        // An end before the start is accepted, since it means a shift over midnight.
        QTest::addRow("overnight") << "22:00-06:00" << 1320 << 360;
        QTest::addRow("hour 24") << "10:00-24:00" << -1 << 0;
        QTest::addRow("minute 60") << "10:60-19:00" << -1 << 0;
        QTest::addRow("no dash") << "10:00 19:00" << -1 << 0;
        QTest::addRow("one time") << "10:00" << -1 << 0;
        QTest::addRow("three digits") << "100:00-19:00" << -1 << 0;
        // A range with a space in front is refused, while a day list accepts a space after its
        // comma.
        QTest::addRow("spaces") << " 10:00-19:00" << -1 << 0;
    }
    void ranges()
    {
        QFETCH(QString, typed);
        QFETCH(int, start);
        QFETCH(int, end);
        const auto range = hoursformat::parseRange(typed);
        QCOMPARE(range.has_value(), start >= 0);
        if (!range)
            return;
        QCOMPARE(range->first, start);
        QCOMPARE(range->second, end);
        // This compares minutes, not text, so rangeText() may write a one-digit hour in another
        // form than was typed.
        QCOMPARE(hoursformat::parseRange(hoursformat::rangeText(start, end)), range);
    }
};

QTEST_MAIN(TestWorkingHours)
#include "test_working_hours.moc"
