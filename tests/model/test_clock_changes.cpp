// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockChanges.h"
#include "TestInstants.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// The first change of offset after from, up to until, found the slow way: the offset hour by hour,
// then the minute it changes. It asks the database for offsets only, never for its transitions.
std::optional<ClockChange> scanned(const QTimeZone& zone, const QDateTime& from, const QDateTime& until)
{
    // The offset at the start of the window is the reference; the first instant with another
    // offset ends the search.
    const int start = zone.offsetFromUtc(from);
    QDateTime before = from;
    // The last step is cut short at until, so a change exactly at until still counts. With until
    // at or before from the loop does not run, and the result is empty.
    for (QDateTime t = from.addSecs(3600); before < until; t = t.addSecs(3600)) {
        const QDateTime at = t > until ? until : t;
        if (zone.offsetFromUtc(at) != start) {
            qint64 lo = before.toSecsSinceEpoch(), hi = at.toSecsSinceEpoch(); // offset changes in (lo, hi]
            // Halves the interval while lo keeps the old offset and hi has the new one. An hour
            // takes about twelve rounds. With a change at 01:00:00, lo at 00:30:00 and hi at
            // 01:30:00 close in until lo is 00:59:59 and hi is 01:00:00.
            while (hi - lo > 1) {
                const qint64 mid = lo + (hi - lo) / 2;
                (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(mid, QTimeZone::utc())) == start ? lo
                                                                                                   : hi) =
                    mid;
            }
            // The first whole second with the new offset, which is the instant the function under
            // test has to report as well.
            const QDateTime change = QDateTime::fromSecsSinceEpoch(hi, QTimeZone::utc());
            return ClockChange{change, start, zone.offsetFromUtc(change)};
        }
        before = at;
    }
    return std::nullopt;
}

} // namespace

// Holds nextClockChange against the slow scan over many zones and windows, then against known
// dates, and last against windows and zones that can give no change.
class TestClockChanges final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesTheDatabase_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("days");
        // Lord Howe moves its clocks by half an hour only, so a full hour must not be assumed.
        // Tokyo, Kolkata and UTC keep one offset throughout, so there both sides have to come out
        // empty.
        const char* zones[] = {"Europe/Zagreb",
                               "Europe/London",
                               "Europe/Dublin",
                               "America/New_York",
                               "America/Los_Angeles",
                               "America/Sao_Paulo",
                               "Australia/Sydney",
                               "Australia/Lord_Howe",
                               "Pacific/Chatham",
                               "Africa/Casablanca",
                               "Asia/Tokyo",
                               "Asia/Kolkata",
                               "UTC"};
        // Around the European and American changes of 2026 and 2027, and a whole year ahead.
        const char* instants[] = {"2026-03-20T12:00:00Z", "2026-03-29T00:59:59Z", "2026-03-29T01:00:00Z",
                                  "2026-10-20T12:00:00Z", "2026-10-26T00:00:00Z", "2027-03-16T12:00:00Z"};
        for (const char* zone : zones) {
            // Two of the instants lie on either side of Europe's change at 01:00 UTC on 29 March
            // 2026. From 00:59:59 it is one second ahead. From 01:00:00 the new offset is already
            // the starting one, so that change must not be reported.
            for (const char* instant : instants) {
                QTest::addRow("%s from %s, 14 days", zone, instant)
                    << QString::fromLatin1(zone) << utc(instant) << 14;
            }
            QTest::addRow("%s, a year", zone)
                << QString::fromLatin1(zone) << utc("2026-05-01T00:00:00Z") << 366;
        }
    }

    void matchesTheDatabase()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, from);
        QFETCH(int, days);
        const QTimeZone tz(zone.toLatin1());
        // Stops here if the zone is unknown on this machine, before an invalid zone can reach the
        // comparison.
        QVERIFY(tz.isValid());
        const QDateTime until = from.addDays(days);
        const auto expected = scanned(tz, from, until);
        QCOMPARE(nextClockChange(tz, from, until), expected);
        // Asked again a little later, as the list does every second, the answer holds until the change.
        const QDateTime later = from.addSecs(1);
        // Both ends of the window move by a second. From 00:59:59 on the day of Europe's change
        // this steps onto the change itself, which then no longer lies ahead.
        QCOMPARE(nextClockChange(tz, later, until.addSecs(1)), scanned(tz, later, until.addSecs(1)));
    }

    void theFourDaysOfTheIssue_data()
    {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("day");
        QTest::addRow("Europe springs forward") << "Europe/Zagreb" << QDate(2026, 3, 29);
        QTest::addRow("Europe falls back") << "Europe/London" << QDate(2026, 10, 25);
        QTest::addRow("America falls back") << "America/New_York" << QDate(2026, 11, 1);
        QTest::addRow("America springs forward, Europe a fortnight later")
            << "America/Chicago" << QDate(2027, 3, 14);
    }

    void theFourDaysOfTheIssue()
    {
        QFETCH(QString, zone);
        QFETCH(QDate, day);
        const QTimeZone tz(zone.toLatin1());
        // From a week before, the change is found on that day and matches the database's offsets.
        const QDateTime from = day.addDays(-7).startOfDay(tz);
        const auto change = nextClockChange(tz, from, from.addDays(14));
        QVERIFY(change);
        // The date is read in the zone itself, because the day column holds a local date.
        QCOMPARE(change->at.toTimeZone(tz).date(), day);
        // One second earlier the old offset still holds and at the instant itself the new one
        // does, so the reported time is the first moment after the change.
        QCOMPARE(change->offsetBefore, tz.offsetFromUtc(change->at.addSecs(-1)));
        QCOMPARE(change->offsetAfter, tz.offsetFromUtc(change->at));
        QVERIFY(change->amount() != 0);
    }

    void anEmptyOrBackwardWindowHasNone()
    {
        const QTimeZone tz("Europe/Zagreb");
        const QDateTime from = utc("2026-03-20T12:00:00Z");
        QVERIFY(!nextClockChange(tz, from, from));
        // The window has to be refused for its direction, though the end lies as far from the
        // start as in the valid window below.
        QVERIFY(!nextClockChange(tz, from, from.addDays(-20)));
        // With a valid zone these twenty days would contain the change of 29 March, so the empty
        // result comes from the invalid zone.
        QVERIFY(!nextClockChange(QTimeZone(), from, from.addDays(20)));
    }
};

QTEST_GUILESS_MAIN(TestClockChanges)
#include "test_clock_changes.moc"
