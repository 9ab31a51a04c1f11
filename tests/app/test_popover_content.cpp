// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The popover in an ordinary window: its title, its width, and what showing it does to the models.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "PopoverContent.h"
#include "Preferences.h"
#include "TimeServices.h"
#include "WorldClockView.h"
#include <QLineEdit>

#include <QtTest>

using namespace hourglide;

class TestPopoverContent final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showingStartsLocationAndResetsThePopover()
    {
        prefs::open()->remove(ClockState::citiesKey);
        ManualClock clock(*time::parseIsoInstant(QStringLiteral("2024-06-12T08:30:00Z")));
        ClockState state(clock);
        FakeLocationWeather fake = makeFakeLocationWeather(LocationWeather::AuthorizedWhenInUse);
        PopoverContent window(&state, fake.model.get());
        QCOMPARE(window.windowTitle(), QStringLiteral("Hourglide"));
        QVERIFY(window.isWindow());

        state.setSliderHour(9.5);
        state.shiftMonth(3);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(fake.manager->updateStarts, 1);
        QCOMPARE(state.sliderHour(), -1.0);
        QCOMPARE(state.displayedMonth(), state.now());
        QCOMPARE(window.width(), 900);

        // The window follows the content's height as a panel opens and closes, as far as the
        // screen allows; beyond that the view scrolls inside.
        const int room = window.screen()->availableGeometry().height() - PopoverContent::titleBarAllowance;
        auto expected = [&] { return qMin(window.view()->sizeHint().height(), room); };
        QCOMPARE(window.height(), expected());
        const int closedHeight = window.height();
        const QList<City> cities = state.cities();
        for (int i = 4; i < cities.size(); ++i)
            state.removeCity(cities[i].id);
        window.view()->refreshNow();
        QTRY_VERIFY(window.height() < closedHeight);
        const int shortHeight = window.height();
        window.view()->footer()->toggleAdd();
        QTest::keyClicks(window.view()->addPanel()->searchField(), QStringLiteral("a"));
        window.view()->refreshNow();
        QTRY_VERIFY(window.height() > shortHeight);
        QTRY_COMPARE(window.height(), expected());
        QVERIFY(window.height() <= room);
        window.view()->footer()->toggleAdd();
        QTRY_COMPARE(window.height(), shortHeight);

        // Shown again: the location model is started again and the panel flags are cleared.
        window.view()->footer()->toggleRemove();
        window.hide();
        window.show();
        QCOMPARE(fake.manager->updateStarts, 2);
        QVERIFY(!window.view()->showingRemove());
    }
};

QTEST_MAIN(TestPopoverContent)
#include "test_popover_content.moc"
