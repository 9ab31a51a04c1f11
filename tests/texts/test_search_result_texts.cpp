// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchResultTexts.h"
#include "TestInstants.h"

#include <QTest>

using namespace hourglide;
using hourglide::test::utc;

namespace {

const QTimeZone zagreb("Europe/Zagreb");

// The distance in whole hours as the database has it, written as the city list writes it.
QString hoursFromZagreb(const QTimeZone& zone, const QDateTime& t)
{
    const int hours = (zone.offsetFromUtc(t) - zagreb.offsetFromUtc(t)) / 3600;
    return hours == 0 ? QStringLiteral("local")
                      : QStringLiteral("%1%2h").arg(hours > 0 ? "+" : "").arg(hours);
}

} // namespace

// A city found by the desktop's search: its name with the time there, and the day, offset and zone
// as the city list says them.
class TestSearchResultTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nameAndDescription_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zoneID");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("day");
        // Friday evening in Zagreb is Saturday morning in Tokyo.
        QTest::addRow("tomorrow, east") << "Tokyo"
                                        << "Asia/Tokyo" << utc("2026-12-18T19:57:00Z") << "Tomorrow (Sat)";
        QTest::addRow("the same zone") << "Zagreb"
                                       << "Europe/Zagreb" << utc("2026-12-16T10:00:00Z") << "Today";
        QTest::addRow("weekend, west") << "Honolulu"
                                       << "Pacific/Honolulu" << utc("2026-05-23T21:41:00Z") << "Today (Sat)";
        // New York is on summer time from March 8, Zagreb from March 29: one hour closer between.
        QTest::addRow("before both changes") << "New York"
                                             << "America/New_York" << utc("2026-03-06T12:00:00Z") << "Today";
        QTest::addRow("between the changes") << "New York"
                                             << "America/New_York" << utc("2026-03-10T12:00:00Z") << "Today";
        QTest::addRow("after both changes") << "New York"
                                            << "America/New_York" << utc("2026-04-10T12:00:00Z") << "Today";
    }
    void nameAndDescription()
    {
        QFETCH(QString, name);
        QFETCH(QString, zoneID);
        QFETCH(QDateTime, now);
        QFETCH(QString, day);
        const QTimeZone zone(zoneID.toLatin1());
        QVERIFY(zone.isValid());
        QCOMPARE(searchResultName(name, now, zone), name + " " + now.toTimeZone(zone).toString("HH:mm"));
        QCOMPARE(searchResultDescription(now, zone, zagreb),
                 day + ", " + hoursFromZagreb(zone, now) + ", " + zoneID);
    }

    void halfHoursAndPlainTextNames()
    {
        const QDateTime now = utc("2026-12-18T19:57:00Z");
        QCOMPARE(searchResultDescription(now, QTimeZone("Asia/Kolkata"), zagreb),
                 QStringLiteral("Tomorrow (Sat), +4:30h, Asia/Kolkata"));
        QCOMPARE(searchResultName(QStringLiteral("<b>R&D</b>"), now, QTimeZone("UTC")),
                 QStringLiteral("<b>R&D</b> 19:57"));
    }
};

QTEST_GUILESS_MAIN(TestSearchResultTexts)
#include "test_search_result_texts.moc"
