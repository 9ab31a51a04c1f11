// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityCatalog.h"
#include "TestData.h"
#include "TimeServices.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace hourglide;

// Checks the built-in city catalog as a whole, then against a tab-separated data file, then in a
// few chosen rows, and checks the display names and flags made from its entries. The tests read
// the one shared list that cityCatalog returns and depend on its order. Adding, removing or moving
// a city therefore means updating the data file, and usually the fixed count of 167 and the row
// numbers below as well.
class TestCityCatalog final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hasEveryRowOnce()
    {
        const QList<CityChoice>& catalog = cityCatalog();
        QCOMPARE(catalog.size(), 167);
        QSet<QUuid> ids;
        QSet<QString> names;
        for (const CityChoice& row : catalog) {
            ids.insert(row.id);
            // The full display name is what must be unique, so two cities may share a bare name if
            // region or country tells them apart.
            names.insert(displayName(row));
            QVERIFY2(time::zoneFromIdentifier(row.timeZoneID), qPrintable(row.timeZoneID));
            const bool northAmerica = row.countryCode == u"US" || row.countryCode == u"CA";
            // A region is present exactly for US and Canadian rows; one missing there, or set
            // elsewhere, fails.
            QCOMPARE(row.region.has_value(), northAmerica);
        }
        // A set drops duplicates, so a repeated id or name would leave fewer than 167 entries.
        QCOMPARE(ids.size(), 167);
        QCOMPARE(names.size(), 167);
        QCOMPARE(&cityCatalog(), &catalog); // built once
        QCOMPARE(cityCatalog().at(0).id, catalog.at(0).id);
    }

    // Every row, field by field and in order, against the published list of cities.
    void everyRowAsPublished()
    {
        QFile file(hourglide::test::testDataPath(QStringLiteral("city-catalog.tsv")));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QList<CityChoice>& catalog = cityCatalog();
        qsizetype index = 0;
        while (!file.atEnd()) {
            // Drops the line feed that readLine keeps. The last line of the file must end in one
            // too, or its zone identifier loses a letter and the comparison fails.
            const QString line = QString::fromUtf8(file.readLine()).chopped(1);
            if (line.startsWith(u'#'))
                continue;
            // Empty parts are kept, so a row without a region still has five fields, the second
            // one empty. A blank line gives a single field and fails the next check.
            const QStringList fields = line.split(u'\t');
            QCOMPARE(fields.size(), 5);
            // Guards the index below when the file has more rows than the catalog; the check after
            // the loop catches the opposite case.
            QVERIFY2(index < catalog.size(), qPrintable(line));
            const CityChoice& row = catalog.at(index++);
            QCOMPARE(row.city, fields[0]);
            // An empty field stands for no region at all, so a catalog row holding an empty string
            // as its region would fail here.
            QCOMPARE(row.region, fields[1].isEmpty() ? std::nullopt : std::optional<QString>(fields[1]));
            QCOMPARE(row.country, fields[2]);
            QCOMPARE(row.countryCode, fields[3]);
            QCOMPARE(row.timeZoneID, fields[4]);
        }
        QCOMPARE(index, catalog.size());
    }

    // Rows worth pinning by position: both ends of the list, accented names, and zones named after
    // another city.
    void notableRows_data()
    {
        QTest::addColumn<int>("row"); // 1-based, catalog order
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("countryCode");
        QTest::addColumn<QString>("timeZoneID");
        QTest::addColumn<QString>("flag");
        QTest::addRow("first") << 1 << "New York, NY, United States"
                               << "US"
                               << "America/New_York"
                               << "🇺🇸";
        QTest::addRow("Washington D.C.") << 3 << "Washington D.C., DC, United States"
                                         << "US"
                                         << "America/New_York"
                                         << "🇺🇸";
        // The zone database has no entry named for Calgary; its zone goes by Edmonton. Quito, Bali
        // and Canberra below are similar cases.
        QTest::addRow("Calgary") << 28 << "Calgary, AB, Canada"
                                 << "CA"
                                 << "America/Edmonton"
                                 << "🇨🇦";
        QTest::addRow("São Paulo") << 31 << "São Paulo, Brazil"
                                   << "BR"
                                   << "America/Sao_Paulo"
                                   << "🇧🇷";
        QTest::addRow("Brasília") << 33 << "Brasília, Brazil"
                                  << "BR"
                                  << "America/Sao_Paulo"
                                  << "🇧🇷";
        QTest::addRow("Bogotá") << 37 << "Bogotá, Colombia"
                                << "CO"
                                << "America/Bogota"
                                << "🇨🇴";
        QTest::addRow("Quito") << 39 << "Quito, Ecuador"
                               << "EC"
                               << "America/Guayaquil"
                               << "🇪🇨";
        QTest::addRow("London") << 40 << "London, United Kingdom"
                                << "GB"
                                << "Europe/London"
                                << "🇬🇧";
        QTest::addRow("Paris") << 46 << "Paris, France"
                               << "FR"
                               << "Europe/Paris"
                               << "🇫🇷";
        QTest::addRow("Malmö") << 73 << "Malmö, Sweden"
                               << "SE"
                               << "Europe/Stockholm"
                               << "🇸🇪";
        QTest::addRow("Kyiv") << 96 << "Kyiv, Ukraine"
                              << "UA"
                              << "Europe/Kyiv"
                              << "🇺🇦";
        QTest::addRow("Dnipro") << 100 << "Dnipro, Ukraine"
                                << "UA"
                                << "Europe/Kyiv"
                                << "🇺🇦";
        QTest::addRow("Tel Aviv") << 103 << "Tel Aviv, Israel"
                                  << "IL"
                                  << "Asia/Jerusalem"
                                  << "🇮🇱";
        QTest::addRow("Cape Town") << 115 << "Cape Town, South Africa"
                                   << "ZA"
                                   << "Africa/Johannesburg"
                                   << "🇿🇦";
        QTest::addRow("Saint Petersburg") << 121 << "Saint Petersburg, Russia"
                                          << "RU"
                                          << "Europe/Moscow"
                                          << "🇷🇺";
        QTest::addRow("Kathmandu") << 135 << "Kathmandu, Nepal"
                                   << "NP"
                                   << "Asia/Kathmandu"
                                   << "🇳🇵";
        QTest::addRow("Bali") << 140 << "Bali, Indonesia"
                              << "ID"
                              << "Asia/Makassar"
                              << "🇮🇩";
        // City and country read the same, and the display name still gives both.
        QTest::addRow("Hong Kong") << 155 << "Hong Kong, Hong Kong"
                                   << "HK"
                                   << "Asia/Hong_Kong"
                                   << "🇭🇰";
        QTest::addRow("Macau") << 157 << "Macau, Macau"
                               << "MO"
                               << "Asia/Macau"
                               << "🇲🇴";
        QTest::addRow("Canberra") << 163 << "Canberra, Australia"
                                  << "AU"
                                  << "Australia/Sydney"
                                  << "🇦🇺";
        QTest::addRow("Suva") << 166 << "Suva, Fiji"
                              << "FJ"
                              << "Pacific/Fiji"
                              << "🇫🇯";
        // The one entry here that is no real place: its code ZZ gives the globe instead of a
        // country's flag.
        QTest::addRow("last: UTC") << 167 << "UTC, Universal"
                                   << "ZZ"
                                   << "UTC"
                                   << "🌐";
    }
    void notableRows()
    {
        QFETCH(int, row);
        QFETCH(QString, displayName);
        QFETCH(QString, countryCode);
        QFETCH(QString, timeZoneID);
        QFETCH(QString, flag);
        // Rows count from 1 and the list from 0, so row 167 reads index 166.
        const CityChoice& choice = cityCatalog().at(row - 1);
        // The locals displayName and flag hide the functions of the same names, hence the
        // qualifiers here and below.
        QCOMPARE(hourglide::displayName(choice), displayName);
        QCOMPARE(choice.countryCode, countryCode);
        QCOMPARE(choice.timeZoneID, timeZoneID);
        QCOMPARE(hourglide::flag(choice), flag);
    }

    void flagForCountryCode_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        // A flag is two regional indicator symbols, each a letter moved up by 0x1F1A5: U (0x55)
        // becomes U+1F1FA and S (0x53) becomes U+1F1F8.
        QTest::addRow("US") << "US"
                            << "🇺🇸";
        QTest::addRow("GB") << "GB"
                            << "🇬🇧";
        QTest::addRow("lower case is upper-cased") << "gb"
                                                   << "🇬🇧";
        QTest::addRow("ZZ is the globe") << "ZZ"
                                         << "🌐";
        QTest::addRow("empty is the globe") << ""
                                            << "🌐";
        // Moving U+10FFFF up by the same amount would leave the Unicode range, so only the D
        // remains, as the lone symbol U+1F1E9. The character takes two QString units, so it has to
        // be read as one code point.
        QTest::addRow("a letter beyond the code space is skipped")
            << QString(QChar(u'D')) + QString::fromUcs4(U"\U0010FFFF") << "🇩";
    }
    void flagForCountryCode()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(hourglide::flagForCountryCode(code), expected);
    }

    // An empty region and an absent one differ: the empty one still takes its place between the
    // separators, and only the absent one is left out.
    void displayNameWithEmptyRegion()
    {
        CityChoice choice{QUuid::createUuid(), QStringLiteral("X"),  QString(),
                          QStringLiteral("Y"), QStringLiteral("YY"), QStringLiteral("UTC")};
        QCOMPARE(displayName(choice), u"X, , Y");
        choice.region.reset();
        QCOMPARE(displayName(choice), u"X, Y");
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_GUILESS_MAIN(TestCityCatalog)
#include "test_city_catalog.moc"
