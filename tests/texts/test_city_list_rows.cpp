// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListRows.h"
#include "ClockState.h"
#include "Preferences.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::setCities;
using hourglide::test::utc;

namespace {

// Keeps the order of the rows, so that one comparison checks both which cities are listed and how
// they are sorted.
QStringList names(const QList<CityRowValues>& rows)
{
    QStringList result;
    for (const CityRowValues& row : rows)
        result.append(row.name);
    return result;
}

// Returns a reference into rows, so the list must outlive its use; with a temporary list, copy the
// wanted field within the same expression. The first row of that name wins, and a missing one ends
// the program, so callers need no check.
const CityRowValues& rowNamed(const QList<CityRowValues>& rows, const QString& name)
{
    for (const CityRowValues& row : rows) {
        if (row.name == name)
            return row;
    }
    qFatal("no row");
}

} // namespace

// Runs in Europe/Zagreb.
class TestCityListRows final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function. setCities leaves its list in the saved
    // preferences, and without this the next test's ClockState could start from it.
    void init() { prefs::open()->remove(prefs::savedCitiesKey); }

    void equalOffsetsKeepStoredOrderAndDaylightSavingReorders()
    {
        // The clock is declared before the state that is built on it, so it is destroyed after it.
        ManualClock clock(utc("2026-01-14T10:00:00Z"));
        ClockState state(clock);
        setCities(state, {{QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb")},
                          {QStringLiteral("Lagos"), QStringLiteral("Africa/Lagos")},
                          {QStringLiteral("Oslo"), QStringLiteral("Europe/Oslo")},
                          {QStringLiteral("Reykjavik"), QStringLiteral("Atlantic/Reykjavik")}});
        // In January Reykjavik is at UTC+0 and the other three at UTC+1, so these three tie and
        // stay in the order they were stored.
        QCOMPARE(names(cityListRows(state)), (QStringList{"Reykjavik", "Zagreb", "Lagos", "Oslo"}));

        // In summer Zagreb and Oslo move one hour east of Lagos.
        clock.setNow(utc("2026-07-14T10:00:00Z"));
        // tick comes after setNow, so that the state takes in the new instant before the rows are
        // built. Zagreb and Oslo are now at UTC+2 and Lagos still at UTC+1.
        state.tick();
        QCOMPARE(names(cityListRows(state)), (QStringList{"Reykjavik", "Lagos", "Zagreb", "Oslo"}));
    }

    void rowsFollowThePlannedInstant()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        setCities(state, {{QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata")},
                          {QStringLiteral("San Francisco"), QStringLiteral("America/Los_Angeles")}});
        const QList<CityRowValues> now = cityListRows(state);
        QCOMPARE(rowNamed(now, "Bangalore").time24, QStringLiteral("18:35"));
        QCOMPARE(rowNamed(now, "Bangalore").time12, QStringLiteral("6:35 PM"));

        // The slider counts hours of the system zone's day: 9.5 is 09:30 in Zagreb, or 08:30 UTC,
        // which gives 14:00 at UTC+5:30 and 00:30 at UTC-8.
        state.setSliderHour(9.5);
        const QList<CityRowValues> planned = cityListRows(state);
        QCOMPARE(rowNamed(planned, "Bangalore").time24, QStringLiteral("14:00"));
        QCOMPARE(rowNamed(planned, "San Francisco").time24, QStringLiteral("00:30"));
        QCOMPARE(rowNamed(planned, "San Francisco").time12, QStringLiteral("12:30 AM"));
        QCOMPARE(rowNamed(planned, "San Francisco").dot, StatusDot::Off);
        QCOMPARE(rowNamed(planned, "Bangalore").dot, StatusDot::Working);

        // The top end of the slider is the midnight that ends today.
        state.setSliderHour(24);
        const QList<CityRowValues> midnight = cityListRows(state);
        QCOMPARE(rowNamed(midnight, "Bangalore").time24, QStringLiteral("04:30"));
        // The day text is relative to the planned instant, not to the clock: at 00:00 on Saturday
        // in Zagreb it is Saturday in Bangalore too, but still Friday 15:00 in San Francisco.
        QCOMPARE(rowNamed(midnight, "Bangalore").dayText, QStringLiteral("Today (Sat)"));
        QCOMPARE(rowNamed(midnight, "San Francisco").dayText, QStringLiteral("Yesterday"));
    }

    void highlightAndOffsetsFollowTheAnchor()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        setCities(state, {{QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb")},
                          {QStringLiteral("Krakow"), QStringLiteral("Europe/Warsaw")},
                          {QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata")},
                          {QStringLiteral("New York"), QStringLiteral("America/New_York")}});

        QList<CityRowValues> rows = cityListRows(state);
        // With no anchor, each city at the system zone's offset is highlighted, so Krakow is as
        // well as Zagreb.
        QVERIFY(rowNamed(rows, "Zagreb").highlighted);
        QVERIFY(rowNamed(rows, "Krakow").highlighted);
        QCOMPARE(rowNamed(rows, "Krakow").offsetText, QStringLiteral("local"));
        QVERIFY(!rowNamed(rows, "Bangalore").highlighted);
        QCOMPARE(rowNamed(rows, "Bangalore").offsetText, QStringLiteral("+4:30h"));
        QCOMPARE(rowNamed(rows, "New York").offsetText, QStringLiteral("-6h"));

        state.toggleAnchor(rowNamed(rows, "Zagreb").id);
        // The rows are values worked out at the time of the call, so they are built again after
        // each change of the state.
        rows = cityListRows(state);
        QVERIFY(rowNamed(rows, "Zagreb").highlighted);
        QCOMPARE(rowNamed(rows, "Zagreb").offsetText, QStringLiteral("anchor"));
        QVERIFY(!rowNamed(rows, "Krakow").highlighted);
        QCOMPARE(rowNamed(rows, "Krakow").offsetText, QStringLiteral("local"));

        // Toggling a second city moves the anchor to it, with no need to clear the first. Offsets
        // then count from New York at UTC-5: Zagreb is 1 + 5 = 6 hours ahead and Bangalore 5:30 +
        // 5 = 10:30.
        state.toggleAnchor(rowNamed(rows, "New York").id);
        rows = cityListRows(state);
        QCOMPARE(rowNamed(rows, "Zagreb").offsetText, QStringLiteral("+6h"));
        QCOMPARE(rowNamed(rows, "Bangalore").offsetText, QStringLiteral("+10:30h"));
        QCOMPARE(rowNamed(rows, "New York").offsetText, QStringLiteral("anchor"));
    }

    void staleAnchorHighlightsNothing()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        setCities(state, {{QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb")},
                          {QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo")}});
        const QUuid tokyo = rowNamed(cityListRows(state), "Tokyo").id;
        state.toggleAnchor(tokyo);
        // The city goes while it is the anchor, which leaves an anchor that matches no row.
        state.removeCity(tokyo);

        const QList<CityRowValues> rows = cityListRows(state);
        QCOMPARE(rows.size(), 1);
        // Zagreb is at the system offset and would be highlighted if no anchor were set, so the
        // leftover anchor still counts as set here.
        QVERIFY(!rows.first().highlighted);
        QVERIFY(!rows.first().anchor);
        // Offsets fall back to the system zone.
        QCOMPARE(rows.first().offsetText, QStringLiteral("local"));
    }

    void emptyListHasNoRows()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        // An empty list makes setCities remove the state's starting cities one by one, so the rows
        // are built from a list emptied through removeCity.
        setCities(state, {});
        QVERIFY(cityListRows(state).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCityListRows)
#include "test_city_list_rows.moc"
