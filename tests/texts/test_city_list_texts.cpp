// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListTexts.h"
#include "TestInstants.h"
#include "TimeServices.h"
#include "WorkingHours.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// An unknown identifier ends the program and names itself, so the optional is dereferenced only
// when it holds a zone.
QTimeZone zone(const char* id)
{
    const auto found = time::zoneFromIdentifier(QString::fromLatin1(id));
    if (!found)
        qFatal("unknown zone %s", id);
    return *found;
}

// A wall-clock minute in the named zone.
QDateTime wallClock(const char* id, const char* local)
{
    // The text is read on the clocks of the given zone: 2026-03-06T23:30 in Europe/Zagreb is 22:30
    // UTC.
    const auto t = time::parseLocalMinute(QString::fromLatin1(local), zone(id));
    if (!t)
        qFatal("bad local time %s", local);
    return *t;
}

} // namespace

// 2026-03-06 is a Friday. Runs in Europe/Zagreb.
class TestCityListTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workingSlot_data()
    {
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<QString>("local");
        QTest::addColumn<bool>("working");
        QTest::addColumn<StatusDot>("dot");

        // addRow takes a printf-style format, so the name is passed as an argument to "%s" and a
        // percent sign in it would stay plain text.
        auto row = [](const char* name, const char* id, const char* local, bool working, StatusDot dot) {
            QTest::addRow("%s", name)
                << QString::fromLatin1(id) << QString::fromLatin1(local) << working << dot;
        };
        row("09:00 opens the day", "Europe/Zagreb", "2026-03-06T09:00", true, StatusDot::Working);
        row("08:59 is before it", "Europe/Zagreb", "2026-03-06T08:59", false, StatusDot::Off);
        // A slot lasts 30 minutes and has to end by 17:00. 16:30 + 30 is exactly 17:00 and still
        // fits, while 16:31 would end at 17:01.
        row("16:30 ends at 17:00", "Europe/Zagreb", "2026-03-06T16:30", true, StatusDot::Working);
        row("16:31 ends too late", "Europe/Zagreb", "2026-03-06T16:31", false, StatusDot::Off);
        row("17:00 is after hours", "Europe/Zagreb", "2026-03-06T17:00", false, StatusDot::Off);
        row("Monday morning", "Europe/Zagreb", "2026-03-09T09:30", true, StatusDot::Working);
        // On a weekend the dot is Weekend at noon and at 23:00 alike; Off is left for the hours
        // outside work on a weekday.
        row("Saturday noon", "Europe/Zagreb", "2026-03-07T12:00", false, StatusDot::Weekend);
        row("Sunday noon", "Europe/Zagreb", "2026-03-08T12:00", false, StatusDot::Weekend);
        row("Saturday night", "Europe/Zagreb", "2026-03-07T23:00", false, StatusDot::Weekend);
        row("half-hour zone at 16:30", "Asia/Kolkata", "2026-03-06T16:30", true, StatusDot::Working);
        row("half-hour zone at 08:30", "Asia/Kolkata", "2026-03-06T08:30", false, StatusDot::Off);
        // These two rows tell the city's clocks from the system's: 09:00 in Kathmandu is 04:15 in
        // Zagreb, outside working hours there, and 16:45 is noon in Zagreb, well inside them.
        row("quarter-hour zone at 09:00", "Asia/Kathmandu", "2026-03-06T09:00", true, StatusDot::Working);
        row("quarter-hour zone at 16:45", "Asia/Kathmandu", "2026-03-06T16:45", false, StatusDot::Off);
    }

    void workingSlot()
    {
        QFETCH(QString, zoneID);
        QFETCH(QString, local);
        QFETCH(bool, working);
        QFETCH(StatusDot, dot);
        const QTimeZone cityZone = *time::zoneFromIdentifier(zoneID);
        const QDateTime t = *time::parseLocalMinute(local, cityZone);
        // The two functions are checked apart, since working = false does not tell Off from
        // Weekend.
        QCOMPARE(isWorkingSlot(t, cityZone), working);
        QCOMPARE(statusDot(t, cityZone), dot);
    }

    void weekendIsTakenInTheCityZone()
    {
        // Friday 23:30 in Zagreb is already Saturday in Tokyo.
        const QDateTime t = wallClock("Europe/Zagreb", "2026-03-06T23:30");
        QVERIFY(!isWeekend(t, zone("Europe/Zagreb")));
        QVERIFY(isWeekend(t, zone("Asia/Tokyo")));
        // In Tokyo it is 07:30 on Saturday, before working hours as well, and the weekend takes
        // precedence over Off.
        QCOMPARE(statusDot(t, zone("Asia/Tokyo")), StatusDot::Weekend);
    }

    void dotNames()
    {
        QCOMPARE(statusDotName(StatusDot::Working), QStringLiteral("working"));
        QCOMPARE(statusDotName(StatusDot::Off), QStringLiteral("off"));
        QCOMPARE(statusDotName(StatusDot::Weekend), QStringLiteral("weekend"));
    }

    void dayText_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("cityZone");
        QTest::addColumn<QString>("localZone");
        QTest::addColumn<QString>("expected");

        QTest::addRow("same date") << utc("2026-03-06T10:00:00Z") << "Europe/London"
                                   << "Europe/Zagreb"
                                   << "Today";
        // 20:00 UTC on Thursday is 21:00 in Zagreb and 05:00 on Friday in Tokyo. Friday is no
        // weekend day, so no weekday is added in parentheses.
        QTest::addRow("Tokyo after midnight") << utc("2026-03-05T20:00:00Z") << "Asia/Tokyo"
                                              << "Europe/Zagreb"
                                              << "Tomorrow";
        QTest::addRow("Los Angeles before midnight") << utc("2026-03-06T00:30:00Z") << "America/Los_Angeles"
                                                     << "Europe/Zagreb"
                                                     << "Yesterday";
        // Etc names have their sign reversed: Etc/GMT+12 is UTC-12. At 11:00 UTC it is 23:00 on 3
        // March there and 01:00 on 5 March in Kiritimati (UTC+14), two dates apart, so the text is
        // a date instead of a relative word.
        QTest::addRow("two days ahead across the date line")
            << utc("2026-03-04T11:00:00Z") << "Pacific/Kiritimati"
            << "Etc/GMT+12"
            << "Thu Mar 5";
        QTest::addRow("two days behind across the date line") << utc("2026-03-04T11:00:00Z") << "Etc/GMT+12"
                                                              << "Pacific/Kiritimati"
                                                              << "Tue Mar 3";
        QTest::addRow("weekend today") << utc("2026-03-07T10:00:00Z") << "Europe/Zagreb"
                                       << "Europe/Zagreb"
                                       << "Today (Sat)";
        QTest::addRow("weekend tomorrow") << utc("2026-03-06T20:00:00Z") << "Asia/Tokyo"
                                          << "Europe/Zagreb"
                                          << "Tomorrow (Sat)";
        // The weekday in parentheses is the city's, not the viewer's: 10:00 on Sunday in Honolulu
        // is 09:00 on Monday in Auckland.
        QTest::addRow("Honolulu's Sunday seen from Auckland's Monday")
            << utc("2026-03-08T20:00:00Z") << "Pacific/Honolulu"
            << "Pacific/Auckland"
            << "Yesterday (Sun)";
        // The distance must be counted in whole dates: from 31 December to 1 January is one day,
        // though the day number falls by 30 and the year changes.
        QTest::addRow("new year in Tokyo") << utc("2026-12-31T23:30:00Z") << "Asia/Tokyo"
                                           << "UTC"
                                           << "Tomorrow";
    }

    void dayText()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, cityZone);
        QFETCH(QString, localZone);
        QFETCH(QString, expected);
        // Qualified with the namespace, because the bare name would find this slot; offsetText
        // below needs the same.
        QCOMPARE(hourglide::dayText(now, *time::zoneFromIdentifier(cityZone),
                                    *time::zoneFromIdentifier(localZone)),
                 expected);
    }

    void offsetText_data()
    {
        // Both offsets are in seconds east of UTC, and the text shows city minus anchor: -25200 -
        // 3600 = -28800 gives -8h.
        QTest::addColumn<int>("city");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<bool>("isAnchor");
        QTest::addColumn<QString>("expected");

        // The flag decides, not the numbers: the next row has the same two offsets and reads
        // "local".
        QTest::addRow("the anchor itself") << 3600 << 3600 << true << "anchor";
        QTest::addRow("same offset as the anchor") << 3600 << 3600 << false << "local";
        QTest::addRow("whole hours east") << 10800 << 0 << false << "+3h";
        QTest::addRow("whole hours west") << -25200 << 3600 << false << "-8h";
        QTest::addRow("half hour east") << 19800 << 0 << false << "+5:30h";
        // Hours and minutes come from the size of the difference, with the sign put in front:
        // -12600 is -3:30h, where rounding the hours down would start from -4.
        QTest::addRow("half hour west") << -12600 << 0 << false << "-3:30h";
        QTest::addRow("three quarters east") << 20700 << 0 << false << "+5:45h";
        QTest::addRow("seconds are dropped") << 3659 << 0 << false << "+1h";
        // Seconds are cut toward zero on both sides of UTC: -12630 is 210.5 minutes west and
        // counts as 210, or 3:30.
        QTest::addRow("seconds are dropped west") << -12630 << 0 << false << "-3:30h";
        // 50400 + 43200 = 93600 seconds is 26 hours; the difference is not wrapped to a day.
        QTest::addRow("across the date line") << 50400 << -43200 << false << "+26h";
    }

    void offsetText()
    {
        QFETCH(int, city);
        QFETCH(int, anchor);
        QFETCH(bool, isAnchor);
        QFETCH(QString, expected);
        QCOMPARE(hourglide::offsetText(city, anchor, isAnchor), expected);
    }

    void highlight_data()
    {
        QTest::addColumn<bool>("isAnchorCity");
        QTest::addColumn<bool>("anchorSet");
        QTest::addColumn<int>("cityOffset");
        QTest::addColumn<bool>("expected");

        // The anchor row is highlighted whatever its offset: -18000 is not the system's 3600.
        QTest::addRow("anchor row") << true << true << -18000 << true;
        QTest::addRow("same offset as the system, anchor elsewhere") << false << true << 3600 << false;
        QTest::addRow("same offset as the system, no anchor") << false << false << 3600 << true;
        QTest::addRow("other offset, no anchor") << false << false << 7200 << false;
    }

    void highlight()
    {
        QFETCH(bool, isAnchorCity);
        QFETCH(bool, anchorSet);
        QFETCH(int, cityOffset);
        QFETCH(bool, expected);
        const QUuid city = QUuid::createUuid();
        // A null QUuid stands for no anchor. An anchor elsewhere is a fresh id that differs from
        // the city's, and when isAnchorCity is true anchorSet has no effect.
        const QUuid anchor = isAnchorCity ? city : anchorSet ? QUuid::createUuid() : QUuid();
        // The last argument is the system offset, fixed at 3600 here, so the result does not
        // depend on the zone or date of the run.
        QCOMPARE(isHighlighted(city, anchor, cityOffset, 3600), expected);
    }
};

QTEST_GUILESS_MAIN(TestCityListTexts)
#include "test_city_list_texts.moc"
