// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "TimeServices.h"

#include <QSet>
#include <QTest>

using namespace hourglide;

namespace {

// Checks how cities are ordered by UTC offset and what makes two of them equal. The helpers build
// cities from plain text and reduce a sorted list to its names, so an expected order can be
// written as strings. Each city built here gets a fresh id, so two calls with the same arguments
// give unequal cities. The zone lookup is dereferenced unchecked, so the identifier must be one
// the lookup knows.
City city(const char* name, const char* zoneID)
{
    return City::make(QString::fromUtf8(name), *time::zoneFromIdentifier(QString::fromLatin1(zoneID)),
                      QStringLiteral("🏳"));
}

QStringList names(const QList<City>& cities)
{
    QStringList list;
    for (const City& c : cities)
        list.append(c.name);
    return list;
}

} // namespace

class TestCity final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before sortedByOffset and runs that slot once per row. The two instants
    // lie on either side of daylight saving, because an offset belongs to a zone at a moment.
    void sortedByOffset_data()
    {
        QTest::addColumn<QList<City>>("cities");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QStringList>("expected");

        const QDateTime winter = QDateTime(QDate(2026, 1, 15), QTime(12, 0), QTimeZone::utc());
        const QDateTime summer = QDateTime(QDate(2026, 7, 15), QTime(12, 0), QTimeZone::utc());
        const QList<City> denverFirst{city("Denver", "America/Denver"), city("Phoenix", "America/Phoenix")};
        // In January both are at UTC-7, so the tie leaves Denver first.
        QTest::addRow("winter: Phoenix keeps list order")
            << denverFirst << winter << QStringList{"Denver", "Phoenix"};
        // In July Denver moves to UTC-6 while Phoenix stays at UTC-7, so the same input comes out
        // reversed.
        QTest::addRow("summer: Phoenix goes first")
            << denverFirst << summer << QStringList{"Phoenix", "Denver"};
        // Offsets are +5:00, +5:30, +5:45 and +6:00; cut to whole hours, the first three would tie
        // and keep their input order.
        QTest::addRow("half and quarter hours sort by exact seconds")
            << QList<City>{city("Dhaka", "Asia/Dhaka"), city("Kathmandu", "Asia/Kathmandu"),
                           city("Kolkata", "Asia/Kolkata"), city("Karachi", "Asia/Karachi")}
            << summer << QStringList{"Karachi", "Kolkata", "Kathmandu", "Dhaka"};
        QTest::addRow("same zone keeps insertion order")
            << QList<City>{city("Porto", "Europe/Lisbon"), city("Tokyo", "Asia/Tokyo"),
                           city("Lisbon", "Europe/Lisbon"), city("Reykjavik", "Atlantic/Reykjavik")}
            << winter << QStringList{"Porto", "Lisbon", "Reykjavik", "Tokyo"};
        QTest::addRow("west to east across the date line")
            << QList<City>{city("Auckland", "Pacific/Auckland"), city("Honolulu", "Pacific/Honolulu"),
                           city("UTC", "UTC"), city("Los Angeles", "America/Los_Angeles")}
            << winter << QStringList{"Honolulu", "Los Angeles", "UTC", "Auckland"};
        QTest::addRow("empty") << QList<City>{} << winter << QStringList{};
    }
    void sortedByOffset()
    {
        QFETCH(QList<City>, cities);
        QFETCH(QDateTime, at);
        QFETCH(QStringList, expected);
        const QList<City> before = cities;
        // The qualifier is needed: inside this slot the bare name finds the slot itself.
        QCOMPARE(names(hourglide::sortedByOffset(cities, at)), expected);
        QCOMPARE(cities, before); // the input is left alone
    }

    void equalityTakesEveryField()
    {
        const City a = city("London", "Europe/London");
        const City sameFieldsLater = city("London", "Europe/London");
        QVERIFY(a != sameFieldsLater);
        QVERIFY(qHash(a) != qHash(sameFieldsLater));

        City copy = a;
        QCOMPARE(copy, a);
        QCOMPARE(qHash(copy), qHash(a));

        // Each check starts again from a, so exactly one field differs, and the id stays equal
        // throughout.
        copy.timeZone = QTimeZone("Europe/Dublin");
        QVERIFY(copy != a);
        copy = a;
        copy.flag = QStringLiteral("🇬🇧");
        QVERIFY(copy != a);
        copy = a;
        copy.name = QStringLiteral("london");
        QVERIFY(copy != a);

        // The repeated a collapses, which leaves three: a, its twin with another id, and the copy
        // named "london".
        const QSet<City> set{a, sameFieldsLater, copy, a};
        QCOMPARE(set.size(), 3);
    }

    void zonesCompareByIdentifier()
    {
        City kiev = city("Kyiv", "Europe/Kyiv");
        City other = kiev;
        other.timeZone = QTimeZone("Europe/Kiev");
        QVERIFY(kiev != other); // same place, different identifier text
    }
};

QTEST_GUILESS_MAIN(TestCity)
#include "test_city.moc"
