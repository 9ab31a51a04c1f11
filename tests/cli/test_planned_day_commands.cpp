// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `cities`, `meeting` and `overlap` on the days clocks change, as the program runs them, checked
// against the time-zone database.
#include "PlanCommands.h"

using namespace plan;

// Built twice: with the default cities, and with one of them a person with hours of her own (a
// binary of its own, so each stays quick).
#ifdef PLAN_WITH_OWN_HOURS
constexpr bool withOwnHours = true;
#else
constexpr bool withOwnHours = false;
#endif

// Runs in Europe/Zagreb with the default cities, Bangalore made Priya where withOwnHours.
class TestPlannedDayCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { hourglide::prefs::open()->remove(hourglide::prefs::savedCitiesKey); }

    void daysOfClockChanges_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("ownHours"); // Priya's, given by `city` (givePriyaHerHours)
        if (withOwnHours) {
            // A Sunday, one of Priya's work days, with Europe's change; a Friday, her day off.
            QTest::addRow("Europe springs forward, own hours") << "2026-03-29" << true;
            QTest::addRow("a Friday, own hours") << "2027-03-26" << true;
            return;
        }
        QTest::addRow("Europe springs forward") << "2026-03-29" << false;
        QTest::addRow("Europe falls back") << "2026-10-25" << false;
        QTest::addRow("America falls back") << "2026-11-01" << false;
        QTest::addRow("between the spring changes") << "2027-03-22" << false;
    }

    void daysOfClockChanges()
    {
        QFETCH(QString, day);
        QFETCH(bool, ownHours);
        if (ownHours)
            QVERIFY(givePriyaHerHours());
        const QTimeZone system("Europe/Zagreb");
        const QDateTime dayStart = QDate::fromString(day, Qt::ISODate).startOfDay(system);
        const QString at = QStringLiteral("--at=2026-06-10T10:00:00Z");
        // Around the hours clocks change, and later in the day.
        QList<std::pair<QTimeZone, HoursByDatabase>> zones; // each city's, with its hours
        for (const char* planning : {"00:00", "01:30", "02:30", "03:00", "12:00", "23:30"}) {
            const QTime hours = QTime::fromString(QString::fromLatin1(planning), u"HH:mm");
            const QDateTime meeting = dayStart.addSecs(hours.hour() * 3600 + hours.minute() * 60);
            const Result r = runHourglide({QStringLiteral("cities"), QStringLiteral("--on"), day,
                                           QStringLiteral("--planning"), QString::fromLatin1(planning), at});
            QCOMPARE(r.exitCode, 0);
            zones.clear();
            for (const QString& line : lines(r.out)) {
                const QStringList f = line.split(u'\t');
                QCOMPARE(f.size(), 9);
                const QTimeZone zone(f[7].toLatin1());
                const HoursByDatabase own = f[3] == u"Priya" ? priyasHours() : HoursByDatabase();
                zones.append({zone, own});
                QCOMPARE(f[4], clockText(meeting, zone, "ddd MMM d"));
                QCOMPARE(f[5], clockText(meeting, zone, "HH:mm"));
                QCOMPARE(f[6], clockText(meeting, zone, "h:mm AP"));
                QCOMPARE(f[1] == u"working", workingByDatabase(meeting, zone, own));
                QCOMPARE(f[1] == u"weekend", dayOffByDatabase(meeting, zone, own));
            }
            QCOMPARE(zones.size(), 14);
            QCOMPARE(lines(r.out).filter(QStringLiteral("\tPriya\t")).size(), ownHours ? 1 : 0);
        }

        // The copied text, at 02:30 after the day's start.
        const QDateTime meeting = dayStart.addSecs(2 * 3600 + 1800);
        const Result copy = runHourglide(
            {QStringLiteral("meeting"), QStringLiteral("02:30"), QStringLiteral("--on"), day, at});
        QCOMPARE(copy.exitCode, 0);
        const QList<std::pair<QString, const char*>> copied{
            {QStringLiteral("San Francisco"), "America/Los_Angeles"},
            {QStringLiteral("New York"), "America/New_York"},
            {QStringLiteral("London"), "Europe/London"},
            {QStringLiteral("Bangalore"), "Asia/Kolkata"}};
        for (const auto& [name, zone] : copied) {
            const QString expected = clockText(meeting, QTimeZone(zone), "ddd MMM d  HH:mm");
            const QStringList found = lines(copy.out).filter(name);
            QCOMPARE(found.size(), 1);
            QVERIFY2(found.first().contains(expected),
                     qPrintable(found.first() + QStringLiteral(" / ") + expected));
        }

        // The overlap of that day's 24 hours, an hour apart from its start.
        const Result overlap = runHourglide({QStringLiteral("overlap"), QStringLiteral("--on"), day, at});
        QCOMPARE(overlap.exitCode, 0);
        QStringList expected;
        for (int hour = 0; hour < 24; ++hour) {
            const QDateTime slot = dayStart.addSecs(qint64(hour) * 3600);
            expected.append(QString::number(std::count_if(zones.begin(), zones.end(), [&](const auto& city) {
                return workingByDatabase(slot, city.first, city.second);
            })));
        }
        QCOMPARE(overlap.out, expected.join(u' ') + u'\n');
    }
};

QTEST_GUILESS_MAIN(TestPlannedDayCommands)
#include "test_planned_day_commands.moc"
