// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityCatalog.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QSet>
#include <QTest>

#include <ctime>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// Builds the zone straight from Qt, without going through time::zoneFromIdentifier, so tests of
// other functions do not depend on that lookup. Nothing is checked here: an id Qt does not know
// gives an invalid QTimeZone.
QTimeZone zone(const char* id)
{
    return QTimeZone(QByteArray(id));
}

} // namespace

// Checks the time functions against fixed instants and wall times. Qt Test runs a slot once for
// each row of the _data slot with the same name, and QFETCH picks values by column name, so the
// name and type must match in both. All slots share one process: the default locale and TZ are
// global state that a slot can leak into the next.
class TestTimeServices final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The pattern travels through the table as an int and is cast back in the test. Each zoneID
    // must be one zoneFromIdentifier accepts, because the test dereferences its result without
    // asking.
    void formatsWithFixedPatterns_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QString>("expected");
        using P = time::Pattern;
        // One instant with three local readings: Saturday 23:41 in Zagreb, Saturday 14:41 in Los
        // Angeles and Sunday 06:41 in Tokyo. Formatting that ignored the zone would fail on the
        // day or the hour.
        const QDateTime may = utc("2026-05-23T21:41:00Z");
        QTest::addRow("weekday month day")
            << may << "Europe/Zagreb" << int(P::WeekdayMonthDay) << "Sat May 23";
        QTest::addRow("24-hour in another zone")
            << may << "America/Los_Angeles" << int(P::Hour24Minute) << "14:41";
        QTest::addRow("24-hour keeps leading zero")
            << utc("2026-06-01T07:05:00Z") << "Europe/Zagreb" << int(P::Hour24Minute) << "09:05";
        QTest::addRow("12-hour afternoon")
            << utc("2026-06-01T12:05:00Z") << "Europe/Zagreb" << int(P::Hour12Minute) << "2:05 PM";
        // 22:00 UTC is 00:00 in Zagreb in summer. Hour 0 must print as 12 AM, and the noon row
        // below must give 12 PM, the two cases a plain "hour modulo 12" gets wrong.
        QTest::addRow("12-hour midnight")
            << utc("2026-06-01T22:00:00Z") << "Europe/Zagreb" << int(P::Hour12Minute) << "12:00 AM";
        QTest::addRow("12-hour noon")
            << utc("2026-06-01T10:00:00Z") << "Europe/Zagreb" << int(P::Hour12Minute) << "12:00 PM";
        QTest::addRow("weekday") << may << "Asia/Tokyo" << int(P::Weekday) << "Sun";
        // The day has no leading zero, and two blanks stand between date and time. In March before
        // the clock change Zagreb is one hour ahead, so 16:00 UTC prints as 17:00.
        QTest::addRow("meeting with two blanks") << utc("2024-03-04T16:00:00Z") << "Europe/Zagreb"
                                                 << int(P::WeekdayMonthDayTime) << "Mon Mar 4  17:00";
        QTest::addRow("month and year")
            << utc("2024-06-15T12:00:00Z") << "UTC" << int(P::MonthYear) << "June 2024";
    }
    void formatsWithFixedPatterns()
    {
        QFETCH(QDateTime, t);
        QFETCH(QString, zoneID);
        QFETCH(int, pattern);
        QFETCH(QString, expected);
        QCOMPARE(time::format(t, time::Pattern(pattern), *time::zoneFromIdentifier(zoneID)), expected);
    }

    void formatsInEnglishUnderAnotherLocale()
    {
        // Text that followed the default locale would now come out in German, with "Mai" for May.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QDateTime t = utc("2026-05-23T21:41:00Z");
        QCOMPARE(time::format(t, time::Pattern::WeekdayMonthDay, zone("Europe/Zagreb")), u"Sat May 23");
        QCOMPARE(time::format(t, time::Pattern::Hour12Minute, zone("Europe/Zagreb")), u"11:41 PM");
        // The default locale belongs to the whole process, so German must not stay in force for
        // the slots that follow.
        QLocale::setDefault(QLocale::c());
    }

    void zoneFromIdentifier_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<bool>("known");
        // Both spellings name the same place. Each has to come back as it was given, not replaced
        // by the other.
        QTest::addRow("older name keeps its text") << "Europe/Kiev" << true;
        QTest::addRow("newer name keeps its text") << "Europe/Kyiv" << true;
        QTest::addRow("three components") << "America/Argentina/Buenos_Aires" << true;
        QTest::addRow("UTC") << "UTC" << true;
        QTest::addRow("unknown") << "Mars/Olympus_Mons" << false;
        QTest::addRow("empty") << "" << false;
        // Zone identifiers double as relative paths in the zoneinfo folder. These rows would climb
        // out of it, start outside it, or reach a real zone by a second spelling.
        QTest::addRow("path upwards") << "../../etc/passwd" << false;
        QTest::addRow("absolute path") << "/etc/localtime" << false;
        QTest::addRow("dot component") << "Europe/./Berlin" << false;
        // Matching has to cover the whole text: in many regular expression dialects a closing $
        // also matches just before a final newline.
        QTest::addRow("trailing newline") << "Europe/Berlin\n" << false;
        QTest::addRow("space") << "Europe/ Berlin" << false;
        // Qt reads any text shaped like a POSIX TZ rule as a zone; none of these is in the database.
        QTest::addRow("rule-shaped word") << "Mars" << false;
        QTest::addRow("misspelt region") << "Europn" << false;
        QTest::addRow("missing slash") << "EuropeyZagreb" << false;
        QTest::addRow("three letters") << "tar" << false;
        // As a POSIX rule this reads as an abbreviation ABC three hours east of UTC; the next one
        // adds a daylight-saving name. Both are well-formed rules, so being readable is not enough
        // to be accepted.
        QTest::addRow("rule with an offset") << "ABC-3" << false;
        QTest::addRow("rule with daylight saving") << "CET-1CEST" << false;
        QTest::addRow("support file of the database") << "posixrules" << false;
        QTest::addRow("folder of the database") << "Europe" << false;
        QTest::addRow("link in another case") << "europe/kiev" << false;
        // Links and zones outside the country table are still zones of the database.
        QTest::addRow("link to UTC") << "Etc/UTC" << true;
        QTest::addRow("fixed offset zone") << "Etc/GMT+3" << true;
        QTest::addRow("old country name") << "US/Eastern" << true;
        QTest::addRow("older spelling of Kolkata") << "Asia/Calcutta" << true;
        // Shaped like a POSIX rule, yet also a name in the database, so the shape alone must not
        // cause a rejection.
        QTest::addRow("rule-named zone") << "EST5EDT" << true;
    }
    void zoneFromIdentifier()
    {
        QFETCH(QString, identifier);
        QFETCH(bool, known);
        const auto zone = time::zoneFromIdentifier(identifier);
        QCOMPARE(zone.has_value(), known);
        // The identifier must survive the round trip letter for letter; a lookup that resolved
        // links to their target would fail here.
        if (known)
            QCOMPARE(time::identifierOf(*zone), identifier);
    }

    // The fallback's own identifier has to be accepted by zoneFromIdentifier. Its offset is
    // checked in July, when a zone such as Europe/London would give 3600 instead of 0.
    void fallbackZoneResolvesAgain()
    {
        const QTimeZone fallback = time::fallbackZone();
        QVERIFY(fallback.isValid());
        const auto again = time::zoneFromIdentifier(time::identifierOf(fallback));
        QVERIFY(again);
        QCOMPARE(time::utcOffset(*again, utc("2026-07-01T00:00:00Z")), 0);
        QCOMPARE(time::identifierOf(time::zoneOrFallback(u"No/Such_Zone")), time::identifierOf(fallback));
        QCOMPARE(time::identifierOf(time::zoneOrFallback(u"Asia/Tokyo")), u"Asia/Tokyo");
    }

    void utcOffsetFollowsDaylightSaving()
    {
        // Offsets are in seconds, positive east of UTC. Kathmandu's 5 h 45 min gives 20700, which
        // whole-hour or half-hour arithmetic would miss.
        QCOMPARE(time::utcOffset(zone("Europe/Zagreb"), utc("2026-01-15T12:00:00Z")), 3600);
        QCOMPARE(time::utcOffset(zone("Europe/Zagreb"), utc("2026-07-15T12:00:00Z")), 7200);
        QCOMPARE(time::utcOffset(zone("Asia/Kathmandu"), utc("2026-07-15T12:00:00Z")), 20700);
        QCOMPARE(time::utcOffset(zone("America/Los_Angeles"), utc("2026-07-15T12:00:00Z")), -25200);
    }

    // Offsets are remembered between transitions; they must agree with the zone at every instant,
    // walking forwards and backwards and on both sides of each transition.
    void utcOffsetAgreesWithTheZoneEverywhere()
    {
        // Unusual cases beside the catalog: Lord Howe shifts by half an hour, St John's lies half
        // an hour off the full hour, and Troll shifts by two hours. The set keeps a zone from
        // being walked twice if the catalog has it too.
        QSet<QString> zones{QStringLiteral("Europe/Kiev"), QStringLiteral("Australia/Lord_Howe"),
                            QStringLiteral("America/St_Johns"), QStringLiteral("Antarctica/Troll")};
        for (const CityChoice& row : cityCatalog())
            zones.insert(row.timeZoneID);
        const QDateTime start = utc("2024-01-01T00:00:00Z");
        const QDateTime end = utc("2028-01-01T00:00:00Z");
        for (const QString& id : zones) {
            const QTimeZone z = *time::zoneFromIdentifier(id);
            // The step of 7 h 13 s does not divide a day, so the samples drift across the clock
            // instead of hitting the same times daily. Qt's own offset is the reference.
            for (QDateTime t = start; t < end; t = t.addSecs(7 * 3600 + 13))
                QCOMPARE(time::utcOffset(z, t), z.offsetFromUtc(t));
            // Walking backwards enters each span between transitions from its later end, so an
            // offset remembered from the later span must be dropped as well.
            for (QDateTime t = end; t > start; t = t.addSecs(-(11 * 3600 + 7)))
                QCOMPARE(time::utcOffset(z, t), z.offsetFromUtc(t));
            for (const QTimeZone::OffsetData& transition : z.transitions(start, end)) {
                // The transition instant itself already has the new offset, and 1 ms earlier still
                // has the old one. The order matters: going from +1 ms to an hour before, then to
                // an hour after, crosses the transition in both directions with an offset already
                // remembered.
                for (const qint64 ms : {-1, 0, 1, -3600000, 3600000}) {
                    const QDateTime t = transition.atUtc.addMSecs(ms);
                    QCOMPARE(time::utcOffset(z, t), z.offsetFromUtc(t));
                }
            }
        }
    }

    void systemZoneIsReadAtEachCall()
    {
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "Asia/Tokyo");
        // Setting the variable alone is not enough: tzset makes the C library read TZ again, so it
        // follows each change.
        tzset();
        const QDateTime summer = utc("2026-07-15T12:00:00Z");
        QCOMPARE(time::identifierOf(time::systemZone()), u"Asia/Tokyo");
        // The same July instant is used for every zone, so a difference in offset can only come
        // from the zone. Denver is on daylight time then, hence -6 hours below and not -7.
        QCOMPARE(time::utcOffset(time::systemZone(), summer), 9 * 3600);
        qputenv("TZ", "America/Denver");
        tzset();
        QCOMPARE(time::identifierOf(time::systemZone()), u"America/Denver");
        // The offset remembered for the previous system zone must not leak into the new one.
        QCOMPARE(time::utcOffset(time::systemZone(), summer), -6 * 3600);
        // The C library also takes the path of a zoneinfo file.
        qputenv("TZ", ":/usr/share/zoneinfo/Asia/Kolkata");
        tzset();
        // The folder part of the path must be gone: what comes back is the identifier, with the
        // offset of 5 h 30 min (19800 s) to match.
        QCOMPARE(time::identifierOf(time::systemZone()), u"Asia/Kolkata");
        QCOMPARE(time::utcOffset(time::systemZone(), summer), 19800);
        // The colon form with a bare zone name; the colon must not end up in the identifier.
        qputenv("TZ", ":Europe/Zagreb");
        tzset();
        QCOMPARE(time::identifierOf(time::systemZone()), u"Europe/Zagreb");
        qputenv("TZ", saved);
        tzset();
    }

    void addMonths_data()
    {
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<QString>("start"); // local wall time
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("expected");
        // The day is kept if the target month has it, otherwise the month's last day is taken.
        QTest::addRow("31 Jan + 1 clamps to 28 Feb") << "Europe/Zagreb"
                                                     << "2026-01-31T10:00" << 1 << "2026-02-28T10:00";
        QTest::addRow("31 Jan + 1 in a leap year") << "Europe/Zagreb"
                                                   << "2024-01-31T10:00" << 1 << "2024-02-29T10:00";
        QTest::addRow("31 Mar - 1") << "Europe/Zagreb"
                                    << "2026-03-31T10:00" << -1 << "2026-02-28T10:00";
        QTest::addRow("31 Dec + 1 into next year") << "Europe/Zagreb"
                                                   << "2026-12-31T10:00" << 1 << "2027-01-31T10:00";
        // Thirteen months back crosses two year boundaries: twelve lead to January 2025, one more
        // to December 2024.
        QTest::addRow("15 Jan - 13") << "UTC"
                                     << "2026-01-15T00:00" << -13 << "2024-12-15T00:00";
        // On 29 March 2026 Zagreb's clocks jump from 02:00 to 03:00, so 02:30 does not exist. Read
        // with the offset before the jump it is 01:30 UTC, which the clock shows as 03:30.
        QTest::addRow("into a daylight-saving gap moves on")
            << "Europe/Zagreb"
            << "2026-04-29T02:30" << -1 << "2026-03-29T03:30";
    }
    // Wall time becomes an instant, the instant is shifted, and the result is turned back into
    // wall time in the same zone. The output pattern has the shape parseLocalMinute reads, so
    // plain text can be compared.
    void addMonths()
    {
        QFETCH(QString, zoneID);
        QFETCH(QString, start);
        QFETCH(int, months);
        QFETCH(QString, expected);
        const QTimeZone z = *time::zoneFromIdentifier(zoneID);
        const auto t = time::parseLocalMinute(start, z);
        QVERIFY(t);
        const auto shifted = time::addMonths(*t, months, z);
        QVERIFY(shifted);
        QCOMPARE(shifted->toTimeZone(z).toString(QStringLiteral("yyyy-MM-ddTHH:mm")), expected);
    }

    void addDaysKeepsWallClockAcrossDaylightSaving()
    {
        const QTimeZone z = zone("Europe/Zagreb");
        const auto t = time::parseLocalMinute(u"2026-03-28T12:00", z);
        const auto next = time::addDays(*t, 1, z);
        QVERIFY(next);
        // Noon to noon across the spring change: 28 March 12:00 is 11:00 UTC, 29 March 12:00 is
        // 10:00 UTC, so only 23 hours pass. Adding 24 hours would land on 13:00.
        QCOMPARE(t->secsTo(*next), 23 * 3600);
        QCOMPARE(time::addWeeks(*t, 2, z)->toTimeZone(z).date(), QDate(2026, 4, 11));
    }

    void parseLocalMinuteNeedsTheWholeText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        QTest::addRow("exact") << "2024-06-01T05:12" << true;
        QTest::addRow("with seconds") << "2024-06-01T05:12:00" << false;
        QTest::addRow("leading blank") << " 2024-06-01T05:12" << false;
        QTest::addRow("trailing newline") << "2024-06-01T05:12\n" << false;
        QTest::addRow("one-digit month") << "2024-6-01T05:12" << false;
        QTest::addRow("month 13") << "2024-13-01T05:12" << false;
        // Some ISO 8601 readers take 24:00 as midnight of the next day; here it is rejected, as is
        // 30 February below instead of rolling into March.
        QTest::addRow("hour 24") << "2024-06-01T24:00" << false;
        QTest::addRow("30 February") << "2024-02-30T05:12" << false;
        QTest::addRow("space for T") << "2024-06-01 05:12" << false;
        QTest::addRow("empty") << "" << false;
    }
    void parseLocalMinuteNeedsTheWholeText()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        // Lisbon is one hour ahead of UTC in June, so 05:12 there is 04:12 UTC. The expected
        // instant is fixed, so a further row that parses must mean this same minute.
        const auto t = time::parseLocalMinute(text, zone("Europe/Lisbon"));
        QCOMPARE(t.has_value(), parses);
        if (parses)
            QCOMPARE(*t, utc("2024-06-01T04:12:00Z"));
    }

    void parseIsoInstant_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: rejected
        const QDateTime t = utc("2026-05-23T21:41:00Z");
        QTest::addRow("Z") << "2026-05-23T21:41:00Z" << t;
        // The offset is subtracted to reach UTC: 23:41 at +02:00 is 21:41, and 16:41 at -0500 is
        // 21:41 too.
        QTest::addRow("offset with colon") << "2026-05-23T23:41:00+02:00" << t;
        QTest::addRow("offset without colon") << "2026-05-23T16:41:00-0500" << t;
        QTest::addRow("no seconds") << "2026-05-23T21:41Z" << t;
        QTest::addRow("milliseconds") << "2026-05-23T21:41:00.000Z" << t;
        // Without an offset the text names a wall time, not an instant, so it is refused and no
        // zone is assumed.
        QTest::addRow("no offset") << "2026-05-23T21:41:00" << QDateTime();
        QTest::addRow("date only") << "2026-05-23" << QDateTime();
        QTest::addRow("trailing newline") << "2026-05-23T21:41:00Z\n" << QDateTime();
        QTest::addRow("month 13") << "2026-13-23T21:41:00Z" << QDateTime();
        QTest::addRow("words") << "tomorrow" << QDateTime();
    }
    void parseIsoInstant()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto t = time::parseIsoInstant(text);
        // An invalid expected value stands for rejection, so one column carries both the verdict
        // and the instant.
        QCOMPARE(t.has_value(), expected.isValid());
        if (t)
            QCOMPARE(*t, expected);
    }

    // Two conventions meet here: weekdays count from Sunday as 1 to Saturday as 7, while week
    // numbers follow ISO 8601, whose weeks start on Monday. So Sunday 24 May has weekday 1 but
    // still belongs to week 21, and week 22 begins on Monday the 25th.
    void components_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<int>("weekOfYear");
        QTest::addColumn<int>("day");
        QTest::addRow("Saturday is 7") << utc("2026-05-23T21:41:00Z") << "Europe/Zagreb" << 7 << 21 << 23;
        QTest::addRow("Sunday is 1 in Tokyo") << utc("2026-05-23T21:41:00Z") << "Asia/Tokyo" << 1 << 21 << 24;
        QTest::addRow("Monday is 2") << utc("2026-05-25T12:00:00Z") << "UTC" << 2 << 22 << 25;
        // An ISO week belongs to the year that holds its Thursday. This Sunday closes the week of
        // Thursday 31 December 2020, hence 53; the Monday in the next row opens the week of
        // Thursday 1 January 2026, hence 1.
        QTest::addRow("3 Jan 2021 is in ISO week 53") << utc("2021-01-03T12:00:00Z") << "UTC" << 1 << 53 << 3;
        QTest::addRow("29 Dec 2025 is in ISO week 1") << utc("2025-12-29T12:00:00Z") << "UTC" << 2 << 1 << 29;
    }
    void components()
    {
        QFETCH(QDateTime, t);
        QFETCH(QString, zoneID);
        QFETCH(int, weekday);
        QFETCH(int, weekOfYear);
        QFETCH(int, day);
        const time::Components c = time::components(t, *time::zoneFromIdentifier(zoneID));
        QCOMPARE(c.weekday, weekday);
        QCOMPARE(c.weekOfYear, weekOfYear);
        QCOMPARE(c.day, day);
    }

    void daysAndIntervals()
    {
        const QTimeZone z = zone("Europe/Zagreb");
        const QDateTime t = utc("2026-03-29T12:00:00Z"); // the day clocks go forward
        // Midnight came before the clock change, so it has the winter offset of +1: 23:00 UTC the
        // day before. Applying the +2 in force at noon would give 22:00 UTC.
        QCOMPARE(time::startOfDay(t, z), utc("2026-03-28T23:00:00Z"));
        QVERIFY(time::isSameDay(utc("2026-03-28T23:30:00Z"), t, z));
        // 22:30 UTC is 23:30 on the 28th in Zagreb. Each instant needs its own offset: with t's +2
        // it would read 00:30 on the 29th and pass for the same day.
        QVERIFY(!time::isSameDay(utc("2026-03-28T22:30:00Z"), t, z));

        const auto month = time::monthInterval(utc("2024-02-10T12:00:00Z"), z);
        QVERIFY(month);
        QCOMPARE(month->start, utc("2024-01-31T23:00:00Z"));
        // The end is the first instant of the next month, not the last of this one. Being a leap
        // year, February runs to the 29th, and 1 March 00:00 in Zagreb is 23:00 UTC on that day.
        QCOMPARE(month->end, utc("2024-02-29T23:00:00Z"));

        // Sunday is the last day of an ISO week, so the interval reaches back to Monday the 18th;
        // a week starting on Sunday would begin on the 24th.
        const auto week = time::isoWeekInterval(utc("2026-05-24T12:00:00Z"), zone("UTC")); // a Sunday
        QVERIFY(week);
        QCOMPARE(week->start, utc("2026-05-18T00:00:00Z"));
        QCOMPARE(week->end, utc("2026-05-25T00:00:00Z"));

        QCOMPARE(*time::midnight(2024, 6, 1, z), utc("2024-05-31T22:00:00Z"));
        // A date that does not exist gives no value instead of moving on to 1 March.
        QVERIFY(!time::midnight(2024, 2, 30, z));
    }
};

// Supplies a main function with a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTimeServices)
#include "test_time_services.moc"
