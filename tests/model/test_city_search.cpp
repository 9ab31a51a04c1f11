// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CitySearch.h"
#include "ClockState.h"
#include "Preferences.h"
#include "TimeServices.h"

#include <QStandardPaths>
#include <QTest>

using namespace hourglide;

namespace {

// Keeps the order and any repeats of the results, so that one comparison of lists checks the
// ranking, missing rows and duplicates together.
QStringList cities(const QList<CityChoice>& choices)
{
    QStringList list;
    for (const CityChoice& c : choices)
        list.append(c.city);
    return list;
}

} // namespace

class TestCitySearch final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings go to a test folder even when the program is run by hand, never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void searchCatalog_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");
        QTest::addRow("empty") << "" << QStringList{};
        QTest::addRow("only spaces") << "   " << QStringList{};
        QTest::addRow("only tabs and spaces") << " \t " << QStringList{};
        // The first two names start with the query. Auckland and Wellington do not contain it and
        // come in through New Zealand, after the city matches.
        QTest::addRow("new: cities, then country")
            << "new" << QStringList{"New York", "New Orleans", "Auckland", "Wellington"};
        // Canberra has the query in the middle of its name, so it follows the three cities that
        // start with it.
        QTest::addRow("Ber with blanks around")
            << "  Ber " << QStringList{"Berlin", "Bern", "Bergen", "Canberra"};
        QTest::addRow("tabs are trimmed too")
            << "\tber\t" << QStringList{"Berlin", "Bern", "Bergen", "Canberra"};
        QTest::addRow("a line break is not trimmed") << "ber\n" << QStringList{};
        QTest::addRow("india: country, catalog order")
            << "india" << QStringList{"Mumbai",  "Delhi",     "Bangalore", "Chennai",
                                      "Kolkata", "Hyderabad", "Pune",      "Ahmedabad"};
        QTest::addRow("tx: region") << "tx" << QStringList{"Dallas", "Houston", "Austin"};
        QTest::addRow("upper case") << "TX" << QStringList{"Dallas", "Houston", "Austin"};
        // No name here starts with the query. The twelve from Boston to Wellington contain it;
        // Ottawa follows through Ontario, then Tallinn, Beirut, Jakarta and Bali through Estonia,
        // Lebanon and Indonesia.
        QTest::addRow("on: contains, then region and country")
            << "on" << QStringList{"Boston",    "Washington D.C.", "Houston",   "Honolulu",
                                   "Toronto",   "Montreal",        "London",    "Lyon",
                                   "Barcelona", "Lisbon",          "Hong Kong", "Wellington",
                                   "Ottawa",    "Tallinn",         "Beirut",    "Jakarta",
                                   "Bali"};
        // Unlike findCityByName, which finds São Paulo from "Sao Paulo", the catalog search needs
        // the accent to be typed.
        QTest::addRow("sao: no diacritic folding") << "sao" << QStringList{};
        QTest::addRow("são composed") << "são" << QStringList{"São Paulo"};
        // The bytes CC 83 are the combining tilde U+0303 in UTF-8, so the query is four characters
        // long where the composed one is three. Both must find the same city.
        QTest::addRow("são with a combining tilde")
            << QString::fromUtf8("sa\xcc\x83o") << QStringList{"São Paulo"};
        QTest::addRow("SÃO upper case, decomposed")
            << QString::fromUtf8("SA\xcc\x83O") << QStringList{"São Paulo"};
        QTest::addRow("malmö") << "malmö" << QStringList{"Malmö"};
        QTest::addRow("zz: codes are not searched") << "zz" << QStringList{};
        // New York's zone id begins with this text when case is ignored, so a search through zone
        // ids would return rows.
        QTest::addRow("zone ids are not searched") << "america/" << QStringList{};
        QTest::addRow("utc") << "utc" << QStringList{"UTC"};
        QTest::addRow("universal") << "Universal" << QStringList{"UTC"};
        QTest::addRow("no match") << "xyzzy" << QStringList{};
        QTest::addRow("inner space matches as typed") << "w y" << QStringList{"New York"};
        QTest::addRow("Hong Kong once, in tier 1") << "hong" << QStringList{"Hong Kong"};
    }
    void searchCatalog()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        // The qualified name is needed, because inside the class the plain name means this test
        // slot and not the function under test.
        QCOMPARE(cities(hourglide::searchCatalog(query)), expected);
    }

    void sameResultsUnderATurkishLocale()
    {
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        QCOMPARE(cities(hourglide::searchCatalog(u"ISTANBUL")), QStringList{"Istanbul"});
        // Only the number of results is compared: whatever the lower-case query finds, the
        // upper-case one must find as many.
        QCOMPARE(cities(hourglide::searchCatalog(u"ci")).size(),
                 cities(hourglide::searchCatalog(u"CI")).size());
        // The default locale belongs to the whole process, so it is put back before the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void utcRowTexts()
    {
        const QList<CityChoice> result = hourglide::searchCatalog(u"utc");
        QCOMPARE(result.size(), 1);
        QCOMPARE(flag(result.at(0)), u"🌐");
        QCOMPARE(displayName(result.at(0)), u"UTC, Universal");
    }

    void choosingARowAddsTheCity()
    {
        // Has to come before the ClockState is made, so that cities saved by an earlier run are
        // not in its list.
        prefs::open()->clear();
        ManualClock clock(QDateTime::currentDateTimeUtc());
        ClockState state(clock);
        const QList<CityChoice> result = hourglide::searchCatalog(u"lviv");
        QCOMPARE(result.size(), 1);
        // Refers to an element of result, which therefore has to stay alive and unchanged until
        // the last use of lviv.
        const CityChoice& lviv = result.at(0);
        state.addCity(lviv.city, lviv.timeZoneID, flag(lviv));
        // A new city goes to the end of the list, so the last element is the one just added.
        const City& added = state.cities().constLast();
        QCOMPARE(added.name, u"Lviv");
        QCOMPARE(time::identifierOf(added.timeZone), u"Europe/Kyiv");
        QCOMPARE(added.flag, u"🇺🇦");
    }
};

QTEST_GUILESS_MAIN(TestCitySearch)
#include "test_city_search.moc"
