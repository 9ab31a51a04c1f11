// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OfflineReverseGeocoder.h"
#include "PlaceTable.h"
#include "PlaceTableFixture.h"

#include <QGeoCoordinate>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include <cmath>
#include <limits>

using namespace hourglide;

namespace {

// A table where every place is in one country "Testland", divisions "Division N".
QByteArray makeTable(const QList<test::FixturePlace>& places, int divisions = 2)
{
    return test::makePlaceTable(places, divisions);
}

// Azimuth 90 is only the initial heading of a great circle, so the end point drifts towards the
// equator: 201 km from latitude 10 it lies about 560 m further south. Callers therefore use both
// coordinates of the result and not just the longitude.
QGeoCoordinate eastOf(double latitude, double longitude, double metres)
{
    return QGeoCoordinate(latitude, longitude).atDistanceAndAzimuth(metres, 90.0);
}

} // namespace

class TestReverseGeocoder final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs knownCities() once for each row added here. The rows cover both signs of
    // latitude and longitude, so a dropped or swapped sign would land in the wrong country.
    void knownCities_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("locality");
        QTest::addColumn<QString>("division");
        QTest::addColumn<QString>("country");
        QTest::addRow("Lviv") << 49.8397 << 24.0297 << "Lviv"
                              << "Lviv"
                              << "Ukraine";
        QTest::addRow("London") << 51.5074 << -0.1278 << "London"
                                << "England"
                                << "United Kingdom";
        QTest::addRow("New York") << 40.7128 << -74.0060 << "New York City"
                                  << "New York"
                                  << "United States";
        QTest::addRow("Seoul") << 37.5665 << 126.9780 << "Seoul"
                               << "Seoul"
                               << "South Korea";
        QTest::addRow("Reykjavik") << 64.1466 << -21.9426 << "Reykjavík"
                                   << "Capital Region"
                                   << "Iceland";
        QTest::addRow("Sydney") << -33.8688 << 151.2093 << "Sydney"
                                << "New South Wales"
                                << "Australia";
        // The locality may be a part of a city: this point gives Staré Město, and Prague appears
        // only as the division.
        QTest::addRow("Prague") << 50.0755 << 14.4378 << "Staré Město"
                                << "Prague"
                                << "Czechia";
    }
    void knownCities()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, locality);
        QFETCH(QString, division);
        QFETCH(QString, country);
        // No table is passed, so this goes through the geocoder's own data; the tests with
        // synthetic places use the static lookup that takes a table.
        const QList<PlaceRecord> places =
            OfflineReverseGeocoder().lookup(QGeoCoordinate(latitude, longitude));
        QCOMPARE(places.size(), 1);
        QCOMPARE(places[0].locality, locality);
        QCOMPARE(places[0].subAdministrativeArea, division);
        QCOMPARE(places[0].country, country);
    }

    void farFromPlacesGivesOnlyTheDivisionOrNothing_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("name"); // empty: no place record
        // This point and the next are 0.02 degrees of longitude apart, about 2 km, though their
        // numbers differ by almost 360. Both must give the same answer.
        QTest::addRow("Fiji from across the antimeridian") << -16.8 << -179.99 << "Northern, Fiji";
        QTest::addRow("Fiji from this side") << -16.8 << 179.99 << "Northern, Fiji";
        QTest::addRow("mid Pacific") << 0.0 << -140.0 << "";
        QTest::addRow("South Atlantic") << -45.0 << -30.0 << "";
        QTest::addRow("300 km off the Azores") << 36.0 << -30.0 << "";
        QTest::addRow("North Pole") << 90.0 << 0.0 << "";
        // Longitude has no meaning at a pole, so the 45 is arbitrary and must not affect the
        // result.
        QTest::addRow("South Pole") << -90.0 << 45.0 << "";
    }
    void farFromPlacesGivesOnlyTheDivisionOrNothing()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, name);
        const QList<PlaceRecord> places =
            OfflineReverseGeocoder().lookup(QGeoCoordinate(latitude, longitude));
        // Returns early because an empty list has no places[0] for the checks below.
        if (name.isEmpty()) {
            QVERIFY(places.isEmpty());
            return;
        }
        QCOMPARE(places.size(), 1);
        // Without a locality, placeName() is left with the division and the country, which gives
        // "Northern, Fiji".
        QVERIFY(!places[0].locality);
        QCOMPARE(placeName(places[0]), name);
    }

    void radiiDecideWhatIsGiven_data()
    {
        QTest::addColumn<double>("metres");
        QTest::addColumn<bool>("locality");
        QTest::addColumn<bool>("record");
        // The rows sit 1 km to either side of the two limits, 30 km for a locality and 200 km for
        // a division. That margin keeps small differences between distance formulas from deciding
        // the outcome.
        QTest::addRow("29 km: locality") << 29000.0 << true << true;
        QTest::addRow("31 km: division only") << 31000.0 << false << true;
        QTest::addRow("199 km: division only") << 199000.0 << false << true;
        QTest::addRow("201 km: nothing") << 201000.0 << false << false;
    }
    void radiiDecideWhatIsGiven()
    {
        QFETCH(double, metres);
        QFETCH(bool, locality);
        QFETCH(bool, record);
        // The last value is the division's index. The fixture makes two divisions by default, 0
        // and 1, so this place belongs to "Division 1".
        const auto table = PlaceTable::fromCompressed(makeTable({{10.0, 20.0, "Alpha", 1}}));
        QVERIFY(table);
        const QGeoCoordinate at = eastOf(10.0, 20.0, metres);
        const QList<PlaceRecord> places =
            OfflineReverseGeocoder::lookup(*table, at.latitude(), at.longitude());
        QCOMPARE(places.size(), record ? 1 : 0);
        if (!record)
            return;
        QCOMPARE(places[0].locality.has_value(), locality);
        if (locality)
            QCOMPARE(*places[0].locality, QStringLiteral("Alpha"));
        QCOMPARE(places[0].subAdministrativeArea, QStringLiteral("Division 1"));
        QCOMPARE(places[0].country, QStringLiteral("Testland"));
    }

    void placeWithoutDivisionFarAwayGivesTheCountry()
    {
        // Division -1 means the place has none. At 100 km it is too far for its locality but
        // within the 200 km limit, so the country is all that is left to name.
        const auto table = PlaceTable::fromCompressed(makeTable({{10.0, 20.0, "Alpha", -1}}));
        const QGeoCoordinate at = eastOf(10.0, 20.0, 100000);
        const QList<PlaceRecord> places =
            OfflineReverseGeocoder::lookup(*table, at.latitude(), at.longitude());
        QCOMPARE(places.size(), 1);
        QCOMPARE(placeName(places[0]), QStringLiteral("Testland"));
    }

    void nearestIsFoundAcrossTheAntimeridianAndNearThePoles_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("nearest");
        // From 179.99 the place at -179.95 is 0.06 degrees away, about 7 km, while the one at
        // 179.8 is 0.19 degrees away, about 21 km. Subtracting longitudes without wrapping would
        // choose the second.
        QTest::addRow("eastern side finds the western place") << 0.0 << 179.99 << "Western 0";
        QTest::addRow("western side finds the eastern place") << 30.0 << -179.99 << "Eastern 30";
        // Polar 180 is about 6 km away despite the 11 degrees of longitude between them, as
        // meridians almost meet here. "Polar 170 below" shares the query's longitude but is 0.95
        // degrees, about 106 km, to the south.
        QTest::addRow("near the pole, far in longitude") << 89.95 << 170.0 << "Polar 180";
        // Polar 0 is 0.09 degrees away, Polar 180 about 0.11 on the far side of the pole: near
        // enough to each other that the search has to look at both sides.
        QTest::addRow("over the pole") << 89.99 << 0.0 << "Polar 0";
    }
    void nearestIsFoundAcrossTheAntimeridianAndNearThePoles()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, nearest);
        const auto table = PlaceTable::fromCompressed(makeTable({{0.0, 179.8, "Eastern 0", 0},
                                                                 {0.0, -179.95, "Western 0", 0},
                                                                 {30.0, 179.95, "Eastern 30", 0},
                                                                 {30.0, -179.8, "Western 30", 0},
                                                                 {0.0, 170.0, "Far east", 0},
                                                                 {89.9, 0.0, "Polar 0", 0},
                                                                 {89.9, -179.0, "Polar 180", 0},
                                                                 {89.0, 170.0, "Polar 170 below", 0}}));
        QVERIFY(table);
        const auto found = table->nearest(latitude, longitude);
        QVERIFY(found);
        QCOMPARE(table->name(found->index), nearest);
        // Measured to the coordinates as the table returns them, so rounding in storage does not
        // count against the 5 m allowed below.
        const double expected =
            QGeoCoordinate(latitude, longitude)
                .distanceTo(QGeoCoordinate(table->latitude(found->index), table->longitude(found->index)));
        QVERIFY(std::abs(found->distanceMetres - expected) < 5.0);
    }

    // The index finds what a scan of every place finds, on a synthetic table small enough to scan:
    // places spread over the globe, crowded near the poles and on both sides of the date line.
    void indexAgreesWithAFullScan()
    {
        // The fixed seed gives the same places and queries on each run, so a failure can be
        // repeated.
        QRandomGenerator random(20240601);
        // The arcsine of a uniform value in -1 to 1 spreads points evenly over the sphere's
        // surface. Drawing the latitude itself uniformly would crowd them towards the poles.
        const auto anywhere = [&random] {
            return QGeoCoordinate(std::asin(random.generateDouble() * 2 - 1) * 180 / M_PI,
                                  random.generateDouble() * 360 - 180);
        };
        QList<test::FixturePlace> places;
        for (int i = 0; i < 3000; ++i) {
            QGeoCoordinate at = anywhere();
            // A third of the places move to within 10 degrees of a pole and a third to within 5
            // degrees of the date line. copysign keeps them in their hemisphere. So P0 stays where
            // it fell, P1 is polar and P2 is near the date line.
            if (i % 3 == 1)
                at.setLatitude(std::copysign(80 + random.generateDouble() * 10, at.latitude()));
            else if (i % 3 == 2)
                at.setLongitude(std::copysign(175 + random.generateDouble() * 5, at.longitude()));
            places.append({at.latitude(), at.longitude(), QStringLiteral("P%1").arg(i)});
        }
        const auto table = PlaceTable::fromCompressed(makeTable(places));
        QVERIFY(table);
        QCOMPARE(table->size(), 3000);
        for (int query = 0; query < 300; ++query) {
            const QGeoCoordinate at = anywhere();
            double best = std::numeric_limits<double>::infinity();
            for (int i = 0; i < table->size(); ++i)
                best = std::min(best, at.distanceTo(QGeoCoordinate(table->latitude(i), table->longitude(i))));
            const auto found = table->nearest(at.latitude(), at.longitude());
            QVERIFY(found);
            const double foundDistance =
                at.distanceTo(QGeoCoordinate(table->latitude(found->index), table->longitude(found->index)));
            // Compares distances and not indexes: with two places almost equally far away,
            // rounding may pick either, and both are right within a metre.
            QVERIFY2(foundDistance <= best + 1.0,
                     qPrintable(QStringLiteral("at %1, %2").arg(at.latitude()).arg(at.longitude())));
        }
    }

    void damagedTablesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const QByteArray good = test::placeTableBytes({{1, 2, "A", 0}});
        // The record starts at byte 36, after 8 bytes of magic and seven 4-byte header fields.
        // Records are 24 bytes long, and the offsets added to this below depend on that layout.
        constexpr int place = 8 + 7 * 4; // the first place record
        // The undamaged table must load first; otherwise the rows below could be refused for some
        // other reason than the damage they name.
        QVERIFY(PlaceTable::fromCompressed(qCompress(good)));
        QTest::addRow("not compressed") << QByteArray("HGPLACE2 garbage");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("wrong magic") << qCompress(QByteArray("XXPLACE2") + good.mid(8));
        QTest::addRow("older format") << qCompress(QByteArray("HGPLACE1") + good.mid(8));
        // Cut before compressing, so that it still unpacks and the check of the table itself has
        // to notice the missing bytes.
        QTest::addRow("truncated") << qCompress(good.chopped(3));
        QByteArray badCountry = good;
        // The table has one country, so 0 is the only valid index. It is a 16-bit field at byte 18
        // of the record, with the zone index after it at byte 20.
        qToLittleEndian<quint16>(7, badCountry.data() + place + 18);
        QTest::addRow("country index out of range") << qCompress(badCountry);
        QByteArray badZone = good;
        qToLittleEndian<quint16>(3, badZone.data() + place + 20);
        QTest::addRow("zone index out of range") << qCompress(badZone);
        QByteArray badName = good;
        qToLittleEndian<quint32>(100000, badName.data() + place + 8);
        QTest::addRow("name beyond the strings") << qCompress(badName);
        QByteArray badLatitude = good;
        qToLittleEndian<quint32>(quint32(9100000), badLatitude.data() + place);
        QTest::addRow("latitude beyond the pole") << qCompress(badLatitude);
        QByteArray hugeCount = good;
        // The value is 16 short of 2 to the power of 32, so size arithmetic done in 32 bits could
        // wrap to something that seems to fit.
        qToLittleEndian<quint32>(0xFFFFFFF0u, hugeCount.data() + 8 + 16);
        QTest::addRow("key count that would overflow") << qCompress(hugeCount);
        QByteArray unterminated = good;
        // The last byte ends the final string. Without it, reading that name would run past the
        // end of the data.
        unterminated.back() = 'x';
        QTest::addRow("strings not terminated") << qCompress(unterminated);
        // Two countries, so the second one's name is checked too: { name, code } for each, after the
        // place records and the two divisions.
        QByteArray badCountryName =
            test::placeTableBytes({{1, 2, "A", 0}, {3, 4, "B", 0, 1000, "UTC", "FR"}});
        // Skips two places, two divisions and the first country's 8 bytes, which lands on the name
        // of the second country, at byte 100.
        qToLittleEndian<quint32>(100000, badCountryName.data() + place + 2 * 24 + 2 * 4 + 8);
        QTest::addRow("second country's name beyond the strings") << qCompress(badCountryName);

        // Three places, the last two districts of the first: { place, city } for each, after the
        // places, two divisions, one country, one zone and the three keys.
        const QList<test::FixturePlace> districts = {
            {1, 2, "A", 0},
            {1.01, 2, "A North", 0, 900, "UTC", "TL", -1, {}, true, 0},
            {1.02, 2, "A South", 0, 800, "UTC", "TL", -1, {}, true, 0}};
        const QByteArray withDistricts = test::placeTableBytes(districts);
        QVERIFY(PlaceTable::fromCompressed(qCompress(withDistricts)));
        const int districtsAt = place + 3 * 24 + 2 * 4 + 8 + 4 + 5 * 8;
        // Works on a fresh copy, so a row carries one damage only. Entries are 8 bytes: offset 4
        // is the first district's city, offset 8 the second district's place.
        const auto damageDistricts = [&](int offset, quint32 value) {
            QByteArray damaged = withDistricts;
            qToLittleEndian<quint32>(value, damaged.data() + districtsAt + offset);
            return qCompress(damaged);
        };
        QTest::addRow("district beyond the table") << damageDistricts(8, 3);
        // The second entry now names place 1, the same as the first, so the places no longer
        // increase.
        QTest::addRow("districts out of order") << damageDistricts(8, 1);
        QTest::addRow("city beyond the table") << damageDistricts(4, 5);
        // Place 2 exists, so a range check alone would accept it; it is refused because it is
        // itself a district.
        QTest::addRow("a district's city is a district") << damageDistricts(4, 2);
    }
    void damagedTablesAreRefused()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!PlaceTable::fromCompressed(data));
    }

    // The program reads the table with its tree as it is stored, so a damaged tree must be refused
    // too: a node naming a place that is not there, or a tree a search cannot trust.
    void damagedTreesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("data");
        const auto table = PlaceTable::fromCompressed(
            makeTable({{0, 0, "West", 0}, {0, 10, "Middle", 0}, {0, 20, "East", 0}}));
        QVERIFY(table);
        const QByteArray good = table->data();
        QVERIFY(PlaceTable::fromIndexed(good));
        // The two loaders take different forms: fromCompressed() the builder's table without a
        // tree, fromIndexed() the unpacked table with one. Neither accepts the other's.
        QVERIFY(!PlaceTable::fromCompressed(qCompress(good)));
        constexpr int tree = 8 + 7 * 4 + 3 * 24; // the first node, after the three places
        // Applies one change to a copy of the good table. A node has 16 bytes: float coordinates
        // first, then at byte 12 a word with the place in its low 30 bits and the split axis in
        // the top two.
        const auto node = [&good](int index, auto change) {
            QByteArray damaged = good;
            change(damaged.data() + tree + index * 16);
            return damaged;
        };
        const auto word = [](const char* at) { return qFromLittleEndian<quint32>(at + 12); };
        QTest::addRow("the builder's form") << test::placeTableBytes({{1, 2, "A", 0}});
        QTest::addRow("tree cut short") << good.chopped(16);
        QTest::addRow("place beyond the table")
            << node(0, [](char* at) { qToLittleEndian<quint32>(3, at + 12); });
        // Keeps node 0's axis bits and takes the place from node 1. The index is in range, so only
        // a check for repeated places can refuse it.
        QTest::addRow("a place twice") << node(0, [&](char* at) {
            qToLittleEndian<quint32>(
                (word(at) & ~0x3FFFFFFFu) | (word(good.constData() + tree + 16) & 0x3FFFFFFFu), at + 12);
        });
        // Sets both axis bits, giving 3, while a point in space has only axes 0 to 2.
        QTest::addRow("no such axis")
            << node(1, [&](char* at) { qToLittleEndian<quint32>(word(at) | 3u << 30, at + 12); });
        QTest::addRow("point off the sphere") << node(0, [](char* at) { qToLittleEndian<float>(2.0f, at); });
        // Comparisons with NaN are false, so a test written as "refuse if greater than the limit"
        // would let this through.
        QTest::addRow("point not a number")
            << node(0, [](char* at) { qToLittleEndian<float>(std::numeric_limits<float>::quiet_NaN(), at); });
        // Exchanges nodes 0 and 2 whole, 16 bytes each, around the middle one. Both stay valid by
        // themselves and no place is repeated; only their order against the middle node's split is
        // wrong.
        QByteArray swapped = good;
        for (int i = 0; i < 16; ++i)
            std::swap(swapped[tree + i], swapped[tree + 32 + i]);
        QTest::addRow("sides of a split swapped") << swapped;
    }
    void damagedTreesAreRefused()
    {
        QFETCH(QByteArray, data);
        QVERIFY(!PlaceTable::fromIndexed(data));
    }

    void resultsArriveLater()
    {
        OfflineReverseGeocoder geocoder;
        bool called = false;
        QList<PlaceRecord> result;
        // The callback writes to locals captured by reference, so it has to run before this test
        // returns; the wait below sees to that.
        geocoder.reverseGeocode(QGeoCoordinate(49.8397, 24.0297),
                                [&](const QList<PlaceRecord>& places, const std::optional<QString>&) {
                                    called = true;
                                    result = places;
                                });
        // The callback must not run inside reverseGeocode() itself: it comes later through the
        // event loop, which QTRY_VERIFY keeps turning.
        QVERIFY(!called);
        QTRY_VERIFY(called);
        QCOMPARE(result.size(), 1);
        QCOMPARE(placeName(result[0]), QStringLiteral("Lviv, Ukraine"));

        // Starts as false, so it becomes true only when the callback has run with an empty list.
        // The error is set in the same call, so it can be read as soon as the wait ends.
        bool sea = false;
        std::optional<QString> error;
        geocoder.reverseGeocode(QGeoCoordinate(0, -140),
                                [&](const QList<PlaceRecord>& places, const std::optional<QString>& e) {
                                    sea = places.isEmpty();
                                    error = e;
                                });
        QTRY_VERIFY(sea);
        // Finding no place is reported with an error as well as an empty list, unlike lookup(),
        // which only returns the empty list.
        QVERIFY(error);
    }
};

// Creates a QCoreApplication without a GUI, whose event loop resultsArriveLater() needs for its
// callbacks.
QTEST_GUILESS_MAIN(TestReverseGeocoder)
#include "test_reverse_geocoder.moc"
