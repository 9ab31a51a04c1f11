// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "OverlapCounts.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// Each city is named after its zone id. Ids go through zoneOrFallback, so a mistyped one may be
// replaced by another zone instead of being reported here.
QList<City> cities(std::initializer_list<const char16_t*> zones)
{
    QList<City> list;
    for (const char16_t* zone : zones)
        list.append(
            City::make(QString::fromUtf16(zone), time::zoneOrFallback(QStringView(zone)), fallbackFlag));
    return list;
}

// Hours that are not listed stay 0. An hour is used directly as an index, so it must lie between 0
// and 23.
HourCounts slots(std::initializer_list<std::pair<int, int>> ranges)
{
    HourCounts counts{};
    for (const auto& [hour, count] : ranges)
        counts[hour] = count;
    return counts;
}

// Both ends are included. The counts come in by value and go back changed, so calls can be nested:
// the innermost is applied first and outer ones write over it where they overlap.
HourCounts range(int first, int last, int count, HourCounts counts = {})
{
    for (int hour = first; hour <= last; ++hour)
        counts[hour] = count;
    return counts;
}

} // namespace

// Qt Test stores table cells by meta type, so the type must be declared before addColumn and
// QFETCH can use it.
Q_DECLARE_METATYPE(HourCounts)

// Runs in Europe/Zagreb; 2026-03-06 is a Friday.
class TestOverlapCounts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void counts_data()
    {
        QTest::addColumn<QList<City>>("list");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<HourCounts>("expected");

        const QDateTime friday = utc("2026-03-06T15:20:00Z");
        QTest::addRow("no cities") << QList<City>() << friday << HourCounts{};
        // Slot 16 runs up to 17:00, the end of the standard day; slot 17 would start when work is
        // over.
        QTest::addRow("one city in the system zone: 9 to 16, not 17")
            << cities({u"Europe/Zagreb"}) << friday << range(9, 16, 1);
        // In Zagreb's hours London works from 10 to 17 and Kyiv from 8 to 15. That gives one city
        // in slot 8, two in 9, three in 10 to 15, two in 16 and one in 17.
        QTest::addRow("three cities overlapping")
            << cities({u"Europe/Zagreb", u"Europe/London", u"Europe/Kyiv"}) << friday
            << range(17, 17, 1, range(16, 16, 2, range(10, 15, 3, range(9, 9, 2, range(8, 8, 1)))));
        // Kolkata is 4:30 ahead, so slot 5 starts at 09:30 there and slot 12 at 16:30. The last
        // one counts although only its first half hour is working time.
        QTest::addRow("half-hour zone: 09:30 to 16:30 there")
            << cities({u"Asia/Kolkata"}) << friday << range(5, 12, 1);
        // Zagreb's slot 0 is still Friday in New York, but 18:00, after working hours.
        QTest::addRow("Saturday everywhere")
            << cities({u"Europe/Zagreb", u"Europe/London", u"America/New_York"})
            << utc("2026-03-07T12:00:00Z") << HourCounts{};
        // Auckland is 12 hours ahead, so slot 21 is 09:00 on Monday there and slot 23 is 11:00.
        // Zagreb's own Sunday adds nothing.
        QTest::addRow("Sunday here, already Monday in Auckland")
            << cities({u"Europe/Zagreb", u"Pacific/Auckland"}) << utc("2026-03-08T12:00:00Z")
            << range(21, 23, 1);
        // 2026-03-29 has 23 hours in Zagreb: slot 20 is 19:00 UTC, 21:00 on the wall clock, which is
        // 09:00 on Monday in Kiritimati.
        QTest::addRow("daylight-saving day keeps slots an hour apart")
            << cities({u"Pacific/Kiritimati"}) << utc("2026-03-29T12:00:00Z") << range(20, 23, 1);
    }

    void counts()
    {
        QFETCH(QList<City>, list);
        QFETCH(QDateTime, now);
        QFETCH(HourCounts, expected);
        QCOMPARE(overlapCounts(list, now), expected);
    }

    // The scale is the largest count of the day, but 1 when all slots are empty.
    void scale_data()
    {
        QTest::addColumn<HourCounts>("counts");
        QTest::addColumn<int>("expected");
        QTest::addRow("all empty") << HourCounts{} << 1;
        QTest::addRow("largest one") << slots({{3, 1}}) << 1;
        QTest::addRow("largest two") << slots({{3, 1}, {4, 2}}) << 2;
        QTest::addRow("largest seven") << slots({{3, 7}, {4, 2}}) << 7;
    }

    void scale()
    {
        QFETCH(HourCounts, counts);
        QFETCH(int, expected);
        QCOMPARE(overlapScale(counts), expected);
    }

    // For a count above zero the expected values fit 0.2 + 0.6 × count / scale: one of three gives
    // 0.4. An empty slot has its own 0.15, below that line.
    void opacity_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("scale");
        QTest::addColumn<double>("expected");
        QTest::addRow("nobody") << 0 << 3 << 0.15;
        QTest::addRow("scale one") << 1 << 1 << 0.8;
        QTest::addRow("one of three") << 1 << 3 << 0.4;
        QTest::addRow("two of three") << 2 << 3 << 0.6;
        QTest::addRow("busiest") << 3 << 3 << 0.8;
    }

    void opacity()
    {
        QFETCH(int, count);
        QFETCH(int, scale);
        QFETCH(double, expected);
        // The comparison allows for rounding in the division. qFuzzyCompare needs values other
        // than 0, which holds as the lowest expected opacity is 0.15.
        QVERIFY(qFuzzyCompare(overlapCellOpacity(count, scale), expected));
    }
};

QTEST_GUILESS_MAIN(TestOverlapCounts)
#include "test_overlap_counts.moc"
