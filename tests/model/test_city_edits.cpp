// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Renaming a city, giving it its own working hours and showing it in the panel label, through the
// clock model: what is refused changes nothing (not even the file), what is done is saved at once
// and merges with a change another process made meanwhile.
#include "Clock.h"
#include "ClockState.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "SettingsFile.h"
#include "TestInstants.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace hourglide;
using hourglide::test::utc;

namespace {

QByteArray fileBytes()
{
    QFile file(prefs::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QUuid idOf(const ClockState& state, const QString& name)
{
    for (const City& city : state.cities()) {
        if (city.name == name)
            return city.id;
    }
    return {};
}

const City* cityOf(const ClockState& state, const QUuid& id)
{
    for (const City& city : state.cities()) {
        if (city.id == id)
            return &city;
    }
    return nullptr;
}

} // namespace

class TestCityEdits final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        const auto settings = prefs::open();
        settings->clear();
        settings->sync();
    }

    void rename_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kept"); // empty: refused
        QTest::addRow("a person") << "Priya"
                                  << "Priya";
        QTest::addRow("trimmed") << "  Tokyo office "
                                 << "Tokyo office";
        QTest::addRow("the name of another city") << "London"
                                                  << "London";
        QTest::addRow("empty") << ""
                               << "";
        QTest::addRow("blank") << " \t "
                               << "";
        QTest::addRow("too long") << QString(65, u'x') << "";
        QTest::addRow("a line break") << "Pri\nya"
                                      << "";
    }
    void rename()
    {
        QFETCH(QString, name);
        QFETCH(QString, kept);
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        // Something stored first, so "unchanged" means the bytes of a real file.
        state.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        const QByteArray before = fileBytes();
        const QUuid bangalore = idOf(state, QStringLiteral("Bangalore"));
        state.toggleAnchor(bangalore);
        QSignalSpy changed(&state, &ClockState::citiesChanged);

        const bool done = state.renameCity(bangalore, name);
        QCOMPARE(done, !kept.isEmpty());
        if (!done) {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(fileBytes(), before);
            QCOMPARE(cityOf(state, bangalore)->name, u"Bangalore");
            return;
        }
        QCOMPARE(changed.count(), 1);
        QCOMPARE(cityOf(state, bangalore)->name, kept); // same id: the anchor stays
        QCOMPARE(state.anchorCityID(), bangalore);
        const auto stored = SavedCityStore::decode(prefs::read(prefs::savedCitiesKey).toByteArray());
        QCOMPARE(stored->at(12), (SavedCity{kept, QStringLiteral("Asia/Kolkata"), QStringLiteral("🇮🇳")}));
    }

    void workingHours()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        WorkingHours own;
        own.startMinute = 600;
        own.endMinute = 1140;
        own.days = WorkDays::sundayToThursday();
        QVERIFY(state.setWorkingHours(id, own));
        QCOMPARE(cityOf(state, id)->hours, std::optional(own));

        const QByteArray before = fileBytes();
        WorkingHours offGrid = own;
        offGrid.startMinute = 603;
        QVERIFY(!state.setWorkingHours(id, offGrid));
        WorkingHours noDays = own;
        noDays.days = WorkDays();
        QVERIFY(!state.setWorkingHours(id, noDays));
        QVERIFY(!state.setWorkingHours(QUuid::createUuid(), own));
        QCOMPARE(fileBytes(), before);

        // The standard hours, given as hours, are no hours of its own.
        QVERIFY(state.setWorkingHours(id, WorkingHours::standard()));
        QVERIFY(!cityOf(state, id)->hours);
        QVERIFY(state.setWorkingHours(id, own));
        QVERIFY(state.setWorkingHours(id, std::nullopt));
        QVERIFY(!cityOf(state, id)->hours);
        const auto stored = SavedCityStore::decode(prefs::read(prefs::savedCitiesKey).toByteArray());
        QVERIFY(!stored->at(12).hours);
    }

    void atMostThreePins()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState state(clock);
        const QList<City> cities = state.cities();
        for (int i = 0; i < City::maxPinned; ++i)
            QVERIFY(state.setPinned(cities[i].id, true));
        QCOMPARE(state.pinnedCount(), 3);
        const QByteArray before = fileBytes();
        QSignalSpy changed(&state, &ClockState::citiesChanged);
        QVERIFY(!state.setPinned(cities[3].id, true));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(fileBytes(), before);
        // Pinning one already shown changes nothing and is no fourth.
        QVERIFY(state.setPinned(cities[0].id, true));
        QCOMPARE(fileBytes(), before);
        QVERIFY(state.setPinned(cities[1].id, false));
        QVERIFY(state.setPinned(cities[3].id, true));
        QCOMPARE(state.pinnedCount(), 3);
        QVERIFY(!state.setPinned(QUuid::createUuid(), false));
    }

    // A city renamed elsewhere is the same city here: its id, and the anchor on it, stay.
    void aRenameFromElsewhereKeepsTheCity()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState here(clock);
        const QUuid bangalore = idOf(here, QStringLiteral("Bangalore"));
        here.toggleAnchor(bangalore);
        {
            ClockState elsewhere(clock);
            QVERIFY(
                elsewhere.renameCity(idOf(elsewhere, QStringLiteral("Bangalore")), QStringLiteral("Priya")));
            elsewhere.addCity(QStringLiteral("Kolkata"), QStringLiteral("Asia/Kolkata"),
                              QStringLiteral("🇮🇳"));
        }
        here.reloadCitiesIfChanged();
        QCOMPARE(cityOf(here, bangalore)->name, u"Priya");
        QCOMPARE(here.anchorCityID(), bangalore);
        // The city added at the end, in the same zone, is another one.
        QVERIFY(here.cities().constLast().id != bangalore);
    }

    // Another process renamed a city meanwhile; this one pins another: both changes are kept.
    void editsMergeWithAChangeFromElsewhere()
    {
        ManualClock clock(utc("2026-03-06T13:05:00Z"));
        ClockState here(clock);
        here.addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        const QUuid newYork = idOf(here, QStringLiteral("New York"));
        {
            ClockState elsewhere(clock);
            QVERIFY(
                elsewhere.renameCity(idOf(elsewhere, QStringLiteral("Bangalore")), QStringLiteral("Priya")));
        }
        QVERIFY(here.setPinned(newYork, true));
        QVERIFY(!idOf(here, QStringLiteral("Priya")).isNull());
        QVERIFY(cityOf(here, newYork) && cityOf(here, newYork)->pinned);
        ClockState after(clock);
        QVERIFY(!idOf(after, QStringLiteral("Priya")).isNull());
        QCOMPARE(after.pinnedCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCityEdits)
#include "test_city_edits.moc"
