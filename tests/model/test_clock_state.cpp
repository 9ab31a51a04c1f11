// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "DefaultCities.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "TestInstants.h"
#include "TickPhase.h"
#include "TimeServices.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// Reads the saved bytes through newly opened settings, past any ClockState, so tests check what
// was stored and not what the model remembers. Without the key the result is an empty array.
QByteArray storedDocument()
{
    return prefs::open()->value(prefs::savedCitiesKey).toByteArray();
}

// Gives the first city with that name as a reference to a list element, so copy what you need
// before changing the list. A missing name ends the whole run in qFatal, which does not return;
// that is why nothing follows the loop.
const City& cityNamed(const ClockState& state, const QString& name)
{
    for (const City& c : state.cities()) {
        if (c.name == name)
            return c;
    }
    qFatal("no such city");
}

} // namespace

// Runs in Europe/Zagreb.
class TestClockState final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings go to a test folder even when the program is run by hand, never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Qt Test calls this before each test function and again before each data row. With the
    // settings empty, a ClockState made in the test starts from the default cities, and tests that
    // look for the saved key know that only their own calls can have written it.
    void init()
    {
        const auto settings = prefs::open();
        settings->clear();
        settings->sync();
    }

    void freshInstanceFollowsNow()
    {
        ManualClock clock(utc("2026-05-23T21:41:00Z"));
        ClockState state(clock);
        QCOMPARE(state.now(), clock.now());
        QCOMPARE(state.displayedMonth(), clock.now());
        // A negative slider value stands for following the current time, which is why the meeting
        // date below equals now.
        QCOMPARE(state.sliderHour(), -1.0);
        QVERIFY(state.anchorCityID().isNull());
        QCOMPARE(state.meetingDate(), state.now());
        // With no anchor the offset is that of the system's zone. In May Zagreb is two hours ahead
        // of UTC, which is 7200 seconds.
        QCOMPARE(state.anchorOffset(state.now()), 7200);
        QCOMPARE(state.cities().size(), defaultCities().size());
    }

    void meetingDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<double>("sliderHour");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime now = utc("2026-05-23T21:41:00Z"); // 23:41 in Zagreb
        // Any negative value has to follow the current time, not just the -1 that a new state
        // starts with.
        QTest::addRow("negative follows now") << now << -0.5 << now;
        // Today is the day in the local zone. At 23:41 on 23 May in Zagreb it began at 22:00 UTC
        // on 22 May.
        QTest::addRow("0 is the start of today") << now << 0.0 << utc("2026-05-22T22:00:00Z");
        QTest::addRow("24 is the start of tomorrow") << now << 24.0 << utc("2026-05-23T22:00:00Z");
        // Counted from the local midnight at 22:00 UTC, thirteen and a half hours lead to 11:30
        // UTC, which is 13:30 in Zagreb.
        QTest::addRow("13.5 is 13 h 30 min in") << now << 13.5 << utc("2026-05-23T11:30:00Z");
        // Elapsed time: 10 h after midnight is 11:00 on the day clocks go forward.
        QTest::addRow("elapsed hours on the spring-forward day")
            << utc("2026-03-29T10:00:00Z") << 10.0 << utc("2026-03-29T09:00:00Z"); // 10:00 UTC = 12:00 CEST
    }
    void meetingDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(double, sliderHour);
        QFETCH(QDateTime, expected);
        ManualClock clock(now);
        ClockState state(clock);
        state.setSliderHour(sliderHour);
        QCOMPARE(state.meetingDate(), expected);
    }

    void anchorOffset()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        const City& manila = cityNamed(state, QStringLiteral("Manila"));
        // The id is copied, because the city above is a reference to a list element and removeCity
        // changes the list before the id is used again.
        const QUuid manilaID = manila.id;
        // No anchor yet, so this is Zagreb's winter offset of one hour.
        QCOMPARE(state.anchorOffset(clock.now()), 3600);
        state.toggleAnchor(manilaID);
        QCOMPARE(state.anchorOffset(clock.now()), 8 * 3600);
        state.removeCity(manilaID);
        QCOMPARE(state.anchorCityID(), manilaID); // kept, but stale
        // An anchor id without a city in the list falls back to the system's zone instead of
        // failing.
        QCOMPARE(state.anchorOffset(clock.now()), 3600);
        // The same fallback has to hold for an id that was never in the list.
        state.toggleAnchor(QUuid::createUuid());
        QCOMPARE(state.anchorOffset(clock.now()), 3600);
    }

    void toggleAnchor()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        const QUuid a = state.cities().at(0).id;
        const QUuid b = state.cities().at(1).id;
        QSignalSpy spy(&state, &ClockState::anchorCityIDChanged);
        state.toggleAnchor(a);
        QCOMPARE(state.anchorCityID(), a);
        // Choosing another city moves the anchor directly, with one signal and no cleared state in
        // between. Only a second call with the same id clears it, so the three calls give three
        // signals.
        state.toggleAnchor(b);
        QCOMPARE(state.anchorCityID(), b);
        state.toggleAnchor(b);
        QVERIFY(state.anchorCityID().isNull());
        QCOMPARE(spy.count(), 3);
    }

    void shiftMonth_data()
    {
        QTest::addColumn<QString>("start"); // Zagreb wall time
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("expected");
        // February has no 31st, so the day drops to the last one the month has, while the time of
        // day stays.
        QTest::addRow("31 Mar - 1 gives 28 Feb") << "2026-03-31T10:00" << -1 << "2026-02-28T10:00";
        QTest::addRow("31 Dec + 1 gives 31 Jan") << "2026-12-31T10:00" << 1 << "2027-01-31T10:00";
        QTest::addRow("31 Jan + 1 in a leap year") << "2028-01-31T10:00" << 1 << "2028-02-29T10:00";
        // On 29 March 2026 Zagreb's clocks jump from 02:00 to 03:00, so 02:30 does not exist there
        // and the result lands an hour later, at 03:30.
        QTest::addRow("into the spring-forward gap") << "2026-04-29T02:30" << -1 << "2026-03-29T03:30";
    }
    void shiftMonth()
    {
        QFETCH(QString, start);
        QFETCH(int, months);
        QFETCH(QString, expected);
        const QTimeZone zagreb("Europe/Zagreb");
        // The displayed month of a new state is the clock's time, so setting the clock to the
        // row's start is enough to shift from there. The rows hold valid times, which is why the
        // parsed value is used directly.
        ManualClock clock(*time::parseLocalMinute(start, zagreb));
        ClockState state(clock);
        QSignalSpy spy(&state, &ClockState::displayedMonthChanged);
        state.shiftMonth(months);
        QCOMPARE(spy.count(), 1);
        // Compared as wall time in Zagreb, since the offset from UTC can differ between the start
        // and the result.
        QCOMPARE(state.displayedMonth().toTimeZone(zagreb).toString(QStringLiteral("yyyy-MM-ddTHH:mm")),
                 expected);
    }

    void addCity_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("storedFlag");
        QTest::addRow("empty flag becomes the globe") << "Tokyo"
                                                      << "Asia/Tokyo"
                                                      << "" << true << "🌐";
        QTest::addRow("flag kept") << "Tokyo"
                                   << "Asia/Tokyo"
                                   << "🇯🇵" << true << "🇯🇵";
        // The zone id has to stay as it was given, both in the model and in storage, and not be
        // replaced by Europe/Kyiv.
        QTest::addRow("older zone name kept") << "Kyiv"
                                              << "Europe/Kiev"
                                              << "🇺🇦" << true << "🇺🇦";
        QTest::addRow("empty name") << ""
                                    << "Asia/Tokyo"
                                    << "🇯🇵" << false << "";
        QTest::addRow("unknown zone") << "Atlantis"
                                      << "Atlantic/Atlantis"
                                      << "" << false << "";
    }
    void addCity()
    {
        QFETCH(QString, name);
        QFETCH(QString, zoneID);
        QFETCH(QString, flag);
        QFETCH(bool, added);
        QFETCH(QString, storedFlag);
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        // A copy of the list, so that it still shows the old cities after the call.
        const QList<City> before = state.cities();
        QSignalSpy spy(&state, &ClockState::citiesChanged);
        state.addCity(name, zoneID, flag);
        if (!added) {
            QCOMPARE(state.cities(), before);
            QCOMPARE(spy.count(), 0);
            // A refused city must not cause a save either. The key was removed before this row, so
            // finding it would mean that making the state or the refused call had written it.
            QVERIFY(!prefs::open()->contains(prefs::savedCitiesKey));
            return;
        }
        QCOMPARE(spy.count(), 1);
        QCOMPARE(state.cities().size(), before.size() + 1);
        // The old cities keep their places and the new one follows them, which is what lets the
        // last element be taken as the added city.
        QCOMPARE(state.cities().mid(0, before.size()), before);
        const City& city = state.cities().constLast();
        QCOMPARE(city.name, name);
        QCOMPARE(time::identifierOf(city.timeZone), zoneID);
        QCOMPARE(city.flag, storedFlag);
        const auto stored = SavedCityStore::decode(storedDocument());
        QVERIFY(stored);
        // The whole list is saved, default cities included, and not just the one that was added.
        QCOMPARE(stored->size(), before.size() + 1);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        QCOMPARE(stored->constLast(), (SavedCity{name, zoneID, storedFlag}));
    }

    // The same city may be in the list twice. Its entries differ by id alone, so removal has to go
    // by id and not by name or zone.
    void duplicatesAndRemoval()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        const qsizetype base = state.cities().size();
        const QUuid anchor = state.cities().at(0).id;
        state.toggleAnchor(anchor);
        state.addCity(QStringLiteral("Paris"), QStringLiteral("Europe/Paris"), QStringLiteral("🇫🇷"));
        state.addCity(QStringLiteral("Paris"), QStringLiteral("Europe/Paris"), QStringLiteral("🇫🇷"));
        QCOMPARE(state.cities().size(), base + 2);
        // Both cities are copied, because they are still compared after removeCity has changed the
        // list.
        const City first = state.cities().at(base);
        const City second = state.cities().at(base + 1);
        QVERIFY(first.id != second.id);
        QCOMPARE(state.anchorCityID(), anchor); // adding leaves the anchor alone

        QSignalSpy spy(&state, &ClockState::citiesChanged);
        state.removeCity(first.id);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(state.cities().size(), base + 1);
        // The second Paris has to remain, although its name, zone and flag equal those of the one
        // removed.
        QCOMPARE(state.cities().constLast(), second);
        auto stored = SavedCityStore::decode(storedDocument());
        QCOMPARE(stored->size(), base + 1);

        // Removing an id that is not there still saves (the list as it is). The list was cleared
        // from outside meanwhile, so the list as it is now is the default one.
        prefs::open()->remove(prefs::savedCitiesKey);
        // The count drops from two more than the defaults, less the one removed, back to the
        // defaults. So the call works from the list as it is in storage, and not from the one the
        // state held before.
        state.removeCity(QUuid::createUuid());
        QCOMPARE(state.cities().size(), defaultCities().size());
        QVERIFY(prefs::open()->contains(prefs::savedCitiesKey));
    }

    void resetPlanning()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        state.setSliderHour(10.0);
        state.toggleAnchor(state.cities().at(3).id);
        state.shiftMonth(2);
        // Moves the clock on without a tick. The displayed month can then equal the clock's time
        // only if the reset reads the clock again.
        clock.advanceSeconds(3600);
        // The spies are set up after the changes above, so they count the signals of the reset
        // alone. Each of the three values has to notify exactly once.
        QSignalSpy month(&state, &ClockState::displayedMonthChanged);
        QSignalSpy slider(&state, &ClockState::sliderHourChanged);
        QSignalSpy anchor(&state, &ClockState::anchorCityIDChanged);
        state.resetPlanning();
        QCOMPARE(state.displayedMonth(), clock.now());
        QCOMPARE(state.sliderHour(), -1.0);
        QVERIFY(state.anchorCityID().isNull());
        QCOMPARE(month.count(), 1);
        QCOMPARE(slider.count(), 1);
        QCOMPARE(anchor.count(), 1);
    }

    void planningAnotherDay()
    {
        // Thursday 15 January 2026, 13:20 in Zagreb, following the current instant.
        ManualClock clock(utc("2026-01-15T12:20:00Z"));
        ClockState state(clock);
        // The tests run in Europe/Zagreb, so the wall times below are Zagreb's.
        const QTimeZone zone = time::systemZone();
        QSignalSpy day(&state, &ClockState::plannedDayChanged);
        // From the current time, the day is planned at the same time of day.
        state.planDay(QDate(2026, 3, 30));
        QCOMPARE(state.plannedDay(), QDate(2026, 3, 30));
        QCOMPARE(day.count(), 1);
        QVERIFY(state.isPlanningOtherDay());
        QCOMPARE(state.planningDayStart(), QDate(2026, 3, 30).startOfDay(zone));
        // The time on the clock is kept, not the time in UTC: 13:20 is 12:20 UTC in January but
        // 11:20 UTC on 30 March, after the change to summer time.
        QCOMPARE(state.meetingDate(), QDateTime(QDate(2026, 3, 30), QTime(13, 20), zone));
        // A time already chosen is kept for the next day chosen.
        state.setSliderHour(9.5);
        state.planDay(QDate(2026, 4, 2));
        // The slider's 9.5 reads as 09:30 on the new day, so choosing a day does not put back the
        // time taken over earlier.
        QCOMPARE(state.meetingDate(), QDateTime(QDate(2026, 4, 2), QTime(9, 30), zone));
        // Today's date plans today, which moves on at midnight as the planner always has.
        state.planDay(QDate(2026, 1, 15));
        // Today is held as a null date and not as its own date. A stored 15 January would stop
        // being today at midnight.
        QVERIFY(state.plannedDay().isNull());
        QVERIFY(!state.isPlanningOtherDay());
        QCOMPARE(state.sliderHour(), 9.5);
        // "Now" follows the current instant on today.
        state.planDay(QDate(2026, 4, 2));
        state.setSliderHour(-1);
        // A negative slider value drops the planned day too, because following the current time
        // makes sense only for today.
        QVERIFY(state.plannedDay().isNull());
        QCOMPARE(state.meetingDate(), clock.now());
        // Opening the popover again starts from today.
        state.planDay(QDate(2026, 4, 2));
        state.resetPlanning();
        QVERIFY(state.plannedDay().isNull());
        QCOMPARE(state.sliderHour(), -1.0);
        // A null date while following the current time must not start planning; the slider stays
        // at -1.
        state.planDay(QDate());
        QCOMPARE(state.sliderHour(), -1.0);
    }

    void planningAnInstant_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDate>("day");
        // 20:45 UTC is 21:45 in Zagreb on the same day as the clock's, so the planned day stays
        // null.
        QTest::addRow("later today") << utc("2026-01-15T20:45:00Z") << QDate();
        QTest::addRow("minutes kept on another day") << utc("2026-03-30T14:13:00Z") << QDate(2026, 3, 30);
        // 10:30 on Zagreb's clocks but only nine and a half hours after midnight, because the day
        // skips an hour.
        QTest::addRow("after the change, on the spring-forward day")
            << utc("2026-03-29T08:30:00Z") << QDate(2026, 3, 29);
        // 23:59 in Zagreb on a day of 25 hours that began at 22:00 UTC the evening before. That is
        // 24 hours and 59 minutes after midnight, so a limit of 24 hours would lose this instant.
        QTest::addRow("last minute of the autumn day") << utc("2026-10-25T22:59:00Z") << QDate(2026, 10, 25);
    }

    void planningAnInstant()
    {
        QFETCH(QDateTime, instant);
        QFETCH(QDate, day);
        ManualClock clock(utc("2026-01-15T12:20:00Z"));
        ClockState state(clock);
        state.planInstant(instant);
        QCOMPARE(state.plannedDay(), day);
        // The instant is stored as a day and a slider position and has to come back exactly,
        // without rounding to a coarser step.
        QCOMPARE(state.meetingDate(), instant);
    }

    // Setting a value it already has still sends the signal, and so does a tick while the clock
    // stands still. Code that listens must not take a signal as proof that the value changed.
    void everyAssignmentNotifies()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        ClockState state(clock);
        QSignalSpy slider(&state, &ClockState::sliderHourChanged);
        QSignalSpy now(&state, &ClockState::nowChanged);
        state.setSliderHour(-1);
        state.setSliderHour(-1);
        state.tick();
        state.tick();
        QCOMPARE(slider.count(), 2);
        QCOMPARE(now.count(), 2);
        // Goes by the property's name through Qt's meta-object, and returns true only for a
        // declared property that accepts the value. It has to notify just as the direct setter
        // does.
        QVERIFY(state.setProperty("sliderHour", 4.5));
        QCOMPARE(state.sliderHour(), 4.5);
        QCOMPARE(slider.count(), 3);
    }

    void tickPhase_data()
    {
        QTest::addColumn<qint64>("msSinceEpoch");
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("realign");
        // A whole second, so the number added in the rows below is the count of milliseconds into
        // it.
        const qint64 second = utc("2026-01-15T12:00:00Z").toMSecsSinceEpoch();
        QTest::addRow("on a whole second: the next one") << second << 1000 << false;
        QTest::addRow("just after") << second + 1 << 999 << false;
        // The limit belongs to the on-time side: a lag of 200 ms is accepted and 201 ms asks for
        // realignment.
        QTest::addRow("at the greatest lag still on time") << second + 200 << 800 << false;
        QTest::addRow("just past it") << second + 201 << 799 << true;
        QTest::addRow("mid-second, as after a stall") << second + 537 << 463 << true;
        QTest::addRow("just before the next") << second + 999 << 1 << true;
        // The last whole second before -995 is -1000 and the next is 0, so 995 ms remain. The
        // remainder operator gives a negative result here, so 1000 less that remainder would be
        // 1995.
        QTest::addRow("before 1970, just after a second") << qint64(-1000 + 5) << 995 << false;
        QTest::addRow("before 1970, just before a second") << qint64(-1) << 1 << true;
    }
    void tickPhase()
    {
        QFETCH(qint64, msSinceEpoch);
        QFETCH(int, delay);
        QFETCH(bool, realign);
        // The delay runs from 1 to 1000. On a whole second it is a full second and not 0, which
        // would fire at once.
        QCOMPARE(delayToNextWholeSecond(msSinceEpoch), delay);
        QCOMPARE(tickNeedsRealignment(msSinceEpoch), realign);
    }

    // One run on the real timer: the first tick lands just after the wall clock's next whole second
    // and reads the model's clock; a one-second precise timer then repeats it, and each tick reads the
    // clock again. One of two ticks may be late on a busy machine. A model deleted while its first
    // tick is pending ticks no more (the sanitizer build sees any use after the delete).
    void timerTicksOnWholeSecondsFromTheClock()
    {
        ManualClock clock(utc("2026-01-15T12:00:00Z"));
        delete new ClockState(clock);
        ClockState state(clock);
        QSignalSpy spy(&state, &ClockState::nowChanged);
        // Moved after the state has read the clock but before its first tick, so the new time can
        // show up only through the tick.
        clock.advanceSeconds(61);
        // The first tick is due within a second; the rest of the wait is room for a slow machine.
        QVERIFY(spy.wait(2500));
        // Taken from the real clock right after the wait, since the manual clock says nothing
        // about when the timer fired.
        bool aligned = !tickNeedsRealignment(QDateTime::currentMSecsSinceEpoch());
        QCOMPARE(state.now(), clock.now());

        // Looked up by its object name, so the timer has to stay a child of the state and keep
        // that name.
        auto* const repeat = state.findChild<QTimer*>(QStringLiteral("tickTimer"));
        QVERIFY(repeat);
        QVERIFY(repeat->isActive());
        QVERIFY(!repeat->isSingleShot());
        QCOMPARE(repeat->interval(), 1000);
        QCOMPARE(repeat->timerType(), Qt::PreciseTimer);
        clock.advanceSeconds(1);
        if (aligned) {
            // On time: the repeat's next expiry is delivered now instead of a second later.
            QTimerEvent expiry(repeat->timerId());
            QCoreApplication::sendEvent(repeat, &expiry);
            QVERIFY(spy.wait(2500));
        } else {
            // Late: the real next tick has to be on time.
            QVERIFY(spy.wait(2500));
            // The first tick was late, so this one alone decides whether the test sees a tick on
            // time.
            aligned = !tickNeedsRealignment(QDateTime::currentMSecsSinceEpoch());
        }
        // 61 seconds and then one more after 12:00:00. The manual clock does not move again, so a
        // further tick would give the same time.
        QCOMPARE(state.now(), utc("2026-01-15T12:01:02Z"));
        // Fails only if neither tick came within the accepted lag after a whole second.
        QVERIFY2(aligned, "no tick near a whole second");
    }
};

QTEST_GUILESS_MAIN(TestClockState)
#include "test_clock_state.moc"
