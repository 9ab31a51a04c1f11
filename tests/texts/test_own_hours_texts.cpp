// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// A city with hours of its own, in everything that says whether it is working: the row (dot, day
// off, what a screen reader hears), the overlap counts and "Copy times for my cities", on both
// sides of a week's end and on a day the system zone changes its clocks. Expected values come
// from the time-zone database. Also the words for hours and days, and a city's actions.
#include "CityActionTexts.h"
#include "CityListRows.h"
#include "MeetingCopyText.h"
#include "OverlapCounts.h"
#include "PanelItemTexts.h"
#include "TimeServices.h"
#include "WorkingHoursTexts.h"

#include <QTest>

using namespace hourglide;

// The macro must stand at global scope, hence its place before the unnamed namespace and the full
// names.
Q_DECLARE_METATYPE(hourglide::WorkingHours)
Q_DECLARE_METATYPE(hourglide::StatusDot)

namespace {

// Kolkata is at +5:30 all year. Its distance from Zagreb changes only when Zagreb's clocks do:
// 4:30 until 29 March 2026, then 3:30.
const QTimeZone kolkata("Asia/Kolkata");

// Start and end are minutes since midnight, so 600 is 10:00 and 1140 is 19:00. An end that is not
// later than the start lies on the next day: 1320 to 360 is 22:00 to 06:00.
WorkingHours hours(int start, int end, WorkDays days)
{
    WorkingHours result;
    result.startMinute = start;
    result.endMinute = end;
    result.days = days;
    return result;
}

// Bangalore renamed Priya, working 10:00 to 19:00 from Sunday to Thursday.
City priya()
{
    City city = City::make(QStringLiteral("Priya"), kolkata, QStringLiteral("🇮🇳"));
    // Setting hours is what takes this city off the standard week; one that comes from City::make
    // alone is the baseline in the tests below.
    city.hours = hours(600, 1140, WorkDays::sundayToThursday());
    return city;
}

// Takes the wall clock in Kolkata, so rows can be written in Priya's time while the code tested
// works out the day in Zagreb.
QDateTime inKolkata(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), kolkata);
}

} // namespace

// Runs in Europe/Zagreb.
class TestOwnHoursTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One value has three wordings: spoken in full, shown in short with en dashes, and the command
    // form in plain ASCII. The command form never says "next day"; that follows from an end not
    // later than the start.
    void words_data()
    {
        QTest::addColumn<WorkingHours>("hours");
        QTest::addColumn<QString>("spoken");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("command");
        QTest::addRow("Sunday to Thursday")
            << hours(600, 1140, WorkDays::sundayToThursday()) << "10:00 to 19:00, Sunday to Thursday"
            << "10:00–19:00, Sun–Thu"
            << "10:00-19:00 sun-thu";
        QTest::addRow("a night shift")
            << hours(1320, 360, WorkDays::mondayToFriday()) << "22:00 to 06:00 the next day, Monday to Friday"
            << "22:00–06:00 next day, Mon–Fri"
            << "22:00-06:00 mon-fri";
        // Days are numbered from 1 for Sunday to 7 for Saturday, so 2, 4 and 6 are Monday,
        // Wednesday and Friday. Days that do not adjoin are listed one by one.
        QTest::addRow("single days") << hours(540, 780, WorkDays().with(2).with(4).with(6))
                                     << "09:00 to 13:00, Monday, Wednesday and Friday"
                                     << "09:00–13:00, Mon, Wed, Fri"
                                     << "09:00-13:00 mon,wed,fri";
        // A range may wrap past Saturday: 6 to 2 covers 6, 7, 1 and 2, Friday to Monday, and is
        // still worded as one run.
        QTest::addRow("over the week's end")
            << hours(480, 1200, WorkDays::range(6, 2)) << "08:00 to 20:00, Friday to Monday"
            << "08:00–20:00, Fri–Mon"
            << "08:00-20:00 fri-mon";
        // Two adjoining days are listed, not joined as a range. Saturday comes first although its
        // number is higher, because the pair wraps over the week's end.
        QTest::addRow("a weekend pair")
            << hours(600, 1080, WorkDays().with(7).with(1)) << "10:00 to 18:00, Saturday and Sunday"
            << "10:00–18:00, Sat, Sun"
            << "10:00-18:00 sat,sun";
        // The mask sets all seven day bits. Equal start and end mean a full 24 hours, not an empty
        // day, and the command form writes the whole week as sun-sat.
        QTest::addRow("every day") << hours(0, 0, WorkDays::fromMask(0x7f))
                                   << "00:00 to 00:00 the next day, every day"
                                   << "00:00–00:00 next day, Every day"
                                   << "00:00-00:00 sun-sat";
    }
    void words()
    {
        QFETCH(WorkingHours, hours);
        QFETCH(QString, spoken);
        QFETCH(QString, shown);
        QFETCH(QString, command);
        QCOMPARE(workingHoursSpoken(hours), spoken);
        QCOMPARE(workingHoursShort(hours), shown);
        QCOMPARE(workingHoursCommandText(hours), command);
    }

    // Priya's row through her week's end (Friday and Saturday) into her Sunday.
    void rowFollowsHerWeek_data()
    {
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<StatusDot>("dot");
        QTest::addColumn<QString>("dayText");
        // 2026-03-05 is a Thursday.
        QTest::addRow("Thursday 18:30") << inKolkata(2026, 3, 5, 18, 30) << StatusDot::Working << "Today";
        // The end is exclusive: 19:00 sharp is already off, while the start at 10:00 on Sunday
        // counts as working.
        QTest::addRow("Thursday 19:00") << inKolkata(2026, 3, 5, 19, 0) << StatusDot::Off << "Today";
        // 02:00 on Friday in Kolkata is 21:30 on Thursday in Zagreb, hence "Tomorrow". A day off
        // wins over the hour, so the dot is Weekend rather than Off, and only days off carry the
        // day's name.
        QTest::addRow("Friday 02:00, Thursday evening here")
            << inKolkata(2026, 3, 6, 2, 0) << StatusDot::Weekend << "Tomorrow (Fri)";
        QTest::addRow("Friday noon: her day off")
            << inKolkata(2026, 3, 6, 12, 0) << StatusDot::Weekend << "Today (Fri)";
        QTest::addRow("Saturday noon") << inKolkata(2026, 3, 7, 12, 0) << StatusDot::Weekend << "Today (Sat)";
        QTest::addRow("Sunday 10:00: her Monday")
            << inKolkata(2026, 3, 8, 10, 0) << StatusDot::Working << "Today";
        QTest::addRow("Sunday 09:00") << inKolkata(2026, 3, 8, 9, 0) << StatusDot::Off << "Today";
    }
    void rowFollowsHerWeek()
    {
        QFETCH(QDateTime, t);
        QFETCH(StatusDot, dot);
        QFETCH(QString, dayText);
        // Both offsets are the system zone's at t itself, as Zagreb's offset depends on the date.
        const RowReference reference{
            time::utcOffset(time::systemZone(), t), time::utcOffset(time::systemZone(), t), {}};
        const CityRowValues row = cityRowValues(priya(), t, reference);
        QCOMPARE(row.dot, dot);
        QCOMPARE(row.weekend, dot == StatusDot::Weekend);
        QCOMPARE(row.dayText, dayText);
        QCOMPARE(row.ownHours, u"10:00 to 19:00, Sunday to Thursday");

        // The Bangalore she was, with the standard hours, on the same instant.
        const City bangalore = City::make(QStringLiteral("Bangalore"), kolkata, QStringLiteral("🇮🇳"));
        const CityRowValues standard = cityRowValues(bangalore, t, reference);
        QCOMPARE(standard.ownHours, QString());
        // Without hours of its own a city must get the same dot as statusDot called with just the
        // instant and the zone.
        QCOMPARE(standard.dot, statusDot(t, kolkata));
    }

    // Puts two cities side by side at one instant, 11:00 on a Sunday in Kolkata and 06:30 in
    // Zagreb. Priya is at work, so her day is plain "Today"; Bangalore, on the standard week,
    // reads "Today (Sun)" and weekend.
    void spokenRow()
    {
        const QDateTime t = inKolkata(2026, 3, 8, 11, 0);
        const RowReference reference{
            time::utcOffset(time::systemZone(), t), time::utcOffset(time::systemZone(), t), {}};
        City city = priya();
        city.pinned = true;
        const CityRowValues row = cityRowValues(city, t, reference);
        QCOMPARE(cityRowSpokenText(row),
                 u"Priya, Today, 11:00, 11:00 AM, Asia/Kolkata, +4:30h, in working hours, "
                 u"10:00 to 19:00, Sunday to Thursday, shown in the panel");
        // The second line of the tooltip is there only for a city with hours of its own; the plain
        // city below gets the status alone.
        QCOMPARE(cityRowDotToolTip(row),
                 u"In working hours\nWorking hours 10:00 to 19:00, Sunday to Thursday");
        const CityRowValues plain = cityRowValues(City::make("Bangalore", kolkata, "🇮🇳"), t, reference);
        QCOMPARE(cityRowSpokenText(plain),
                 u"Bangalore, Today (Sun), 11:00, 11:00 AM, Asia/Kolkata, +4:30h, weekend");
        QCOMPARE(cityRowDotToolTip(plain), u"Weekend");
    }

    // The overlap bar's day in the system zone, each slot checked against Priya's wall clock as the
    // database gives it: her Friday and Saturday count nothing, her Sunday does, and on the Sunday
    // Zagreb moves its clocks the slots stay an hour of elapsed time apart.
    void overlapCountsFollowHerHours_data()
    {
        // Before the change slot 6 is 10:30 in Kolkata and slot 14 is 18:30, nine slots in all. On
        // Monday the distance is 3:30, so slots 7 to 15 count, again nine.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("working"); // slots with her in working hours
        QTest::addRow("Thursday") << QDate(2026, 3, 26) << 9;
        QTest::addRow("Friday: her day off") << QDate(2026, 3, 27) << 0;
        QTest::addRow("Saturday") << QDate(2026, 3, 28) << 0;
        QTest::addRow("Sunday, the day Zagreb's clocks go forward") << QDate(2026, 3, 29) << 9;
        QTest::addRow("Monday") << QDate(2026, 3, 30) << 9;
    }
    void overlapCountsFollowHerHours()
    {
        QFETCH(QDate, day);
        QFETCH(int, working);
        const QTimeZone zagreb = time::systemZone();
        const QDateTime midnight(day, QTime(0, 0), zagreb);
        // The instant only has to fall within the day. On 29 March, twelve elapsed hours after
        // midnight is 13:00 on Zagreb's clock, still the same date.
        const HourCounts counts = overlapCounts({priya()}, midnight.addSecs(12 * 3600), zagreb);
        int total = 0;
        for (int h = 0; h < 24; ++h) {
            // addSecs counts elapsed time, so on 29 March slot 2 is 03:00 in Zagreb and no slot is
            // lost or repeated.
            const QDateTime there = midnight.addSecs(h * 3600).toTimeZone(kolkata);
            const int minute = there.time().hour() * 60 + there.time().minute();
            // Qt counts from Monday as 1 to Sunday as 7. The remainder plus one turns Sunday into
            // 1 and Thursday, 4, into 5.
            const int weekday = there.date().dayOfWeek() % 7 + 1; // 1 = Sunday
            // A slot counts when its first half hour fits: 18:30 plus 30 minutes reaches 1140
            // exactly and passes, 19:30 does not.
            const bool expected =
                WorkDays::sundayToThursday().contains(weekday) && minute >= 600 && minute + 30 <= 1140;
            QCOMPARE(counts[h], expected ? 1 : 0);
            total += counts[h];
        }
        // The fixed total from the table guards against the loop and overlapCounts being wrong in
        // the same way.
        QCOMPARE(total, working);
    }

    // The two instants are mirror cases: Friday is a working day in the standard week but off for
    // Priya, and Sunday the reverse.
    void copyTextMarksHerDayOff()
    {
        const QDateTime friday = inKolkata(2026, 3, 6, 12, 0);
        const QDateTime sunday = inKolkata(2026, 3, 8, 12, 0);
        QVERIFY(meetingCopyText({priya()}, friday).endsWith(u"  (weekend)"));
        QVERIFY(!meetingCopyText({priya()}, sunday).endsWith(u"  (weekend)"));
        // The fixed seven keep the standard week: Bangalore's Sunday is a weekend there.
        QVERIFY(meetingCopyText(sunday).contains(u"Bangalore"));
        // Bangalore is the easternmost of the fixed cities, so its line is the last.
        QVERIFY(meetingCopyText(sunday).split(u'\n').last().endsWith(u"  (weekend)"));
        // Noon in Kolkata is 07:30 on the same Friday in Zagreb, hence "Today"; the day's name is
        // added because she is off.
        QCOMPARE(panelMenuCityText(priya(), friday, time::systemZone()), u"🇮🇳 Priya    12:00  Today (Fri)");
        // The panel item's tooltip names the day as its menu does.
        QCOMPARE(cityTimesText({priya()}, friday, time::systemZone(), 0), u"Priya 12:00  Today (Fri)");
    }

    void actions_data()
    {
        // The panel takes three cities. Pinning is disabled only for a city that is not shown once
        // three are; one already shown can still be unpinned at the limit.
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<int>("pinnedCount");
        QTest::addColumn<bool>("pinEnabled");
        QTest::addRow("room for a pin") << false << 2 << true;
        QTest::addRow("three shown already") << false << 3 << false;
        QTest::addRow("shown: can always be taken out") << true << 3 << true;
    }
    void actions()
    {
        QFETCH(bool, pinned);
        QFETCH(int, pinnedCount);
        QFETCH(bool, pinEnabled);
        City city = priya();
        // Qt reads an ampersand in a menu text as a shortcut mark. This name checks that the
        // accessible names carry it singly, neither dropped nor doubled.
        city.name = QStringLiteral("Priya & Ravi");
        city.pinned = pinned;
        const QList<CityAction> actions = cityActions(city, pinnedCount);
        QStringList texts;
        QStringList spoken;
        for (const CityAction& action : actions) {
            texts.append(action.text);
            spoken.append(action.accessibleName);
        }
        // Menu texts leave out the city, while the accessible names include it so that each makes
        // sense when heard alone.
        QCOMPARE(texts, (QStringList{"Rename…", "Working hours…", "Show in panel", "Remove"}));
        QCOMPARE(spoken, (QStringList{"Rename Priya & Ravi", "Working hours of Priya & Ravi",
                                      "Show Priya & Ravi in the panel", "Remove Priya & Ravi"}));
        // The index relies on the order compared above; a failed QCOMPARE leaves the function, so
        // the third action exists here.
        const CityAction& pin = actions.at(2);
        QVERIFY(pin.checkable);
        QCOMPARE(pin.checked, pinned);
        QCOMPARE(pin.enabled, pinEnabled);
        // A reason is given exactly when the action is disabled.
        QCOMPARE(pin.reason.isEmpty(), pinEnabled);
    }

    void nameProblems()
    {
        // The name matters only for the length message, which reports how long it is, 70 here
        // against a limit of 64. The other two messages are fixed text.
        QCOMPARE(cityNameProblemText(CityNameProblem::Empty, {}), u"A name cannot be empty");
        QCOMPARE(cityNameProblemText(CityNameProblem::TooLong, QString(70, u'x')),
                 u"A name can have at most 64 characters; this one has 70");
        QCOMPARE(cityNameProblemText(CityNameProblem::ControlCharacter, QStringLiteral("a\tb")),
                 u"A name cannot hold tabs, line breaks or other control characters");
    }
};

QTEST_GUILESS_MAIN(TestOwnHoursTexts)
#include "test_own_hours_texts.moc"
