// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "MenuBarLabel.h"
#include "Preferences.h"
#include "TestInstants.h"

#include <QStandardPaths>
#include <QTest>

#include <ctime>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// Points the whole process at one zone, for the C library as well as for Qt. tzset() makes the C
// library read TZ again, and the comparison reports an id that Qt does not see as the system zone.
// The setting outlives the test that made it, so init() has to put Zagreb back.
void setSystemZone(const QByteArray& id)
{
    qputenv("TZ", id);
    tzset();
    QCOMPARE(QTimeZone::systemTimeZoneId(), id);
}

// A city of the list from "Name=Zone", pinned when the text ends in "*".
City city(QString text)
{
    // The star is cut off before the split, or it would end up in the zone id.
    // "Priya=Asia/Kolkata*" gives the name Priya, the zone Asia/Kolkata and a pin.
    const bool pinned = text.endsWith(u'*');
    if (pinned)
        text.chop(1);
    const QStringList parts = text.split(u'=');
    // Both parts are read, so the text must hold a "=". The flag is a filler, as no expected label
    // shows one.
    City result = City::make(parts[0], QTimeZone(parts[1].toLatin1()), QStringLiteral("x"));
    result.pinned = pinned;
    return result;
}

// " · NAME HH:mm" with the time there as the time-zone database gives it.
QString teammate(const QString& name, const char* zone, const QDateTime& t)
{
    // 19:57 UTC on 18 December gives " · New York 14:57" for America/New_York. The text is built
    // without the label code, so the two can disagree.
    return QStringLiteral(" \u00B7 ") + name + u' ' + t.toTimeZone(QTimeZone(zone)).toString(u"HH:mm");
}

} // namespace

// Most checks hand the instant and the zones straight to the label functions. The two tests that
// follow the model go through a ClockState on a ManualClock, so the result does not depend on the
// real time.
class TestMenuBarLabel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings go to a test folder even when the program is run by hand, never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Runs before each test function and before each data row, so a row that moved the system to
    // Tokyo does not shift the next one.
    void init() { setSystemZone("Europe/Zagreb"); }

    void labelText_data()
    {
        QTest::addColumn<QByteArray>("systemZone");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("location"); // "-": no location zone
        QTest::addColumn<QString>("expected");
        // This instant is 23:41 in Zagreb, 14:41 in Los Angeles and already 06:41 of the next day
        // in Tokyo.
        const QDateTime may = utc("2026-05-23T21:41:00Z");
        QTest::addRow("no location") << QByteArray("Europe/Zagreb") << may << "-"
                                     << "Sat May 23 | 23:41";
        QTest::addRow("other offset shows the bracket")
            << QByteArray("Europe/Zagreb") << may << "America/Los_Angeles"
            << "Sat May 23 | 23:41 [14:41]";
        // Both zones are two hours ahead of UTC at this instant, so a bracket would only repeat
        // 23:41. The offsets decide, not the ids.
        QTest::addRow("other zone, same offset") << QByteArray("Europe/Zagreb") << may << "Europe/Berlin"
                                                 << "Sat May 23 | 23:41";
        QTest::addRow("the system zone itself") << QByteArray("Europe/Zagreb") << may << "Europe/Zagreb"
                                                << "Sat May 23 | 23:41";
        QTest::addRow("unknown zone behaves like none")
            << QByteArray("Europe/Zagreb") << may << "Mars/Olympus_Mons"
            << "Sat May 23 | 23:41";
        // Letters alone have the shape of an abbreviation in a POSIX rule, which a zone lookup may
        // accept. Taken for a zone at UTC, it would add [21:41].
        QTest::addRow("a POSIX rule is no zone") << QByteArray("Europe/Zagreb") << may << "Mars"
                                                 << "Sat May 23 | 23:41";
        QTest::addRow("empty zone behaves like none") << QByteArray("Europe/Zagreb") << may << ""
                                                      << "Sat May 23 | 23:41";
        QTest::addRow("single-digit day and hour")
            << QByteArray("Europe/Zagreb") << utc("2026-06-01T07:05:00Z") << "-"
            << "Mon Jun 1 | 09:05";
        // The bracket holds a time and no date: Los Angeles is still on Saturday 23 May while the
        // label says Sunday.
        QTest::addRow("the date stays the system date")
            << QByteArray("Asia/Tokyo") << may << "America/Los_Angeles"
            << "Sun May 24 | 06:41 [14:41]";
        // The offsets are 5:30 and 5:45, so a comparison by whole hours would miss the difference.
        QTest::addRow("quarter-hour difference") << QByteArray("Asia/Kolkata") << may << "Asia/Kathmandu"
                                                 << "Sun May 24 | 03:11 [03:26]";
        QTest::addRow("Reykjavik in winter: same offset as London")
            << QByteArray("Europe/London") << utc("2026-01-15T12:00:00Z") << "Atlantic/Reykjavik"
            << "Thu Jan 15 | 12:00";
        // London moves its clocks at 01:00 UTC on this day and Reykjavik stays on UTC, so this row
        // and the next lie one second apart on either side of the change. Seconds are cut, not
        // rounded: 00:59:59 shows as 00:59.
        QTest::addRow("Reykjavik the minute before the spring change")
            << QByteArray("Europe/London") << utc("2026-03-29T00:59:59Z") << "Atlantic/Reykjavik"
            << "Sun Mar 29 | 00:59";
        QTest::addRow("Reykjavik from the spring change: an hour behind")
            << QByteArray("Europe/London") << utc("2026-03-29T01:00:00Z") << "Atlantic/Reykjavik"
            << "Sun Mar 29 | 02:00 [01:00]";
    }
    void labelText()
    {
        QFETCH(QByteArray, systemZone);
        QFETCH(QDateTime, t);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        setSystemZone(systemZone);
        // Only "-" becomes an empty optional. The row with the empty text still passes an optional
        // that holds a string, which is a case of its own.
        const std::optional<QString> zone = location == u"-" ? std::nullopt : std::optional(location);
        QCOMPARE(hourglide::labelText(t, zone), expected);
    }

    void namesStayEnglishUnderAnotherLanguage()
    {
        // The default locale belongs to the whole process, so it is set back to C for the tests
        // that follow.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(hourglide::labelText(utc("2026-05-23T21:41:00Z"), std::nullopt), u"Sat May 23 | 23:41");
        QLocale::setDefault(QLocale::c());
    }

    void followsTheModelNotTheClock()
    {
        // Pins left in the settings would add cities to the label, so the model has to start from
        // the default list.
        prefs::open()->clear();
        ManualClock clock(utc("2026-05-23T21:41:00Z"));
        ClockState state(clock);
        const std::optional<QString> la = QStringLiteral("America/Los_Angeles");
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:41 [14:41]");
        // Moving the clock alone changes nothing; the label shows the instant the model took at
        // its last tick.
        clock.advanceSeconds(60);
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:41 [14:41]");
        state.tick();
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:42 [14:42]");
        QCOMPARE(MenuBarLabel::text(nullptr, la), QString());
    }

    void pinnedCities_data()
    {
        QTest::addColumn<QStringList>("cities");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("expected");
        const QDateTime dec = utc("2026-12-18T19:57:00Z");
        // A data function runs before init() does for its first row, so the common part is checked
        // here: 19:57 UTC must read 20:57, or the system zone is not the expected one.
        const QString part = hourglide::labelText(dec, std::nullopt);
        QCOMPARE(part, u"Fri Dec 18 | 20:57");
        QTest::addRow("no pins: the label as it was")
            << QStringList{"New York=America/New_York", "Priya=Asia/Kolkata"} << dec << part;
        QTest::addRow("west to east, not in stored order")
            << QStringList{"Priya=Asia/Kolkata*", "Zagreb=Europe/Zagreb", "New York=America/New_York*"} << dec
            << part + teammate("New York", "America/New_York", dec) + teammate("Priya", "Asia/Kolkata", dec);
        // The limit of three applies in stored order, before the sort. Sorted first, Paris would
        // be third from the west and Tokyo would drop out; here Paris goes because it was stored
        // last.
        QTest::addRow("a fourth pin (from a hand-edited list) is not shown")
            << QStringList{"A=Asia/Tokyo*", "B=Europe/London*", "C=America/Chicago*", "D=Europe/Paris*"}
            << dec
            << part + teammate("C", "America/Chicago", dec) + teammate("B", "Europe/London", dec) +
                   teammate("A", "Asia/Tokyo", dec);
        QTest::addRow("the same zone twice keeps stored order")
            << QStringList{"Ravi=Asia/Kolkata*", "Priya=Asia/Kolkata*"} << dec
            << part + teammate("Ravi", "Asia/Kolkata", dec) + teammate("Priya", "Asia/Kolkata", dec);
        // A line break in a name becomes a space, as the label has a single line.
        QTest::addRow("one line whatever the name holds")
            << QStringList{"Pri\nya=Asia/Kolkata*"} << dec << part + teammate("Pri ya", "Asia/Kolkata", dec);
        // Equal offsets in winter keep stored order; in summer Phoenix is an hour west of Denver.
        const QDateTime jan = utc("2026-01-15T12:00:00Z");
        // The sort uses the offsets at the instant shown. At noon UTC it is 05:00 in both cities
        // in January, but 05:00 in Phoenix and 06:00 in Denver in July.
        const QDateTime jul = utc("2026-07-15T12:00:00Z");
        QTest::addRow("winter: Denver, Phoenix")
            << QStringList{"Denver=America/Denver*", "Phoenix=America/Phoenix*"} << jan
            << hourglide::labelText(jan, std::nullopt) + teammate("Denver", "America/Denver", jan) +
                   teammate("Phoenix", "America/Phoenix", jan);
        QTest::addRow("summer: Phoenix, Denver")
            << QStringList{"Denver=America/Denver*", "Phoenix=America/Phoenix*"} << jul
            << hourglide::labelText(jul, std::nullopt) + teammate("Phoenix", "America/Phoenix", jul) +
                   teammate("Denver", "America/Denver", jul);
    }
    void pinnedCities()
    {
        QFETCH(QStringList, cities);
        QFETCH(QDateTime, t);
        QFETCH(QString, expected);
        QList<City> list;
        for (const QString& text : cities)
            list.append(city(text));
        QCOMPARE(hourglide::labelText(t, std::nullopt, list), expected);
    }

    // The model's pins reach the label as soon as they change, not at the next tick.
    void followsTheModelsPins()
    {
        prefs::open()->clear();
        ManualClock clock(utc("2026-12-18T19:57:00Z"));
        ClockState state(clock);
        const QString part = MenuBarLabel::text(&state, std::nullopt);
        // Place 12 of the default list is Bangalore, counted from zero. The id is taken once, as
        // it stays valid through the rename.
        const QUuid bangalore = state.cities().at(12).id;
        QVERIFY(state.renameCity(bangalore, QStringLiteral("Priya")));
        QVERIFY(state.setPinned(bangalore, true));
        // New York is pinned second but stands first in the label, since it lies further west. No
        // tick comes between the pins and the check.
        QVERIFY(state.setPinned(state.cities().at(2).id, true)); // New York
        QCOMPARE(MenuBarLabel::text(&state, std::nullopt),
                 part + teammate("New York", "America/New_York", clock.now()) +
                     teammate("Priya", "Asia/Kolkata", clock.now()));
        QCOMPARE(part, u"Fri Dec 18 | 20:57");
    }

    void labelGuide_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("guide");
        QTest::addRow("two-digit day") << "Sat May 23 | 23:41"
                                       << "Sat May 00 | 00:00";
        // A label drawn at the width of its guide keeps that width when the day goes from 9 to 10.
        QTest::addRow("one-digit day reserves two") << "Mon Jun 1 | 09:05"
                                                    << "Mon Jun 00 | 00:00";
        QTest::addRow("with the location time") << "Sat May 23 | 23:41 [14:41]"
                                                << "Sat May 00 | 00:00 [00:00]";
        QTest::addRow("one-digit day and location time") << "Mon Jun 1 | 09:05 [00:05]"
                                                         << "Mon Jun 00 | 00:00 [00:00]";
        // The names stay, so the guide keeps their width while the times go by.
        QTest::addRow("with teammates") << "Fri Dec 4 | 20:57 · New York 14:57 · Priya 01:27"
                                        << "Fri Dec 00 | 00:00 · New York 00:00 · Priya 00:00";
    }

    void labelGuide()
    {
        QFETCH(QString, label);
        QFETCH(QString, guide);
        // The guide is made from the finished text alone, so the digits of the times and the day
        // must be found by their place in it.
        QCOMPARE(hourglide::labelGuide(label), guide);
    }
};

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestMenuBarLabel)
#include "test_menu_bar_label.moc"
