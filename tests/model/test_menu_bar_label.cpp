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

void setSystemZone(const QByteArray& id)
{
    qputenv("TZ", id);
    tzset();
    QCOMPARE(QTimeZone::systemTimeZoneId(), id);
}

} // namespace

class TestMenuBarLabel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Settings go to a test folder even when the program is run by hand, never the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() { setSystemZone("Europe/Zagreb"); }

    void labelText_data()
    {
        QTest::addColumn<QByteArray>("systemZone");
        QTest::addColumn<QDateTime>("t");
        QTest::addColumn<QString>("location"); // "-": no location zone
        QTest::addColumn<QString>("expected");
        const QDateTime may = utc("2026-05-23T21:41:00Z");
        QTest::addRow("no location") << QByteArray("Europe/Zagreb") << may << "-"
                                     << "Sat May 23 | 23:41";
        QTest::addRow("other offset shows the bracket")
            << QByteArray("Europe/Zagreb") << may << "America/Los_Angeles"
            << "Sat May 23 | 23:41 [14:41]";
        QTest::addRow("other zone, same offset") << QByteArray("Europe/Zagreb") << may << "Europe/Berlin"
                                                 << "Sat May 23 | 23:41";
        QTest::addRow("the system zone itself") << QByteArray("Europe/Zagreb") << may << "Europe/Zagreb"
                                                << "Sat May 23 | 23:41";
        QTest::addRow("unknown zone behaves like none")
            << QByteArray("Europe/Zagreb") << may << "Mars/Olympus_Mons"
            << "Sat May 23 | 23:41";
        QTest::addRow("a POSIX rule is no zone") << QByteArray("Europe/Zagreb") << may << "Mars"
                                                 << "Sat May 23 | 23:41";
        QTest::addRow("empty zone behaves like none") << QByteArray("Europe/Zagreb") << may << ""
                                                      << "Sat May 23 | 23:41";
        QTest::addRow("single-digit day and hour")
            << QByteArray("Europe/Zagreb") << utc("2026-06-01T07:05:00Z") << "-"
            << "Mon Jun 1 | 09:05";
        QTest::addRow("the date stays the system date")
            << QByteArray("Asia/Tokyo") << may << "America/Los_Angeles"
            << "Sun May 24 | 06:41 [14:41]";
        QTest::addRow("quarter-hour difference") << QByteArray("Asia/Kolkata") << may << "Asia/Kathmandu"
                                                 << "Sun May 24 | 03:11 [03:26]";
        QTest::addRow("Reykjavik in winter: same offset as London")
            << QByteArray("Europe/London") << utc("2026-01-15T12:00:00Z") << "Atlantic/Reykjavik"
            << "Thu Jan 15 | 12:00";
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
        const std::optional<QString> zone = location == u"-" ? std::nullopt : std::optional(location);
        QCOMPARE(hourglide::labelText(t, zone), expected);
    }

    void namesStayEnglishUnderAnotherLanguage()
    {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(hourglide::labelText(utc("2026-05-23T21:41:00Z"), std::nullopt), u"Sat May 23 | 23:41");
        QLocale::setDefault(QLocale::c());
    }

    void followsTheModelNotTheClock()
    {
        prefs::open()->clear();
        ManualClock clock(utc("2026-05-23T21:41:00Z"));
        ClockState state(clock);
        const std::optional<QString> la = QStringLiteral("America/Los_Angeles");
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:41 [14:41]");
        clock.advanceSeconds(60);
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:41 [14:41]");
        state.tick();
        QCOMPARE(MenuBarLabel::text(&state, la), u"Sat May 23 | 23:42 [14:42]");
        QCOMPARE(MenuBarLabel::text(nullptr, la), QString());
    }

    void labelGuide_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("guide");
        QTest::addRow("two-digit day") << "Sat May 23 | 23:41"
                                       << "Sat May 00 | 00:00";
        QTest::addRow("one-digit day reserves two") << "Mon Jun 1 | 09:05"
                                                    << "Mon Jun 00 | 00:00";
        QTest::addRow("with the location time") << "Sat May 23 | 23:41 [14:41]"
                                                << "Sat May 00 | 00:00 [00:00]";
        QTest::addRow("one-digit day and location time") << "Mon Jun 1 | 09:05 [00:05]"
                                                         << "Mon Jun 00 | 00:00 [00:00]";
    }

    void labelGuide()
    {
        QFETCH(QString, label);
        QFETCH(QString, guide);
        QCOMPARE(hourglide::labelGuide(label), guide);
    }
};

QTEST_GUILESS_MAIN(TestMenuBarLabel)
#include "test_menu_bar_label.moc"
