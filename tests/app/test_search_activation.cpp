// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AddCityView.h"
#include "ClockState.h"
#include "PanelSceneFixture.h"
#include "PopoverContent.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "SearchBus.h"
#include "SearchProvider.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TestWatcher.h"
#include "WaitFor.h"
#include "WorldClockApp.h"
#include "WorldClockView.h"

#include <QLineEdit>
#include <QTest>

using namespace hourglide;
using hourglide::test::utc;

// A search result the shell activates, as the panel clock opens it: a saved city as the popover's
// anchor, anything else in the add panel; in the popover, or in the stand-in window without a panel.
class TestSearchActivation final : public QObject {
    Q_OBJECT

private:
    ManualClock m_clock{utc("2026-12-18T19:57:00Z")};
    std::unique_ptr<TestWatcher> m_watcher;
    std::unique_ptr<WorldClockApp> m_app;
    std::unique_ptr<test::SearchCaller> m_shell;

    void launch(bool withPanel)
    {
        test::storeCities({{"Zagreb", "Europe/Zagreb"}, {"Tokyo", "Asia/Tokyo"}});
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        m_watcher = std::make_unique<TestWatcher>();
        if (withPanel)
            QVERIFY(m_watcher->start());
        m_app = test::launchScene(m_clock, std::chrono::milliseconds(0));
        if (withPanel)
            QVERIFY(test::waitUntilRegistered(*m_watcher, *m_app));
        m_app->searchProvider()->setActivationGap(std::chrono::milliseconds(0));
        m_shell = std::make_unique<test::SearchCaller>(QStringLiteral("shell"));
    }

    void activate(const QString& id, const QStringList& terms)
    {
        QCOMPARE(m_shell->call(QStringLiteral("ActivateResult"), {id, terms, 0u}).type(),
                 QDBusMessage::ReplyMessage);
    }

    WorldClockView* view() const
    {
        if (m_app->window())
            return m_app->window()->view();
        return m_app->popover() ? m_app->popover()->findChild<WorldClockView*>() : nullptr;
    }

    bool shown() const
    {
        return m_app->window() ? m_app->window()->isVisible()
                               : m_app->popover() && m_app->popover()->isVisible();
    }

private Q_SLOTS:
    void cleanup()
    {
        m_shell.reset();
        m_app.reset();
        m_watcher.reset();
    }

    void opens_data()
    {
        QTest::addColumn<bool>("withPanel");
        QTest::addRow("the popover") << true;
        QTest::addRow("the window without a panel") << false;
    }
    void opens()
    {
        QFETCH(bool, withPanel);
        launch(withPanel);
        const QStringList ids = m_shell->results({QStringLiteral("tokyo")});
        QCOMPARE(ids.value(0), QStringLiteral("saved:Asia/Tokyo:Tokyo"));

        activate(ids.first(), {QStringLiteral("tokyo")});
        HOURGLIDE_WAIT_VERIFY(shown());
        const QList<City>& cities = m_app->clock()->cities();
        QCOMPARE(m_app->clock()->anchorCityID(), cities.at(1).id);
        QVERIFY(view() && !view()->showingAdd());

        // Another result: the add panel, searching for what was typed, its field focused.
        const QString osaka = m_shell->results({QStringLiteral("osa")}).value(0);
        QVERIFY(osaka.startsWith(QLatin1String("catalog:")));
        activate(osaka, {QStringLiteral("osa")});
        QVERIFY(shown());
        QVERIFY(view()->showingAdd());
        QCOMPARE(view()->addPanel()->searchField()->text(), QStringLiteral("osa"));
        QCOMPARE(view()->addPanel()->visibleResults().size() > 0, true);

        // The shell's own "search in the app": the same, with all the terms.
        QCOMPARE(m_shell->call(QStringLiteral("LaunchSearch"), {QStringList{"new", "york"}, 0u}).type(),
                 QDBusMessage::ReplyMessage);
        QCOMPARE(view()->addPanel()->searchField()->text(), QStringLiteral("new york"));
    }

    void aCityRemovedSinceTheSearchOpensWithoutAnAnchor()
    {
        launch(true);
        const QString tokyo = m_shell->results({QStringLiteral("tokyo")}).value(0);
        m_app->clock()->removeCity(m_app->clock()->cities().at(1).id);
        activate(tokyo, {});
        // Named nothing any more: nothing to open.
        QVERIFY(!shown());
        // Still listed, but gone by the time it opens (the name and zone are looked up again).
        search::SearchRequest request;
        request.opens = search::SearchRequest::Opens::Anchor;
        request.name = QStringLiteral("Tokyo");
        request.zoneID = QStringLiteral("Asia/Tokyo");
        m_app->openFromSearch(request);
        HOURGLIDE_WAIT_VERIFY(shown());
        QVERIFY(m_app->clock()->anchorCityID().isNull());
    }
};

QTEST_MAIN(TestSearchActivation)
#include "test_search_activation.moc"
