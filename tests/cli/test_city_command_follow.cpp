// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `city add` finding a catalog city, a place or a zone, and what follows a change made with `city`:
// a running panel clock at once, and `label --follow` with its next line.
#include "Clock.h"
#include "ClockState.h"
#include "Preferences.h"
#include "ProgramRun.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace hourglide;

// Runs in Europe/Zagreb with its own preferences.
class TestCityCommandFollow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { prefs::open()->remove(prefs::savedCitiesKey); }

    void addFindsCatalogPlaceOrZone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zone");
        QTest::addRow("a catalog city") << QStringList{"tokyo"} << "Tokyo"
                                        << "Asia/Tokyo";
        QTest::addRow("a catalog city under a name of its own")
            << QStringList{"tokyo", "--name", "  Tokyo office "} << "Tokyo office"
            << "Asia/Tokyo";
        QTest::addRow("a place of the place table") << QStringList{"Darwin"} << "Darwin"
                                                    << "Australia/Darwin";
        QTest::addRow("a time zone") << QStringList{"America/Argentina/Buenos_Aires"} << "Buenos Aires"
                                     << "America/Argentina/Buenos_Aires";
        QTest::addRow("a city already in the list, again") << QStringList{"Zagreb", "--name", "Ana"} << "Ana"
                                                           << "Europe/Zagreb";
    }
    void addFindsCatalogPlaceOrZone()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        QFETCH(QString, zone);
        const QString printed = runProgramOk(QStringList{"city", "add"} + arguments);
        const QStringList fields = QString(printed).remove(u'\n').split(u'\t');
        QCOMPARE(fields.value(3), name);
        QCOMPARE(fields.value(7), zone);
        if (name != u"Ana")
            return;
        // Another entry for a city already there; its row as `cities` prints it at the same minute.
        const QString cities = runProgramOk({"cities"});
        QVERIFY2(cities.contains(printed), qPrintable(printed));
        QCOMPARE(cities.count(u'\n'), 15);
        QCOMPARE(cities.count(QStringLiteral("\tEurope/Zagreb\t")), 2);
    }

    // The panel clock watches the settings file: a change made by the command shows at once, and
    // the city keeps its id (so an anchor on it stays).
    void aRunningPanelClockFollows()
    {
        const ManualClock clock(QDateTime::currentDateTimeUtc());
        ClockState panel(clock);
        const QUuid bangalore = panel.cities().at(12).id;
        panel.toggleAnchor(bangalore);
        QSignalSpy changed(&panel, &ClockState::citiesChanged);
        QVERIFY(!runProgramOk({"city", "rename", "bangalore", "Priya"}).isEmpty());
        QTRY_VERIFY(!changed.isEmpty());
        QTRY_COMPARE(panel.cities().at(12).name, u"Priya");
        QVERIFY(!runProgramOk({"city", "pin", "priya"}).isEmpty());
        QTRY_VERIFY(panel.cities().at(12).pinned);
        QCOMPARE(panel.anchorCityID(), panel.cities().at(12).id);
    }

    void labelFollowPrintsAPinAtOnce()
    {
        QProcess follow;
        follow.start(QStringLiteral(HOURGLIDE_BINARY), {"label", "--follow"});
        QVERIFY(follow.waitForStarted());
        QSignalSpy output(&follow, &QProcess::readyReadStandardOutput);
        QTRY_VERIFY(follow.canReadLine());
        const QString first = QString::fromUtf8(follow.readLine());
        QVERIFY(!first.contains(u'·'));
        QVERIFY(!runProgramOk({"city", "pin", "Manila"}).isEmpty());
        // Well before the next minute or the ten-second check.
        QTRY_VERIFY_WITH_TIMEOUT(follow.canReadLine(), 3000);
        const QString second = QString::fromUtf8(follow.readLine());
        QVERIFY2(second.contains(QStringLiteral(" · Manila ")), qPrintable(second));
        follow.terminate();
        QVERIFY(follow.waitForFinished(5000));
    }
};

QTEST_GUILESS_MAIN(TestCityCommandFollow)
#include "test_city_command_follow.moc"
