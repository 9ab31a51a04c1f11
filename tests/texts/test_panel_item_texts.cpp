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
    QStringList texts;
    for (const PanelMenuEntry& entry : entries)
        texts.append(entry.kind == PanelMenuEntry::Kind::Separator ? QStringLiteral("-") : entry.text);
    return texts;
}

const QTimeZone zagreb("Europe/Zagreb");

} // namespace

class TestPanelItemTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEntries_data()
    {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("expected");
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
        QTest::addRow("behind the local day")
            << QStringList{"Honolulu|Pacific/Honolulu|🇺🇸"} << utc("2026-05-20T07:30:00Z")
            << around + QStringList{"🇺🇸 Honolulu    21:30  Yesterday"} + tail;
        QTest::addRow("equal offsets keep the stored order")
            << QStringList{"Oslo|Europe/Oslo|🇳🇴", "Berlin|Europe/Berlin|🇩🇪", "Paris|Europe/Paris|🇫🇷"}
            << utc("2026-05-20T10:00:00Z")
            << around + QStringList{"🇳🇴 Oslo    12:00", "🇩🇪 Berlin    12:00", "🇫🇷 Paris    12:00"} + tail;
        QTest::addRow("names are kept as they are")
            << QStringList{"R&D <lab>_1|UTC|🌐"} << utc("2026-05-20T10:00:00Z")
            << around + QStringList{"🌐 R&D <lab>_1    10:00"} + tail;
    }
    void menuEntries()
    {
        QFETCH(QStringList, saved);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, expected);
        const QList<City> list = cities(saved);
        const QList<PanelMenuEntry> entries = panelMenuEntries(list, now, zagreb);
        QCOMPARE(shown(entries), expected);
        // Each city entry names its city, and only city entries do.
        for (const PanelMenuEntry& entry : entries) {
            const bool isCity = entry.kind == PanelMenuEntry::Kind::City;
            QCOMPARE(!entry.cityID.isNull(), isCity);
            if (isCity) {
                const auto city = std::find_if(list.begin(), list.end(),
                                               [&](const City& c) { return c.id == entry.cityID; });
                QVERIFY(city != list.end());
                QVERIFY(entry.text.contains(city->name));
            }
        }
    }

    void cityTimes_data()
    {
        QTest::addColumn<QStringList>("saved");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        QTest::addRow("none") << QStringList{} << utc("2026-05-20T21:41:00Z") << "";
        QTest::addRow("west to east") << QStringList{"Tokyo|Asia/Tokyo|🇯🇵", "New York|America/New_York|🇺🇸"}
                                      << utc("2026-05-20T21:41:00Z") << "New York 17:41\nTokyo 06:41";
        QTest::addRow("half-hour zone")
            << QStringList{"Mumbai|Asia/Kolkata|🇮🇳"} << utc("2026-05-20T21:41:00Z") << "Mumbai 03:11";
    }
    void cityTimes()
    {
        QFETCH(QStringList, saved);
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        QCOMPARE(cityTimesText(cities(saved), now), expected);
    }
};

QTEST_GUILESS_MAIN(TestPanelItemTexts)
#include "test_panel_item_texts.moc"
