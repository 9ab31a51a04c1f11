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
#include "WorkingByDatabase.h"
#include "WorkingHours.h"

#include <QLocale>
#include <QTest>

using namespace hourglide;

using hourglide::test::dayOffByDatabase;
using hourglide::test::HoursByDatabase;
using hourglide::test::utc;
using hourglide::test::workingByDatabase;

namespace {

// The day of a clock change planned from a day well away from it, so nothing is today.
const QDateTime farFromIt = utc("2026-06-10T10:00:00Z");

// What the database says clocks in zone show at t, without the code under test.
QString clockText(const QDateTime& t, const QTimeZone& zone, const char* pattern)
{
    return QLocale::c().toString(t.toTimeZone(zone), QString::fromLatin1(pattern));
}

// Hours of their own for two of the default cities, given through the model, with what the
// database check takes for each: Bangalore Sunday to Thursday, 10:00 to 19:00; New York a weekend
// night shift, 20:00 to 04:00 from Saturday and Sunday evenings, across its clock change.
QHash<QUuid, HoursByDatabase> giveOwnHours(ClockState& state)
{
    QHash<QUuid, HoursByDatabase> given;
    for (const City& city : state.cities()) {
        WorkingHours hours;
        HoursByDatabase expected;
        if (city.name == u"Bangalore") {
            hours = {10 * 60, 19 * 60, WorkDays::sundayToThursday()};
            expected = {10 * 60, 19 * 60, {Qt::Sunday, Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday}};
        } else if (city.name == u"New York") {
            hours = {20 * 60, 4 * 60, WorkDays::range(7, 1)}; // Saturday and Sunday
            expected = {20 * 60, 4 * 60, {Qt::Saturday, Qt::Sunday}};
        } else {
            continue;
        }
        if (!state.setWorkingHours(city.id, hours))
            return {};
        given.insert(city.id, expected);
    }
    return given;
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
        QTest::addColumn<bool>("ownHours"); // two cities with hours of their own (giveOwnHours)
        QTest::addRow("2026-03-29, Europe springs forward") << QDate(2026, 3, 29) << false;
        QTest::addRow("2026-10-25, Europe falls back") << QDate(2026, 10, 25) << false;
        QTest::addRow("2026-11-01, America falls back") << QDate(2026, 11, 1) << false;
        QTest::addRow("2027-03-22, between America's and Europe's spring") << QDate(2027, 3, 22) << false;
        // Sundays: Bangalore works, New York's night shift runs through its clock change.
        QTest::addRow("2026-03-29, own hours") << QDate(2026, 3, 29) << true;
        QTest::addRow("2026-11-01, own hours") << QDate(2026, 11, 1) << true;
        QTest::addRow("2026-11-02, own hours, a night shift's morning") << QDate(2026, 11, 2) << true;
    }

    void everyHalfHourOfTheDaysClocksChange()
    {
        QFETCH(QDate, day);
        QFETCH(bool, ownHours);
        ManualClock clock(farFromIt);
        ClockState state(clock);
        const QHash<QUuid, HoursByDatabase> own =
            ownHours ? giveOwnHours(state) : QHash<QUuid, HoursByDatabase>();
        QCOMPARE(own.size(), ownHours ? 2 : 0);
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
                QCOMPARE(row->dot == StatusDot::Working,
                         workingByDatabase(meeting, city.timeZone, own.value(city.id)));
                QCOMPARE(row->dot == StatusDot::Weekend,
                         dayOffByDatabase(meeting, city.timeZone, own.value(city.id)));
            }
            // "Copy times for my cities", which describes the invitation too, marks each city's own
            // days off.
            const QStringList mine = meetingCopyText(state.cities(), meeting).split(u'\n');
            for (const City& city : state.cities()) {
                const QString expected = clockText(meeting, city.timeZone, "ddd MMM d  HH:mm");
                const auto line = std::find_if(mine.begin(), mine.end(), [&](const QString& l) {
                    return l.contains(city.name) && l.contains(expected);
                });
                QVERIFY2(line != mine.end(), qPrintable(city.name + u' ' + expected));
                QCOMPARE(line->endsWith(u"  (weekend)"),
                         dayOffByDatabase(meeting, city.timeZone, own.value(city.id)));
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
                expected += workingByDatabase(slot, city.timeZone, own.value(city.id)) ? 1 : 0;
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
