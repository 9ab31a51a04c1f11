// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListRows.h"
#include "ClockState.h"
#include "MeetingCopyText.h"
#include "MeetingTexts.h"
#include "OverlapCounts.h"
#include "Preferences.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QLocale>
#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// The day of a clock change planned from a day well away from it, so nothing is today.
const QDateTime farFromIt = utc("2026-06-10T10:00:00Z");

// What the database says clocks in zone show at t, without the code under test.
QString clockText(const QDateTime& t, const QTimeZone& zone, const char* pattern)
{
    return QLocale::c().toString(t.toTimeZone(zone), QString::fromLatin1(pattern));
}

bool workingByDatabase(const QDateTime& t, const QTimeZone& zone)
{
    const QDateTime local = t.toTimeZone(zone);
    const int minute = local.time().hour() * 60 + local.time().minute();
    return local.date().dayOfWeek() <= 5 && minute >= 9 * 60 && minute + 30 <= 17 * 60;
}

} // namespace

// Runs in Europe/Zagreb and in America/New_York.
class TestPlannedDay final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { prefs::open()->remove(prefs::savedCitiesKey); }

    void everyHalfHourOfTheDaysClocksChange_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addRow("2026-03-29, Europe springs forward") << QDate(2026, 3, 29);
        QTest::addRow("2026-10-25, Europe falls back") << QDate(2026, 10, 25);
        QTest::addRow("2026-11-01, America falls back") << QDate(2026, 11, 1);
        QTest::addRow("2027-03-22, between America's and Europe's spring") << QDate(2027, 3, 22);
    }

    void everyHalfHourOfTheDaysClocksChange()
    {
        QFETCH(QDate, day);
        ManualClock clock(farFromIt);
        ClockState state(clock);
        const QTimeZone system = time::systemZone();
        const QDateTime dayStart = day.startOfDay(system);
        state.planDay(day);
        QCOMPARE(state.planningDayStart(), dayStart);
        for (int step = 0; step <= 48; ++step) {
            state.setSliderHour(step / 2.0);
            const QDateTime meeting = dayStart.addSecs(qint64(step) * 1800);
            QCOMPARE(state.meetingDate(), meeting);
            // Every saved city at the real time of that instant.
            const QList<CityRowValues> rows = cityListRows(state);
            QCOMPARE(rows.size(), state.cities().size());
            for (const City& city : state.cities()) {
                const auto row = std::find_if(rows.begin(), rows.end(),
                                              [&city](const CityRowValues& r) { return r.id == city.id; });
                QVERIFY(row != rows.end());
                QCOMPARE(row->time24, clockText(meeting, city.timeZone, "HH:mm"));
                QCOMPARE(row->time12, clockText(meeting, city.timeZone, "h:mm AP"));
                // Not "Today": the city's own date on the planned day.
                QCOMPARE(row->dayText, clockText(meeting, city.timeZone, "ddd MMM d"));
                QCOMPARE(row->dot == StatusDot::Working, workingByDatabase(meeting, city.timeZone));
            }
            // The planner's title reads the system zone's clocks, and names the day.
            QCOMPARE(plannerTitleTime(state), clockText(meeting, system, "HH:mm"));
            QCOMPARE(plannerPromptText(state), QStringLiteral("Plan 30-min meeting on %1 at:")
                                                   .arg(QLocale::c().toString(day, u"ddd MMM d")));
            // The copied text lists the same instant.
            const QStringList lines = meetingCopyText(state.meetingDate()).split(u'\n');
            for (const City& city : copyCities()) {
                const QString expected = clockText(meeting, city.timeZone, "ddd MMM d  HH:mm");
                QVERIFY2(std::any_of(lines.begin(), lines.end(),
                                     [&](const QString& line) {
                                         return line.contains(city.name) && line.contains(expected);
                                     }),
                         qPrintable(city.name + u' ' + expected));
            }
        }
        // The overlap bar counts that day's 24 hours, an hour apart from its start.
        const HourCounts counts = overlapCounts(state.cities(), state.planningDayStart());
        for (int hour = 0; hour < 24; ++hour) {
            const QDateTime slot = dayStart.addSecs(qint64(hour) * 3600);
            int expected = 0;
            for (const City& city : state.cities())
                expected += workingByDatabase(slot, city.timeZone) ? 1 : 0;
            QCOMPARE(counts[hour], expected);
        }
    }

    void todaysPlannerIsUnchanged()
    {
        ManualClock clock(farFromIt);
        ClockState state(clock);
        QCOMPARE(plannerPromptText(state), QStringLiteral("Plan 30-min meeting at:"));
        QVERIFY(plannedDayText(state).isEmpty());
        state.setSliderHour(13.5);
        QCOMPARE(plannerTitleTime(state), QStringLiteral("13:30"));
        QCOMPARE(plannerPromptText(state), QStringLiteral("Plan 30-min meeting at:"));
        // Tomorrow becomes today at midnight; the planner then reads as today's.
        const QDate tomorrow = time::startOfDay(farFromIt, time::systemZone()).date().addDays(1);
        state.planDay(tomorrow);
        QVERIFY(!plannedDayText(state).isEmpty());
        clock.setNow(tomorrow.startOfDay(time::systemZone()).addSecs(60));
        state.tick();
        QCOMPARE(plannerPromptText(state), QStringLiteral("Plan 30-min meeting at:"));
        QCOMPARE(state.meetingDate(), tomorrow.startOfDay(time::systemZone()).addSecs(13 * 3600 + 1800));
    }
};

QTEST_GUILESS_MAIN(TestPlannedDay)
#include "test_planned_day.moc"
