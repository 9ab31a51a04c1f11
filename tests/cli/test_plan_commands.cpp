// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `convert`, `changes`, `meeting --ics` and the errors of the planning options, as the program
// runs them; every time is checked against the time-zone database.
#include "PlanCommands.h"

#include <libical/ical.h>

using namespace plan;

// Runs in Europe/Zagreb with the default cities.
class TestPlanCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs the planning commands as child processes and checks what they print against times
    // worked out here from the time-zone database, or against another command's output for the
    // same instant. Most runs pass --at, which fixes "now" and so makes the results repeatable.
    // Dropping the saved cities before each test and data row brings back the fourteen defaults,
    // which the counts rely on and which givePriyaHerHours() changes.
    void init() { hourglide::prefs::open()->remove(hourglide::prefs::savedCitiesKey); }

    // Each row is a usage error: the message must match to the letter, with exit code 2 and
    // nothing on standard output.
    void badDaysAndMissingTimes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::addRow("cities without a time")
            << QStringList{"cities", "--on", "2026-03-29"}
            << "hourglide: cities: --on needs a meeting time (--planning HH:MM)\n";
        QTest::addRow("meeting without a time") << QStringList{"meeting", "--on", "2026-03-29"}
                                                << "hourglide: meeting: --on needs a meeting time (HH:MM)\n";
        // 2027 is not a leap year, so this day has the right shape and lies within the range but
        // does not exist.
        QTest::addRow("no such day")
            << QStringList{"meeting", "10:00", "--on", "2027-02-29"}
            << "hourglide: meeting: invalid day '2027-02-29' for --on (expected YYYY-MM-DD "
               "from 1900 to 2200)\n";
        // The first day past the accepted range, which ends with the year 2200.
        QTest::addRow("out of range")
            << QStringList{"overlap", "--on", "2201-01-01"}
            << "hourglide: overlap: invalid day '2201-01-01' for --on (expected YYYY-MM-DD "
               "from 1900 to 2200)\n";
        QTest::addRow("another shape")
            << QStringList{"cities", "--planning", "10:00", "--on", "29.3.2026"}
            << "hourglide: cities: invalid day '29.3.2026' for --on (expected YYYY-MM-DD "
               "from 1900 to 2200)\n";
        // 367 here and 0 in the next row lie just outside the two ends of the range 1 to 366.
        QTest::addRow("days out of range")
            << QStringList{"changes", "--days", "367"}
            << "hourglide: changes: invalid number of days '367' for --days (expected 1 "
               "to 366)\n";
        QTest::addRow("no days")
            << QStringList{"changes", "--days", "0"}
            << "hourglide: changes: invalid number of days '0' for --days (expected 1 to 366)\n";
        QTest::addRow("an unknown place") << QStringList{"convert", "3pm Qwertyville"}
                                          << "hourglide: convert: unknown place “Qwertyville”\n";
        // A place alone gets a different hint from the empty phrase below, which has neither a
        // place nor a time.
        QTest::addRow("no time") << QStringList{"convert", "Tokyo"}
                                 << "hourglide: convert: add a time, such as 15:00 or 3pm\n";
        QTest::addRow("an empty phrase")
            << QStringList{"convert", ""} << "hourglide: convert: type a time, such as 3pm\n";
    }

    void badDaysAndMissingTimes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Result r = runHourglide(arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.err, error);
        QVERIFY(r.out.isEmpty());
    }

    void convertPrintsTheCitiesAsCitiesAtWould()
    {
        // Thursday 26 March 2026, 19:00 in Tokyo: tomorrow there is Friday.
        const Result converted = runHourglide({QStringLiteral("convert"), QStringLiteral("9 tomorrow Tokyo"),
                                               QStringLiteral("--at=2026-03-26T10:00:00Z")});
        QCOMPARE(converted.exitCode, 0);
        // Nine o'clock in Tokyo, at UTC+9, is 2026-03-27T00:00:00Z. Passing that instant to
        // `cities --at` must give the same text as the phrase did.
        const QDateTime tokyo(QDate(2026, 3, 27), QTime(9, 0), QTimeZone("Asia/Tokyo"));
        const Result cities = runHourglide(
            {QStringLiteral("cities"), QStringLiteral("--at"), tokyo.toUTC().toString(Qt::ISODate)});
        QCOMPARE(converted.out, cities.out);
        // One line for each default city; this also keeps two empty outputs from passing as equal.
        QCOMPARE(lines(converted.out).size(), 14);
        // IST is India's, as the place table's most populous user of it says.
        const Result india = runHourglide({QStringLiteral("convert"), QStringLiteral("noon IST"),
                                           QStringLiteral("--at=2026-03-26T10:00:00Z")});
        // At the given --at it is already 15:30 in India, yet noon still means the same day: 12:00
        // at UTC+5:30 is 06:30Z on the 26th.
        const QDateTime noon(QDate(2026, 3, 26), QTime(12, 0), QTimeZone("Asia/Kolkata"));
        QCOMPARE(india.out, runHourglide({QStringLiteral("cities"), QStringLiteral("--at"),
                                          noon.toUTC().toString(Qt::ISODate)})
                                .out);
    }

    void changesListTheFirstChangeOfEachCity_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("days");
        // Fourteen days from 20 October reach past both 25 October, when Europe changes, and 1
        // November, when America does.
        QTest::addRow("before Europe's autumn change") << "2026-10-20T12:00:00Z" << 14;
        // Europe's change is a day old at this instant, so it must not be listed.
        QTest::addRow("before America's autumn change") << "2026-10-26T12:00:00Z" << 14;
        // A year holds two changes for a city with summer time; just the earlier one may appear.
        QTest::addRow("a year, each city once") << "2026-05-01T00:00:00Z" << 366;
        QTest::addRow("none in summer") << "2026-06-10T10:00:00Z" << 14;
    }

    // Builds the expected lines from the database and compares them whole. The `cities` output
    // supplies the list of cities, their order and their names; the changes themselves are found
    // by scanned().
    void changesListTheFirstChangeOfEachCity()
    {
        QFETCH(QString, at);
        QFETCH(int, days);
        const QDateTime from = QDateTime::fromString(at, Qt::ISODate);
        const Result listed = runHourglide({QStringLiteral("cities"), QStringLiteral("--at"), at});
        const Result r = runHourglide({QStringLiteral("changes"), QStringLiteral("--at"), at,
                                       QStringLiteral("--days"), QString::number(days)});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.err.isEmpty());

        // What the database says, for the cities in their order west to east at the instant.
        struct Expected {
            QDateTime at;
            QString line;
        };
        QList<Expected> expected;
        for (const QString& line : lines(listed.out)) {
            const QStringList f = line.split(u'\t');
            // Field 7 of a `cities` line is the zone's identifier; fields 2 and 3, used further
            // down, are the flag and the name.
            const QTimeZone zone(f[7].toLatin1());
            const auto change = scanned(zone, from, days);
            // A city whose clocks stay put during the period gets no line at all.
            if (!change)
                continue;
            // The offsets are in seconds. From 3600 to 0 the amount is -3600, 60 minutes, written
            // "-1h"; a change of 1800 would be written "+0:30h", as the minutes appear when they
            // are not zero.
            const int amount = change->after - change->before;
            const int minutes = std::abs(amount) / 60;
            const QString delta =
                QString(amount > 0 ? u'+' : u'-') + QString::number(minutes / 60) +
                (minutes % 60 ? QStringLiteral(":%1").arg(minutes % 60, 2, 10, QChar(u'0')) : QString()) +
                u'h';
            // The sign is taken off before dividing, so hours and minutes come out right west of
            // Greenwich too: -9000 seconds is 150 minutes, written "UTC-2:30". A zero offset stays
            // plain "UTC".
            const int offsetMinutes = std::abs(change->after) / 60;
            QString offset = QStringLiteral("UTC");
            if (offsetMinutes)
                offset +=
                    QString(change->after > 0 ? u'+' : u'-') + QString::number(offsetMinutes / 60) +
                    (offsetMinutes % 60 ? QStringLiteral(":%1").arg(offsetMinutes % 60, 2, 10, QChar(u'0'))
                                        : QString());
            // The local time is the one the old offset gives, that is, what the clock shows as it
            // is about to change. London's change at 01:00Z with the old UTC+1 reads 02:00. The C
            // locale keeps the day and month names English.
            const QString local =
                QLocale::c().toString(change->at.toOffsetFromUtc(change->before), u"ddd MMM d HH:mm");
            expected.append({change->at, QStringList{f[2], f[3], local, delta, offset}.join(u'\t')});
        }
        // Cities that change at the same instant, such as London and Zagreb, must keep their
        // west-to-east order, so the sort has to be stable.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const Expected& a, const Expected& b) { return a.at < b.at; });
        QStringList want;
        for (const Expected& e : expected)
            want.append(e.line);
        QCOMPARE(lines(r.out), want);
    }

    // Fixed lines written out by hand, so a mistake shared by the program and the calculation
    // above would still show.
    void changesReadAsTheIssueWritesThem()
    {
        const Result r =
            runHourglide({QStringLiteral("changes"), QStringLiteral("--at=2026-10-20T12:00:00Z")});
        QVERIFY(lines(r.out).contains(QStringLiteral("🇬🇧\tLondon\tSun Oct 25 02:00\t-1h\tUTC")));
        // The same instant as London's change, 01:00Z, reads 03:00 here because Zagreb's old
        // offset is UTC+2.
        QVERIFY(lines(r.out).contains(QStringLiteral("🇭🇷\tZagreb\tSun Oct 25 03:00\t-1h\tUTC+1")));
    }

    void meetingIcsIsTheInvitation()
    {
        const Result r = runHourglide({QStringLiteral("meeting"), QStringLiteral("16:00"),
                                       QStringLiteral("--on"), QStringLiteral("2027-03-30"),
                                       QStringLiteral("--ics"), QStringLiteral("--at=2026-12-18T21:00:00Z")});
        QCOMPARE(r.exitCode, 0);
        // The raw bytes are checked, because iCalendar lines end in CRLF and a text conversion
        // could hide a wrong ending.
        QVERIFY(r.raw.startsWith("BEGIN:VCALENDAR\r\n"));
        QVERIFY(r.raw.endsWith("END:VCALENDAR\r\n"));
        // The parsed calendar belongs to the test and is freed at the end; the event found in it
        // is part of it and must not be freed on its own.
        icalcomponent* calendar = icalparser_parse_string(r.raw.constData());
        QVERIFY(calendar);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        QVERIFY(event);
        // Summer time began two days earlier, so this is 14:00Z. The day itself has no change, so
        // sixteen hours after its start is also 16:00 on the clock.
        const QDateTime start(QDate(2027, 3, 30), QTime(16, 0), QTimeZone("Europe/Zagreb"));
        // icaltime_as_timet() reads the fields without converting zones, so the comparison holds
        // when the event's times are written in UTC.
        QCOMPARE(qint64(icaltime_as_timet(icalcomponent_get_dtstart(event))), start.toSecsSinceEpoch());
        // The meeting lasts half an hour, 1800 seconds.
        QCOMPARE(qint64(icaltime_as_timet(icalcomponent_get_dtend(event))), start.toSecsSinceEpoch() + 1800);
        // The stamp is the "now" given by --at, not the real time of the run.
        QCOMPARE(
            qint64(icaltime_as_timet(icalcomponent_get_dtstamp(event))),
            QDateTime::fromString(QStringLiteral("2026-12-18T21:00:00Z"), Qt::ISODate).toSecsSinceEpoch());
        // Described by "Copy times for my cities": the user's fourteen, not the fixed seven.
        const QString description = QString::fromUtf8(icalcomponent_get_description(event));
        // The command's output ends with a newline that the description lacks, so the last
        // character is cut off before comparing.
        QCOMPARE(description,
                 runHourglide({QStringLiteral("meeting"), QStringLiteral("16:00"), QStringLiteral("--on"),
                               QStringLiteral("2027-03-30"), QStringLiteral("--mine"),
                               QStringLiteral("--at=2026-12-18T21:00:00Z")})
                     .out.chopped(1));
        icalcomponent_free(calendar);
    }

    // The invitation's description is "Copy times for my cities": Priya's line has her name and
    // says "(weekend)" on her own days off only. Sunday 28 March 2027, when Europe's clocks go
    // forward, is one of her work days.
    void invitationFollowsACitysOwnWeek()
    {
        const QString day = QStringLiteral("2027-03-28");
        // Has to come before the program is run, which reads the saved cities; init() takes the
        // change away again for the next test.
        QVERIFY(givePriyaHerHours());
        const Result r =
            runHourglide({QStringLiteral("meeting"), QStringLiteral("16:00"), QStringLiteral("--on"), day,
                          QStringLiteral("--ics"), QStringLiteral("--at=2026-12-18T21:00:00Z")});
        QCOMPARE(r.exitCode, 0);
        icalcomponent* calendar = icalparser_parse_string(r.raw.constData());
        QVERIFY(calendar);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        QVERIFY(event);
        // The text is copied into strings here, before the calendar that owns it is freed on the
        // next line.
        const QStringList description = lines(QString::fromUtf8(icalcomponent_get_description(event)));
        icalcomponent_free(calendar);

        // 16:00 on the slider: sixteen hours after the day's start, 17:00 on Zagreb's clocks that day.
        const QDateTime meeting =
            QDate::fromString(day, Qt::ISODate).startOfDay(QTimeZone("Europe/Zagreb")).addSecs(16 * 3600);
        // The meeting is at 15:00Z, which is 20:30 on the same Sunday in India.
        const QTimeZone kolkata("Asia/Kolkata");
        const QStringList priya = description.filter(QStringLiteral("Priya"));
        QCOMPARE(priya.size(), 1);
        // Priya takes the place of Bangalore in the list and is not added beside it.
        QVERIFY(description.filter(QStringLiteral("Bangalore")).isEmpty());
        QVERIFY2(priya.first().contains(clockText(meeting, kolkata, "ddd MMM d  HH:mm")),
                 qPrintable(priya.first()));
        // Confirms first that the day really is a work day by her hours, so the missing
        // "(weekend)" below has a cause and not just a wrong choice of date.
        QVERIFY(!dayOffByDatabase(meeting, kolkata, priyasHours()));
        QVERIFY2(!priya.first().endsWith(QStringLiteral("(weekend)")), qPrintable(priya.first()));
        // A city in the standard week, for contrast.
        const QTimeZone zagreb("Europe/Zagreb");
        // Without hours of its own the city follows the standard week, where this Sunday is a day
        // off; the same instant must therefore be marked on its line.
        QVERIFY(dayOffByDatabase(meeting, zagreb));
        const QStringList home = description.filter(QStringLiteral("Zagreb"));
        QCOMPARE(home.size(), 1);
        QVERIFY2(home.first().endsWith(QStringLiteral("(weekend)")), qPrintable(home.first()));
    }
};

// A main without a GUI application: the windows and displays of the desktop play no part in these
// tests.
QTEST_GUILESS_MAIN(TestPlanCommands)
#include "test_plan_commands.moc"
