// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityCatalog.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "SearchResults.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;
using namespace hourglide::search;
using hourglide::test::utc;

namespace {

// Passed as the home zone: days and offsets in the descriptions are told from here, UTC+1 at the
// instant below.
const QTimeZone zagreb("Europe/Zagreb");
// Friday evening in Zagreb.
const QDateTime friday = utc("2026-12-18T19:57:00Z");

// name|zone for each city, in stored order.
QList<City> saved(const QStringList& rows)
{
    // A row is split at its first bar. The zone lookup is dereferenced at once, so rows may only
    // use zones the database has.
    QList<City> list;
    for (const QString& row : rows)
        list.append(City::make(row.section(u'|', 0, 0), *time::zoneFromIdentifier(row.section(u'|', 1)), {}));
    return list;
}

// Each result as "name|zone", saved ones marked "*": what the user reads, whatever the ids are.
QStringList named(const QStringList& ids, const QList<City>& cities)
{
    QStringList names;
    for (const QString& id : ids) {
        // Ids are resolved against the list they were made from. "saved:Asia/Tokyo:Tokyo" becomes
        // "*Tokyo|Asia/Tokyo"; an id that fails stays visible as "unresolved", which the tests
        // filter for.
        const std::optional<ResultCity> city = resolve(id, cities, PlaceSearch::bundled());
        names.append(city ? (city->saved ? "*" : "") + city->name + "|" + time::identifierOf(city->zone)
                          : "unresolved " + id);
    }
    return names;
}

} // namespace

// The desktop's search for cities: what is found and in what order, what each result says, and
// what no caller can make it do.
class TestSearchResults final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // When this fails, Qt Test runs none of the tests. Later code uses the pointer without
    // checking it.
    void initTestCase() { QVERIFY(PlaceSearch::bundled()); }

    void queryFromTerms_data()
    {
        QTest::addColumn<QStringList>("terms");
        QTest::addColumn<QString>("query");
        QTest::addRow("none") << QStringList{} << "";
        QTest::addRow("blank") << QStringList{"  ", "\t"} << "";
        QTest::addRow("words joined") << QStringList{"new", "york"} << "new york";
        // Each term is trimmed and empty ones are dropped before joining, so no double blank is
        // left in the middle. Upper and lower case stay as typed.
        QTest::addRow("blanks trimmed") << QStringList{" New ", "", "York\t"} << "New York";
        // The limit itself is still allowed, and the joined text must also fit within
        // maxQueryLength.
        QTest::addRow("as many terms as allowed")
            << QStringList(maxTerms, "a") << QStringList(maxTerms, "a").join(' ');
        // One term too many empties the whole query; it is not cut to the first maxTerms words.
        QTest::addRow("more terms than anyone types") << QStringList(maxTerms + 1, "a") << "";
        QTest::addRow("ten thousand terms") << QStringList(10000, "tokyo") << "";
        // The same holds for length: one character over gives nothing rather than a shortened
        // query.
        QTest::addRow("longer than any name") << QStringList{QString(maxQueryLength + 1, 'x')} << "";
        QTest::addRow("a megabyte") << QStringList{QString(1 << 20, 'x')} << "";
    }
    void queryFromTerms()
    {
        QFETCH(QStringList, terms);
        QFETCH(QString, query);
        QCOMPARE(queryFor(terms), query);
    }

    void savedCitiesFirst_data()
    {
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("first");
        QTest::addRow("a saved city stands for its catalog row")
            << QStringList{"Zagreb|Europe/Zagreb", "Tokyo|Asia/Tokyo"} << "tokyo"
            << QStringList{"*Tokyo|Asia/Tokyo"};
        // "japan" is no part of the saved name. The city is found through its catalog row and
        // still comes before the unsaved cities of that country.
        QTest::addRow("found through its catalog country")
            << QStringList{"Tokyo|Asia/Tokyo"} << "japan"
            << QStringList{"*Tokyo|Asia/Tokyo", "Osaka|Asia/Tokyo", "Kyoto|Asia/Tokyo"};
        // Auckland is stored first but comes third: New York and Newport start with "new", while
        // Auckland matches only by its country, New Zealand. The catalog then repeats the pattern
        // with New Orleans before Wellington.
        QTest::addRow("name start west to east, then country; then the catalog")
            << QStringList{"Auckland|Pacific/Auckland", "Newport|Europe/London", "New York|America/New_York"}
            << "new"
            << QStringList{"*New York|America/New_York", "*Newport|Europe/London",
                           "*Auckland|Pacific/Auckland", "New Orleans|America/Chicago",
                           "Wellington|Pacific/Auckland"};
        // Both names start with "to", so the zone decides: Toronto at UTC-5 goes before Tokyo at
        // UTC+9, against the stored order.
        QTest::addRow("west to east within a group")
            << QStringList{"Tokyo|Asia/Tokyo", "Toronto|America/Toronto"} << "to"
            << QStringList{"*Toronto|America/Toronto", "*Tokyo|Asia/Tokyo"};
        QTest::addRow("a name of the user's own")
            << QStringList{"Mum's place|Europe/London"} << "mum" << QStringList{"*Mum's place|Europe/London"};
        // Names that start with "ber" come first; Canberra, which only contains it, follows.
        QTest::addRow("the catalog as the add panel lists it")
            << QStringList{} << "ber"
            << QStringList{"Berlin|Europe/Berlin", "Bern|Europe/Zurich", "Bergen|Europe/Oslo",
                           "Canberra|Australia/Sydney"};
    }
    void savedCitiesFirst()
    {
        QFETCH(QStringList, cities);
        QFETCH(QString, query);
        QFETCH(QStringList, first);
        const QList<City> list = saved(cities);
        const QStringList results = named(resultIDs(query, list, friday, PlaceSearch::bundled()), list);
        // Only the start of the list is fixed, so further matches may follow it.
        QCOMPARE(results.mid(0, first.size()), first);
        // Every result names something, and none twice.
        QCOMPARE(results.filter("unresolved").size(), 0);
        // The set is built from names and zones, not ids, so two different ids that read the same
        // to the user also count as a repeat.
        QCOMPARE(QSet<QString>(results.begin(), results.end()).size(), results.size());
    }

    void placesAfterTheCatalog()
    {
        // "Split" is no catalog city; the place table has it.
        const QStringList results = named(resultIDs("split", {}, friday, PlaceSearch::bundled()), {});
        QVERIFY(!results.isEmpty());
        QCOMPARE(results.first(), QStringLiteral("Split|Europe/Zagreb"));
        // Without the place table, only the catalog answers.
        QCOMPARE(resultIDs("split", {}, friday, nullptr), QStringList());
        // The search runs without the place table here. named() still uses it, but only to turn
        // the ids back into names.
        QCOMPARE(named(resultIDs("zagreb", {}, friday, nullptr), {}), QStringList{"Zagreb|Europe/Zagreb"});
    }

    void boundedResults()
    {
        // "a" matches more than fits, so the list is cut to exactly maxResults.
        QCOMPARE(resultIDs("a", {}, friday, PlaceSearch::bundled()).size(), maxResults);
        QCOMPARE(resultIDs("   ", {}, friday, PlaceSearch::bundled()), QStringList());
        // The length limit holds in resultIDs() as well, for a query that did not pass through
        // queryFor().
        QCOMPARE(resultIDs(QString(1 << 20, 'a'), {}, friday, PlaceSearch::bundled()), QStringList());
    }

    void metasSayTimeDayOffsetAndZone()
    {
        const QList<City> list = saved({"Tokyo|Asia/Tokyo", "Zagreb|Europe/Zagreb"});
        // Tokyo's results are put first, so the first meta below is that of the saved Tokyo.
        const QStringList ids = resultIDs("tokyo", list, friday, PlaceSearch::bundled()) +
                                resultIDs("zagreb", list, friday, PlaceSearch::bundled());
        const QList<ResultMeta> metas = resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled());
        // One meta for each id up to maxResults. The two searches together may give more ids than
        // that.
        QCOMPARE(metas.size(), std::min<qsizetype>(ids.size(), maxResults));
        QCOMPARE(metas.first().id, ids.first());
        QCOMPARE(metas.first().name,
                 QStringLiteral("Tokyo ") + friday.toTimeZone(QTimeZone("Asia/Tokyo")).toString("HH:mm"));
        // It is 20:57 on Friday in Zagreb and 04:57 on Saturday in Tokyo, hence "Tomorrow"; the
        // offset is 9 - 1 = 8 hours. "(Sat)" is there because Saturday is a day off in the
        // standard week.
        QCOMPARE(metas.first().description, QStringLiteral("Tomorrow (Sat), +8h, Asia/Tokyo"));
        // Two separators mean three parts, day, offset and zone, whether the result is saved or
        // not.
        for (const ResultMeta& meta : metas)
            QVERIFY2(meta.description.count(", ") == 2, qPrintable(meta.description));
    }

    // A saved city with a week of its own names its day off as its row does; without one, the
    // standard week holds.
    void savedCitySaysItsOwnDayOff()
    {
        const QTimeZone jerusalem("Asia/Jerusalem");
        // The test needs a Friday in Jerusalem too. At UTC+2 it is 21:57, the same date as in
        // Zagreb, so the description says "Today".
        QCOMPARE(friday.toTimeZone(jerusalem).date().dayOfWeek(), int(Qt::Friday));
        QList<City> list = saved({"Tel Aviv office|Asia/Jerusalem"});
        WorkingHours own;
        own.startMinute = 10 * 60;
        own.endMinute = 19 * 60;
        // Friday is outside this week, so it is a day off for this city although the standard week
        // works on it.
        own.days = WorkDays::sundayToThursday();
        list[0].hours = own;
        const QStringList ids = resultIDs("tel aviv office", list, friday, PlaceSearch::bundled());
        QVERIFY(!ids.isEmpty());
        // The metas below are read with first(), so the saved city has to be the first result.
        QCOMPARE(named(ids.mid(0, 1), list), QStringList("*Tel Aviv office|Asia/Jerusalem"));
        QVERIFY2(resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled())
                     .first()
                     .description.startsWith(QStringLiteral("Today (Fri), ")),
                 "the day off is not named");
        // The ids can be used again: they hold the zone and the name, not the hours. With the
        // standard week Friday is a workday and is no longer named.
        list[0].hours.reset();
        QVERIFY(resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled())
                    .first()
                    .description.startsWith(QStringLiteral("Today, ")));
    }

    void idsThatNameNothing_data()
    {
        QTest::addColumn<QString>("id");
        // Both sizes come from the loaded data, so the "past the end" rows test the first number
        // that is not valid, however the data grows.
        const int catalogSize = int(cityCatalog().size());
        const int places = PlaceSearch::bundled()->table().size();
        QTest::addRow("empty") << "";
        QTest::addRow("not ours") << "special:show-all";
        QTest::addRow("saved without a name") << "saved:Asia/Tokyo";
        // Zone and name must both match one saved city. Here the zone fits and the name does not;
        // in the next row it is the other way round.
        QTest::addRow("saved but not in the list") << "saved:Asia/Tokyo:Osaka";
        QTest::addRow("saved with another zone") << "saved:Europe/Paris:Tokyo";
        QTest::addRow("saved, zone not in the database") << "saved:Nowhere/Zone:Tokyo";
        QTest::addRow("catalog without a row") << "catalog:";
        QTest::addRow("catalog row below") << "catalog:-1";
        // "catalog:1" is a real row, but "+1" and "01" are refused even though a lenient parser
        // would read them as 1. A row has one spelling only.
        QTest::addRow("catalog row with a sign") << "catalog:+1";
        QTest::addRow("catalog row with a leading zero") << "catalog:01";
        QTest::addRow("catalog row past the end") << "catalog:" + QString::number(catalogSize);
        QTest::addRow("catalog row as an exponent") << "catalog:1e3";
        // Twenty nines do not fit in 64 bits either. The number must be refused, not wrapped round
        // to some existing row.
        QTest::addRow("catalog row beyond int") << "catalog:99999999999999999999";
        QTest::addRow("place past the end") << "place:" + QString::number(places);
        QTest::addRow("place with blanks") << "place: 5";
        QTest::addRow("a megabyte") << "catalog:" + QString(1 << 20, '1');
    }
    void idsThatNameNothing()
    {
        QFETCH(QString, id);
        const QList<City> list = saved({"Tokyo|Asia/Tokyo"});
        QVERIFY(!resolve(id, list, PlaceSearch::bundled()));
        // A failed id is left out of the metas, so asking for it alone gives an empty list.
        QCOMPARE(resultMetas({id}, list, friday, zagreb, PlaceSearch::bundled()), QList<ResultMeta>());
    }

    void metasAskedForInBulk()
    {
        const QList<City> list = saved({"Tokyo|Asia/Tokyo"});
        const QString tokyo = resultIDs("tokyo", list, friday, PlaceSearch::bundled()).first();
        // Unknown ids are left out; past maxResults nothing more is looked at.
        QStringList ids{"bogus", tokyo, "catalog:1"};
        // "bogus" is skipped without ending the loop: the two ids after it are both answered.
        QCOMPARE(resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled()).size(), 2);
        ids = QStringList(10000, tokyo);
        // Repeated ids are not merged; each copy counts until the limit is reached.
        QCOMPARE(resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled()).size(), maxResults);
        ids = QStringList(maxResults, QStringLiteral("bogus")) << tokyo;
        // Unknown ids use up the limit too. The valid id stands at place maxResults + 1 and is not
        // reached, so the work is bounded by the ids read, not by the metas found.
        QCOMPARE(resultMetas(ids, list, friday, zagreb, PlaceSearch::bundled()).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSearchResults)
#include "test_search_results.moc"
