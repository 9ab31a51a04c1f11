// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "PanelItemTexts.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

#include <algorithm>

using namespace hourglide;
using hourglide::test::utc;

namespace {

// name|zone|flag for each city, in stored order.
QList<City> cities(const QStringList& rows)
{
    // Each row needs all three fields, because at() may not be called past the end. A row such as
    // "Tokyo|Asia/Tokyo|🇯🇵" gives the name, the zone and the flag in that order.
    QList<City> list;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char('|'));
        list.append(City::make(parts.at(0), time::zoneOrFallback(parts.at(1)), parts.at(2)));
    }
    return list;
}

// The entries as one text each: "-" for a separator, the text otherwise.
QStringList shown(const QList<PanelMenuEntry>& entries)
{
    // Flattening the entries lets one QCOMPARE check their order, their texts and the places of
    // the separators together.
    QStringList texts;
    for (const PanelMenuEntry& entry : entries)
        texts.append(entry.kind == PanelMenuEntry::Kind::Separator ? QStringLiteral("-") : entry.text);
    return texts;
}

// Handed to the functions as the local zone, so "Today" and "Tomorrow" don't depend on the
// machine's own zone. In May it is at UTC+2: 21:41Z reads 23:41.
const QTimeZone zagreb("Europe/Zagreb");

} // namespace

// QTest runs each slot once for every row that the slot of the same name ending in _data adds.
class TestPanelItemTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEntries_data()
    {
        // QFETCH finds a column by its name and type, and each row streams its values in this
        // order, so change all three together.
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("expected");
        // The fixed entries before and after the cities. The row without cities spells its list
        // out, because around + tail would put two separators next to each other.
        const QStringList around{"Open Hourglide", "-"};
        const QStringList tail{"-", "Welcome", "Quit"};
        QTest::addRow("no cities: one separator") << QStringList{} << utc("2026-05-20T21:41:00Z")
                                                  << QStringList{"Open Hourglide", "-", "Welcome", "Quit"};
        // Wednesday 23:41 in Zagreb: "Today" is left out, another day is named.
        QTest::addRow("weekday: west to east, today unsaid")
            << QStringList{"Tokyo|Asia/Tokyo|🇯🇵", "Zagreb|Europe/Zagreb|🇭🇷", "New York|America/New_York|🇺🇸"}
            << utc("2026-05-20T21:41:00Z")
            << around +
                   QStringList{"🇺🇸 New York    17:41", "🇭🇷 Zagreb    23:41", "🇯🇵 Tokyo    06:41  Tomorrow"} +
                   tail;
        // Saturday night: the weekend shows in every day text, today's included.
        QTest::addRow("weekend: the weekday is named")
            << QStringList{"Tokyo|Asia/Tokyo|🇯🇵", "Zagreb|Europe/Zagreb|🇭🇷"} << utc("2026-05-23T21:41:30Z")
            << around + QStringList{"🇭🇷 Zagreb    23:41  Today (Sat)", "🇯🇵 Tokyo    06:41  Tomorrow (Sun)"} +
                   tail;
        // 07:30Z is 09:30 on Wednesday in Zagreb, but 21:30 on Tuesday in Honolulu at UTC-10.
        QTest::addRow("behind the local day")
            << QStringList{"Honolulu|Pacific/Honolulu|🇺🇸"} << utc("2026-05-20T07:30:00Z")
            << around + QStringList{"🇺🇸 Honolulu    21:30  Yesterday"} + tail;
        // All three are at UTC+2 in May, so 10:00Z is 12:00 in each. Sorting by name would put
        // Berlin first; the tie has to leave Oslo there.
        QTest::addRow("equal offsets keep the stored order")
            << QStringList{"Oslo|Europe/Oslo|🇳🇴", "Berlin|Europe/Berlin|🇩🇪", "Paris|Europe/Paris|🇫🇷"}
            << utc("2026-05-20T10:00:00Z")
            << around + QStringList{"🇳🇴 Oslo    12:00", "🇩🇪 Berlin    12:00", "🇫🇷 Paris    12:00"} + tail;
        // In a Qt menu text "&" marks a shortcut letter, and "<" could start markup. The entry
        // text must still carry the name without escaping or doubling.
        QTest::addRow("names are kept as they are")
            << QStringList{"R&D <lab>_1|UTC|🌐"} << utc("2026-05-20T10:00:00Z")
            << around + QStringList{"🌐 R&D <lab>_1    10:00"} + tail;
    }
    void menuEntries()
    {
        QFETCH(QStringList, saved);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, expected);
        // Kept in a variable because the ids in the entries are looked up in this same list below.
        const QList<City> list = cities(saved);
        const QList<PanelMenuEntry> entries = panelMenuEntries(list, now, zagreb);
        QCOMPARE(shown(entries), expected);
        // Each city entry names its city, and only city entries do.
        for (const PanelMenuEntry& entry : entries) {
            const bool isCity = entry.kind == PanelMenuEntry::Kind::City;
            // Checks both directions: a city entry without an id fails, and so does a separator or
            // command that carries one.
            QCOMPARE(!entry.cityID.isNull(), isCity);
            if (isCity) {
                const auto city = std::find_if(list.begin(), list.end(),
                                               [&](const City& c) { return c.id == entry.cityID; });
                // A failed QVERIFY leaves the function, so the next line never dereferences end().
                QVERIFY(city != list.end());
                // Catches ids that slipped against their texts when the cities were put in order,
                // which the comparison of texts above can't see.
                QVERIFY(entry.text.contains(city->name));
            }
        }
    }

    void cityTimes_data()
    {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QDateTime>("now");
        // 0 means no limit. Otherwise it is the most lines the text may have, the closing count
        // included.
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QString>("expected");
        // Already west to east, from UTC-10 to UTC+12 in May. At 20:00Z it is 22:00 in Zagreb, so
        // the cities from Dubai on are in the next day.
        const QStringList ten{"Honolulu|Pacific/Honolulu|🇺🇸", "New York|America/New_York|🇺🇸",
                              "London|Europe/London|🇬🇧",      "Zagreb|Europe/Zagreb|🇭🇷",
                              "Dubai|Asia/Dubai|🇦🇪",          "Bangalore|Asia/Kolkata|🇮🇳",
                              "Bangkok|Asia/Bangkok|🇹🇭",      "Manila|Asia/Manila|🇵🇭",
                              "Tokyo|Asia/Tokyo|🇯🇵",          "Auckland|Pacific/Auckland|🇳🇿"};
        // No cities give an empty text, with no line counting zero more.
        QTest::addRow("none") << QStringList{} << utc("2026-05-20T21:41:00Z") << 0 << "";
        // Wednesday 23:41 in Zagreb.
        QTest::addRow("west to east, another day named")
            << QStringList{"Tokyo|Asia/Tokyo|🇯🇵", "New York|America/New_York|🇺🇸"}
            << utc("2026-05-20T21:41:00Z") << 0 << "New York 17:41\nTokyo 06:41  Tomorrow";
        // India is 5:30 ahead of UTC: 21:41 plus 5:30 passes midnight and gives 03:11 on Thursday.
        QTest::addRow("half-hour zone, past midnight")
            << QStringList{"Mumbai|Asia/Kolkata|🇮🇳"} << utc("2026-05-20T21:41:00Z") << 0
            << "Mumbai 03:11  Tomorrow";
        QTest::addRow("weekend: today's weekday too")
            << QStringList{"Zagreb|Europe/Zagreb|🇭🇷", "Honolulu|Pacific/Honolulu|🇺🇸"}
            << utc("2026-05-23T21:41:00Z") << 0 << "Honolulu 11:41  Today (Sat)\nZagreb 23:41  Today (Sat)";
        QTest::addRow("no limit: every city")
            << ten << utc("2026-05-20T20:00:00Z") << 0
            << "Honolulu 10:00\nNew York 16:00\nLondon 21:00\nZagreb 22:00\nDubai 00:00  Tomorrow\n"
               "Bangalore 01:30  Tomorrow\nBangkok 03:00  Tomorrow\nManila 04:00  Tomorrow\n"
               "Tokyo 05:00  Tomorrow\nAuckland 08:00  Tomorrow";
        // The count takes one of the eight lines, so seven cities are listed and 10 - 7 = 3
        // remain.
        QTest::addRow("as many as fit, and the rest counted")
            << ten << utc("2026-05-20T20:00:00Z") << 8
            << "Honolulu 10:00\nNew York 16:00\nLondon 21:00\nZagreb 22:00\nDubai 00:00  Tomorrow\n"
               "Bangalore 01:30  Tomorrow\nBangkok 03:00  Tomorrow\nand 3 more";
        // Eight cities need no count, so the eighth line goes to Manila rather than to "and 1
        // more".
        QTest::addRow("exactly as many as fit")
            << ten.mid(0, 8) << utc("2026-05-20T20:00:00Z") << 8
            << "Honolulu 10:00\nNew York 16:00\nLondon 21:00\nZagreb 22:00\n"
               "Dubai 00:00  Tomorrow\nBangalore 01:30  Tomorrow\n"
               "Bangkok 03:00  Tomorrow\nManila 04:00  Tomorrow";
        // The single line goes to the count, which leaves no room for a city: 2 - 0 = 2 more.
        QTest::addRow("one line: only the count")
            << ten.mid(0, 2) << utc("2026-05-20T20:00:00Z") << 1 << "and 2 more";
    }
    void cityTimes()
    {
        QFETCH(QStringList, saved);
        QFETCH(QDateTime, now);
        QFETCH(int, maxLines);
        QFETCH(QString, expected);
        QCOMPARE(cityTimesText(cities(saved), now, zagreb, maxLines), expected);
    }
};

// Starts without a GUI application, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPanelItemTexts)
#include "test_panel_item_texts.moc"
