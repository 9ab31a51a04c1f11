// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityCatalog.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "PlaceTableFixture.h"
#include "SearchFold.h"
#include "TimeServices.h"

#include <QSet>
#include <QTest>

using namespace hourglide;
using test::FixturePlace;

namespace {

// Most populous first, as the table is ordered.
const QList<FixturePlace> fixturePlaces = {
    {-23.5, -46.6, QStringLiteral("São Paulo"), 0, 10000000, QStringLiteral("America/Sao_Paulo"),
     QStringLiteral("BR")},
    {34.05, -118.24, QStringLiteral("Los Angeles"), 1, 3900000, QStringLiteral("America/Los_Angeles"),
     QStringLiteral("US")},
    {52.5, 13.4, QStringLiteral("Berlin"), 0, 3400000, QStringLiteral("Europe/Berlin"), QStringLiteral("DE")},
    {50.45,
     30.52,
     QStringLiteral("Kyiv"),
     1,
     2800000,
     QStringLiteral("Europe/Kyiv"),
     QStringLiteral("UA"),
     -1,
     {QStringLiteral("Kiev")}},
    {54.35, 18.65, QStringLiteral("Gdańsk"), 0, 460000, QStringLiteral("Europe/Warsaw"),
     QStringLiteral("PL")},
    {47.56, -52.71, QStringLiteral("St. John's"), 0, 99000, QStringLiteral("America/St_Johns"),
     QStringLiteral("CA")},
    {48.14, 11.58, QStringLiteral("Sankt Berlin"), -1, 5000, QStringLiteral("Europe/Berlin"),
     QStringLiteral("DE")},
    {-22.9, -47.0, QStringLiteral("Saopaulinho"), -1, 2000, QStringLiteral("America/Sao_Paulo"),
     QStringLiteral("BR")},
};

// A city with one district of it, a district whose city is not known, and a whole place of the same
// name elsewhere, smaller than either district.
const QList<FixturePlace> districtPlaces = {
    {47.37, 8.54, QStringLiteral("Zürich"), 0, 340000, QStringLiteral("Europe/Zurich"), QStringLiteral("CH")},
    {47.41,
     8.54,
     QStringLiteral("Zürich (Kreis 11)"),
     0,
     54000,
     QStringLiteral("Europe/Zurich"),
     QStringLiteral("CH"),
     -1,
     {},
     true,
     0},
    {47.40,
     8.60,
     QStringLiteral("Zürichberg West"),
     0,
     30000,
     QStringLiteral("Europe/Zurich"),
     QStringLiteral("CH"),
     -1,
     {},
     true,
     -1},
    {42.19, -88.09, QStringLiteral("Lake Zurich"), 1, 20000, QStringLiteral("America/Chicago"),
     QStringLiteral("US")},
};

// The place of the real table with this name in this country.
int placeNamed(const PlaceTable& table, QStringView name, QStringView countryCode)
{
    for (int i = 0; i < table.size(); ++i) {
        // The name alone isn't enough, since the same name occurs in several countries. If two
        // rows share both, the first one is returned.
        if (table.name(i) == name && table.countryCode(i) == countryCode)
            return i;
    }
    // No valid index, so callers must check for it before asking the table about the place.
    return -1;
}

// Keeps the order, so a comparison with the result checks the ranking as well as the choice of
// places.
QStringList names(const QList<PlaceChoice>& places)
{
    QStringList list;
    for (const PlaceChoice& place : places)
        list.append(place.name);
    return list;
}

// The same for the search itself, which returns row numbers of the table and not finished choices.
QStringList names(const PlaceTable& table, const QList<int>& indices)
{
    QStringList list;
    for (const int i : indices)
        list.append(table.name(i));
    return list;
}

} // namespace

// Goes from the inside out. Folding makes typed text and names comparable, PlaceSearch::find()
// turns a query into rows of a PlaceTable, and morePlaces() turns those into the choices shown
// below the matches of the city catalog. Small tables built here pin the matching and ranking
// rules, where each row is known. The bundled table is used for real names and for its agreement
// with the catalog and the time zones.
class TestPlaceSearch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::addRow("accents") << QStringLiteral("São Paulo") << QStringLiteral("sao paulo");
        // An "a" followed by a combining tilde must fold like the single letter "ã", since the two
        // look the same on screen.
        QTest::addRow("decomposed accents") << QStringLiteral("Sa\u0303o") << QStringLiteral("sao");
        QTest::addRow("sharp s") << QStringLiteral("Großenhain") << QStringLiteral("grossenhain");
        QTest::addRow("capital sharp s") << QStringLiteral("GROẞ") << QStringLiteral("gross");
        // In Unicode the lower-case form of this letter is an "i" with a combining dot, which has
        // to go as well.
        QTest::addRow("dotted capital I") << QStringLiteral("İzmir") << QStringLiteral("izmir");
        // The dotless "ı" has no accent to strip, so it needs a mapping of its own.
        QTest::addRow("dotless i") << QStringLiteral("Diyarbakır") << QStringLiteral("diyarbakir");
        // "Ł" and "Ø" don't decompose into a letter and a mark, so removing accents would leave
        // them as they are.
        QTest::addRow("stroke letters") << QStringLiteral("Łódź Øresund") << QStringLiteral("lodz oresund");
        // An apostrophe vanishes and joins its neighbours, so "John's" becomes "johns". A full
        // stop separates words, but with the blank after it makes one blank.
        QTest::addRow("apostrophe and full stop")
            << QStringLiteral("St. John's") << QStringLiteral("st johns");
        QTest::addRow("typographic apostrophe") << QStringLiteral("Kuril’sk") << QStringLiteral("kurilsk");
        // The full stop between D and C becomes a blank. The comma and the blank after it become
        // one, and the last full stop leaves nothing at the end.
        QTest::addRow("hyphen and comma")
            << QStringLiteral("Washington, D.C.") << QStringLiteral("washington d c");
        QTest::addRow("blanks collapse") << QStringLiteral("  New   York ") << QStringLiteral("new york");
        // Nothing is left to search for, so such text folds to the same result as a blank one.
        QTest::addRow("only punctuation") << QStringLiteral("-- .") << QString();
        // Greek writes a different small sigma at the end of a word. The folded text uses the
        // ordinary one there too, so a word matches whether or not more letters follow.
        QTest::addRow("final sigma") << QStringLiteral("ΑΘΗΝΑΣ") << QStringLiteral("αθηνασ");
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(foldForSearch(text), folded);
    }

    // A query can match the start of a word in a name, another name of the place, a zone
    // identifier or a zone abbreviation. The expected lists follow the table, most populous first.
    void findsByNameZoneAndAbbreviation_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("without accent") << "sao" << QStringList{"São Paulo", "Saopaulinho"};
        QTest::addRow("with accent") << "SÃO" << QStringList{"São Paulo", "Saopaulinho"};
        // The match is on the other name, but the result carries the table's main name.
        QTest::addRow("other name") << "kiev" << QStringList{"Kyiv"};
        // "Saopaulinho" contains these letters nearly in full, but no word of it starts with
        // "paulo".
        QTest::addRow("later word") << "paulo" << QStringList{"São Paulo"};
        QTest::addRow("later word, several") << "berl" << QStringList{"Berlin", "Sankt Berlin"};
        QTest::addRow("punctuation as typed") << "St. John's" << QStringList{"St. John's"};
        QTest::addRow("punctuation left out") << "st johns" << QStringList{"St. John's"};
        QTest::addRow("stroke letter") << "gdan" << QStringList{"Gdańsk"};
        QTest::addRow("inside a word is no match") << "erlin" << QStringList{};
        // Matches by zone and not by name: both places keep Europe/Berlin, and the case of the
        // query doesn't matter.
        QTest::addRow("whole zone id") << "europe/berlin" << QStringList{"Berlin", "Sankt Berlin"};
        // The slash at the end asks for the zones of a whole area, so Kyiv and Gdańsk join the two
        // places in Europe/Berlin.
        QTest::addRow("zone area") << "Europe/" << QStringList{"Berlin", "Kyiv", "Gdańsk", "Sankt Berlin"};
        // An identifier counts when it is complete or ends at the slash. A few letters of its last
        // part match nothing.
        QTest::addRow("part of a zone id") << "Europe/Ber" << QStringList{};
        // The search is built for a day in January, yet the summer abbreviation is found: both of
        // a zone's abbreviations count, whatever the season.
        QTest::addRow("summer abbreviation") << "PDT" << QStringList{"Los Angeles"};
        QTest::addRow("winter abbreviation") << "pst" << QStringList{"Los Angeles"};
        // Europe/Berlin and Europe/Warsaw share this abbreviation. Kyiv keeps Eastern European
        // Time and stays out.
        QTest::addRow("abbreviation of two zones")
            << "CET" << QStringList{"Berlin", "Gdańsk", "Sankt Berlin"};
        QTest::addRow("blank") << "   " << QStringList{};
    }
    void findsByNameZoneAndAbbreviation()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        const auto table = PlaceTable::fromCompressed(test::makePlaceTable(fixturePlaces));
        QVERIFY(table);
        // A fixed winter day, so the abbreviations don't depend on when the test runs.
        const PlaceSearch search(*table, QDateTime(QDate(2026, 1, 15), QTime(12, 0), QTimeZone::utc()));
        // The fixture has eight places, so the limit of 8 can't cut off a match.
        QCOMPARE(names(*table, search.find(query, 8)), expected);
    }

    void limitAndSkip()
    {
        const auto table = PlaceTable::fromCompressed(test::makePlaceTable(fixturePlaces));
        QVERIFY(table);
        const PlaceSearch search(*table);
        // Four places match the area, and the limit keeps the two most populous.
        QCOMPARE(names(*table, search.find(u"Europe/", 2)), (QStringList{"Berlin", "Kyiv"}));
        // Returning true leaves the place out.
        const auto notBerlin = [&](int place) { return table->name(place) == u"Berlin"; };
        QCOMPARE(names(*table, search.find(u"berlin", 8, notBerlin)), QStringList{"Sankt Berlin"});
        // A skipped place doesn't use up the limit. With Berlin gone, Gdańsk moves up and there
        // are still two results.
        QCOMPARE(names(*table, search.find(u"Europe/", 2, notBerlin)), (QStringList{"Kyiv", "Gdańsk"}));
    }

    // By row number, 0 is Zürich, 1 its Kreis 11, 2 a district without a known city, and 3 Lake
    // Zurich. Both districts have more people than Lake Zurich, so their place below it comes from
    // the district rule and not from population.
    void districtsComeLastAndGoWithTheirCity_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("cityShownElsewhere");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("the city listed: its district left out, the other below whole places")
            << "zurich" << 8 << false << QStringList{"Zürich", "Lake Zurich", "Zürichberg West"};
        // Skipping the city takes its own district with it. The district whose city is unknown has
        // nothing to go with and stays.
        QTest::addRow("the city shown elsewhere")
            << "zurich" << 8 << true << QStringList{"Lake Zurich", "Zürichberg West"};
        // The city doesn't match this query, so it neither appears nor hides its district.
        QTest::addRow("only the district matches")
            << "kreis" << 8 << false << QStringList{"Zürich (Kreis 11)"};
        // Districts get what the whole places leave over, which is nothing here.
        QTest::addRow("whole places fill the limit")
            << "zurich" << 2 << false << QStringList{"Zürich", "Lake Zurich"};
        // Lake Zurich keeps America/Chicago and drops out. The rule about the city's district
        // holds for zone matches too.
        QTest::addRow("by zone") << "Europe/Zurich" << 8 << false << QStringList{"Zürich", "Zürichberg West"};
        QTest::addRow("by zone, the city shown elsewhere")
            << "Europe/Zurich" << 8 << true << QStringList{"Zürichberg West"};
    }
    void districtsComeLastAndGoWithTheirCity()
    {
        QFETCH(QString, query);
        QFETCH(int, limit);
        QFETCH(bool, cityShownElsewhere);
        QFETCH(QStringList, expected);
        const auto table = PlaceTable::fromCompressed(test::makePlaceTable(districtPlaces));
        QVERIFY(table);
        // Checks the fixture first, so that a fault in building the table isn't taken for one in
        // the search.
        QVERIFY(table->isDistrict(1) && table->isDistrict(2) && !table->isDistrict(0));
        QCOMPARE(table->cityOf(1), 0);
        QCOMPARE(table->cityOf(2), std::nullopt);
        // A whole place has no city either, as with the district of an unknown city. An empty
        // cityOf() therefore doesn't tell the two apart, and isDistrict() has to be asked.
        QCOMPARE(table->cityOf(0), std::nullopt);
        const PlaceSearch search(*table);
        // Plays the part of a caller that already shows row 0, the city, in another list.
        const auto shown = [&](int place) { return cityShownElsewhere && place == 0; };
        QCOMPARE(names(*table, search.find(query, limit, shown)), expected);
    }

    // What the build's table calls a district, and of which city, for rows people meet.
    void realTableDistricts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("countryCode");
        QTest::addColumn<bool>("district");
        QTest::addColumn<QString>("city"); // empty: none known
        QTest::addRow("Zürich's Kreis")
            << QStringLiteral("Zürich (Kreis 3)") << QStringLiteral("CH") << true << QStringLiteral("Zürich");
        QTest::addRow("a Kreis' quarter") << QStringLiteral("Zürich (Kreis 12) / Hirzenbach")
                                          << QStringLiteral("CH") << true << QStringLiteral("Zürich");
        QTest::addRow("a Kreis GeoNames codes as a whole place")
            << QStringLiteral("Stadt Winterthur (Kreis 1)") << QStringLiteral("CH") << true
            << QStringLiteral("Winterthur");
        // The table has this district twice, under two names. Both rows must lead to the same
        // city, or one of them would be listed beside Berlin.
        QTest::addRow("a Berlin district under the city's name")
            << QStringLiteral("Berlin Köpenick") << QStringLiteral("DE") << true << QStringLiteral("Berlin");
        QTest::addRow("the same district under its own name")
            << QStringLiteral("Köpenick") << QStringLiteral("DE") << true << QStringLiteral("Berlin");
        QTest::addRow("an arrondissement")
            << QStringLiteral("Marseille 13") << QStringLiteral("FR") << true << QStringLiteral("Marseille");
        QTest::addRow("a suburb") << QStringLiteral("Chatswood") << QStringLiteral("AU") << true
                                  << QStringLiteral("Sydney");
        QTest::addRow("a neighbourhood of a city of another name")
            << QStringLiteral("Uptown") << QStringLiteral("US") << true << QStringLiteral("Chicago");
        // A district can be known as one while its city is not. The empty name stands for that
        // here, and for whole places in the rows below.
        QTest::addRow("a quarter beyond its city's reach")
            << QStringLiteral("Stein an der Donau") << QStringLiteral("AT") << true << QStringLiteral("");
        QTest::addRow("the city itself")
            << QStringLiteral("Zürich") << QStringLiteral("CH") << false << QStringLiteral("");
        // These rows contain a city's name without being part of that city, so the name alone
        // can't decide.
        QTest::addRow("a town named after a city")
            << QStringLiteral("Bernau bei Berlin") << QStringLiteral("DE") << false << QStringLiteral("");
        QTest::addRow("a town named after a city, abroad")
            << QStringLiteral("New Berlin") << QStringLiteral("US") << false << QStringLiteral("");
        QTest::addRow("a town beside a city of the same name")
            << QStringLiteral("Sydney Mines") << QStringLiteral("CA") << false << QStringLiteral("");
        QTest::addRow("a city on its own island of a larger one")
            << QStringLiteral("Montréal-Est") << QStringLiteral("CA") << false << QStringLiteral("");
    }
    void realTableDistricts()
    {
        QFETCH(QString, name);
        QFETCH(QString, countryCode);
        QFETCH(bool, district);
        QFETCH(QString, city);
        const PlaceTable* table = PlaceTable::bundled();
        QVERIFY(table);
        const int place = placeNamed(*table, name, countryCode);
        // Stops with the missing name when the table has no such row, before -1 is used as a row
        // number.
        QVERIFY2(place >= 0, qPrintable(name));
        QCOMPARE(table->isDistrict(place), district);
        const std::optional<int> found = table->cityOf(place);
        // No city becomes an empty string, which is how the rows above write it.
        QCOMPARE(found ? table->name(*found) : QString(), city);
    }

    void realTableMorePlacesLeaveOutTheShownCitysParts()
    {
        const PlaceSearch* search = PlaceSearch::bundled();
        QVERIFY(search);
        // The catalog shows Zürich and Berlin themselves.
        for (const QString& query : {QStringLiteral("zurich"), QStringLiteral("berlin")}) {
            // The first 8 limits the choices returned, and the second is how many catalog matches
            // are already on show.
            const QList<PlaceChoice> places = morePlaces(search, query, 8, 8);
            QVERIFY(!places.isEmpty());
            for (const PlaceChoice& place : places) {
                // "Zürich (" is how the names of the Kreise begin, and "Berlin " with its blank
                // starts names such as "Berlin Köpenick". "Bernau bei Berlin" doesn't start that
                // way and may be listed.
                const bool part = place.name.startsWith(u"Zürich (") || place.name.startsWith(u"Berlin ");
                QVERIFY2(!part, qPrintable(place.name));
            }
        }
        // With room for just two, the list shows that whole places take the room and no district
        // of Berlin does.
        QCOMPARE(names(morePlaces(search, u"berlin", 2, 8)),
                 (QStringList{"New Berlin", "Bernau bei Berlin"}));
        // Without its city on show a district is listed.
        QVERIFY(names(morePlaces(search, u"köpenick", 8, 8)).contains(u"Köpenick"));
    }

    // Some zones have no place in the table, so a search of its rows can't offer them. Typing the
    // complete identifier does, with a name taken from its last part.
    void zoneWithoutPlacesIsFoundByItsID_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name"); // empty: none offered
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("zone");
        QTest::addRow("Eucla") << "Australia/Eucla"
                               << "Eucla"
                               << "Australia"
                               << "Australia/Eucla";
        // The blanks and the case are forgiven, and the choice carries the identifier in its
        // proper spelling.
        QTest::addRow("in lower case, with blanks") << "  antarctica/troll "
                                                    << "Troll"
                                                    << "Antarctica"
                                                    << "Antarctica/Troll";
        // Places in the table keep this zone, so the ordinary search answers and a bare zone would
        // only repeat them.
        QTest::addRow("a zone places carry") << "Europe/Berlin"
                                             << ""
                                             << ""
                                             << "";
        // A real identifier, but it belongs to no country, so there is nothing to show below its
        // name.
        QTest::addRow("a zone of no country") << "Etc/GMT+5"
                                              << ""
                                              << ""
                                              << "";
        QTest::addRow("an area") << "Australia/"
                                 << ""
                                 << ""
                                 << "";
        QTest::addRow("part of an id") << "Australia/Euc"
                                       << ""
                                       << ""
                                       << "";
        QTest::addRow("no zone") << "Mars/Olympus_Mons"
                                 << ""
                                 << ""
                                 << "";
    }
    void zoneWithoutPlacesIsFoundByItsID()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, country);
        QFETCH(QString, zone);
        const PlaceSearch* search = PlaceSearch::bundled();
        QVERIFY(search);
        const std::optional<PlaceChoice> choice = zoneChoice(&search->table(), query);
        // An empty name in the row means that no choice is expected. Such a row ends here, before
        // the choice is read.
        QCOMPARE(choice.has_value(), !name.isEmpty());
        if (!choice)
            return;
        QCOMPARE(choice->name, name);
        // A zone on its own has no division, so the line holds just the country.
        QCOMPARE(divisionAndCountry(*choice), country);
        QCOMPARE(choice->timeZoneID, zone);
        QVERIFY(choice->zoneOnly);
        // The identifier must also open as a time zone, since a choice without a clock would be of
        // no use.
        QVERIFY(time::zoneFromIdentifier(choice->timeZoneID));
        // The add panel offers it first.
        const QList<PlaceChoice> places = morePlaces(search, query, 8, 8);
        QVERIFY(!places.isEmpty());
        // The whole choice is compared, so the panel offers just what zoneChoice() returned, ahead
        // of anything else.
        QCOMPARE(places.constFirst(), *choice);
    }

    // Without a table, names can't be searched, but a complete zone identifier still works.
    // Europe/Berlin is offered here as a bare zone, which doesn't happen when the table has places
    // for it.
    void withoutATableOnlyAZoneIsOffered()
    {
        QVERIFY(morePlaces(nullptr, u"zurich", 8, 8).isEmpty());
        QCOMPARE(names(morePlaces(nullptr, u"Europe/Berlin", 8, 8)), QStringList{"Berlin"});
        QCOMPARE(names(morePlaces(nullptr, u"Australia/Eucla", 8, 8)), QStringList{"Eucla"});
    }

    // Goes over the table's list of zones and not its places. The message names the zone that
    // can't be opened.
    void bundledZonesResolve()
    {
        const PlaceTable* table = PlaceTable::bundled();
        QVERIFY(table);
        for (int zone = 0; zone < table->zoneCount(); ++zone)
            QVERIFY2(time::zoneFromIdentifier(table->zoneName(zone)), qPrintable(table->zoneName(zone)));
    }

    void bundledCatalogPlacesKeepTheCatalogZone()
    {
        const PlaceTable* table = PlaceTable::bundled();
        QVERIFY(table);
        // Collects the catalog rows that places point to. No row may turn up twice, so the size at
        // the end is the number of catalog cities with a place.
        QSet<int> rows;
        for (int i = 0; i < table->size(); ++i) {
            if (const std::optional<int> row = table->catalogRow(i)) {
                // A failed check leaves the test, so the catalog is not read beyond its end just
                // below.
                QVERIFY(*row < cityCatalog().size());
                QVERIFY2(!rows.contains(*row), qPrintable(table->name(i)));
                rows.insert(*row);
                const CityChoice& city = cityCatalog()[*row];
                // The place and the catalog city must agree on country and zone, or the same city
                // would show another time depending on which list it was picked from.
                QCOMPARE(table->countryCode(i), city.countryCode);
                QCOMPARE(table->timeZoneID(i), city.timeZoneID);
            }
        }
        // Every catalog city but UTC, which is no place.
        QCOMPARE(rows.size(), cityCatalog().size() - 1);
    }

    // Each row gives what is typed and the first choice expected: its name, the division and
    // country shown below, and its zone.
    void bundledFindsWhatPeopleType_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("zone");
        QTest::addRow("sao") << "sao"
                             << "São Paulo"
                             << "São Paulo, Brazil"
                             << "America/Sao_Paulo";
        QTest::addRow("kiev") << "kiev"
                              << "Kyiv"
                              << "Kyiv City, Ukraine"
                              << "Europe/Kyiv";
        // An alternative name finds the city, and the choice carries the name the catalog uses.
        QTest::addRow("bengaluru") << "bengaluru"
                                   << "Bangalore"
                                   << "Karnataka, India"
                                   << "Asia/Kolkata";
        QTest::addRow("saigon") << "saigon"
                                << "Ho Chi Minh City"
                                << "Ho Chi Minh City (HCMC), Vietnam"
                                << "Asia/Ho_Chi_Minh";
        QTest::addRow("Asia/Kabul") << "Asia/Kabul"
                                    << "Kabul"
                                    << "Kabul, Afghanistan"
                                    << "Asia/Kabul";
        QTest::addRow("Darwin") << "Darwin"
                                << "Darwin"
                                << "Northern Territory, Australia"
                                << "Australia/Darwin";
        QTest::addRow("St. John's") << "St. John's"
                                    << "St. John's"
                                    << "Newfoundland and Labrador, Canada"
                                    << "America/St_Johns";
        // The table spells this name with an umlaut. The choice doesn't, because a place that is
        // in the catalog appears under its catalog name.
        QTest::addRow("zürich") << "zürich"
                                << "Zurich"
                                << "Zurich, Switzerland"
                                << "Europe/Zurich";
        QTest::addRow("Kraków") << "Kraków"
                                << "Krakow"
                                << "Lesser Poland, Poland"
                                << "Europe/Warsaw";
        QTest::addRow("Yangon") << "yangon"
                                << "Yangon"
                                << "Yangon, Myanmar"
                                << "Asia/Yangon";
        QTest::addRow("Asia/Tokyo") << "Asia/Tokyo"
                                    << "Tokyo"
                                    << "Tokyo, Japan"
                                    << "Asia/Tokyo";
        // The abbreviation belongs to a zone many places keep, and the most populous comes first.
        QTest::addRow("PST") << "PST"
                             << "Los Angeles"
                             << "California, United States"
                             << "America/Los_Angeles";
    }
    void bundledFindsWhatPeopleType()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, region);
        QFETCH(QString, zone);
        const PlaceSearch* search = PlaceSearch::bundled();
        QVERIFY(search);
        // As the add panel asks: nothing the catalog itself finds is repeated.
        const QList<PlaceChoice> places = morePlaces(search, query, 8, 8);
        QVERIFY(!places.isEmpty());
        // Only the first choice is checked, so the ones after it may change with the table's data.
        const PlaceChoice& first = places.constFirst();
        QCOMPARE(first.name, name);
        QCOMPARE(divisionAndCountry(first), region);
        QCOMPARE(first.timeZoneID, zone);
    }

    void catalogMatchesShownAreNotRepeated()
    {
        const PlaceSearch* search = PlaceSearch::bundled();
        QVERIFY(search);
        // The catalog finds London itself; the table's other Londons follow.
        const QList<PlaceChoice> places = morePlaces(search, u"london", 8, 8);
        QVERIFY(!places.isEmpty());
        // Excludes just the British London. Places called London in other countries, and British
        // places with longer names, may follow.
        for (const PlaceChoice& place : places)
            QVERIFY2(place.countryCode != u"GB" || place.name != u"London", qPrintable(place.name));
        // A catalog city beyond the eighth catalog match is offered here, under its catalog name.
        const QList<PlaceChoice> india = morePlaces(search, u"india", 8, 8);
        // An empty list passes too: the point is that Mumbai, which the catalog already shows,
        // doesn't lead this one.
        QVERIFY(india.isEmpty() || india.constFirst().name != u"Mumbai");
        // Tells whether the name is offered for "new" when the catalog shows that many of its
        // matches. Changing the number alone moves a city from one list to the other.
        const auto offers = [search](int catalogShown, const QString& name) {
            const QList<PlaceChoice> found = morePlaces(search, u"new", 8, catalogShown);
            return std::any_of(found.begin(), found.end(),
                               [&](const PlaceChoice& p) { return p.name == name; });
        };
        QVERIFY(!offers(8, QStringLiteral("New Orleans")));
        // With one catalog match on show, New Orleans is beyond it and has to be offered here, or
        // it would appear in neither list. New York is the one on show, so it stays out even then.
        QVERIFY(offers(1, QStringLiteral("New Orleans")));
        QVERIFY(!offers(1, QStringLiteral("New York")));
    }
};

// The bundled table and the catalog need no window, so a core application is enough to run these
// tests.
QTEST_GUILESS_MAIN(TestPlaceSearch)
#include "test_place_search.moc"
