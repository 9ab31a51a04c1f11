// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"
#include "PanelItemFixture.h"
#include "PopoverPlacement.h"
#include "PopoverWindow.h"
#include "WaitFor.h"

#include <QTest>

using namespace hourglide;

// Clicks on the item: the popover opens and closes, placed at the click's point where the desktop's
// points can be trusted.
class TestPanelItemClicks final : public test::PanelItemFixture {
    Q_OBJECT

private Q_SLOTS:
    void activateTogglesThePopover()
    {
        startWatcherAndApp();
        // Past the first run, the location is followed from launch; the popover starts it again.
        const int startsAtLaunch = m_manager->permissionRequests + m_manager->updateStarts;
        QCOMPARE(startsAtLaunch, 1);
        callItem(platform::StatusNotifierItem::itemPath, itemInterface, QStringLiteral("Activate"), {0, 0});
        HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
        // The appearance action ran: the location model was started.
        QVERIFY(m_manager->permissionRequests + m_manager->updateStarts > startsAtLaunch);
        QCOMPARE(m_app->popover()->width(), PopoverWindow::popoverWidth);
        QCOMPARE(m_app->popover()->geometry(),
                 popoverPlacement(m_app->popover()->size(), {}, currentScreens()));

        QCOMPARE(m_app->popover()->sameClickTime(), PopoverWindow::sameClickMs);
        // Short enough for the test, long enough for two calls in a row.
        m_app->popover()->setSameClickTime(100);
        callItem(platform::StatusNotifierItem::itemPath, itemInterface, QStringLiteral("Activate"), {0, 0});
        HOURGLIDE_WAIT_VERIFY(!m_app->popover()->isVisible());
        // A click right after the one that closed it is that same click, not a new request. The
        // item handles a click before it answers the call.
        QCOMPARE(callItem(platform::StatusNotifierItem::itemPath, itemInterface, QStringLiteral("Activate"),
                          {0, 0})
                     .type(),
                 QDBusMessage::ReplyMessage);
        QCoreApplication::processEvents();
        QVERIFY(!m_app->popover()->isVisible());
        // A later click opens it again, at that click's point.
        QVERIFY(QTest::qWaitFor([this] {
            callItem(platform::StatusNotifierItem::itemPath, itemInterface, QStringLiteral("Activate"),
                     {400, 10});
            return m_app->popover()->isVisible();
        }));
        QCOMPARE(m_app->popover()->geometry(),
                 popoverPlacement(m_app->popover()->size(), QPoint(400, 10), currentScreens()));
    }

    void clickPointsFollowTheDesktopHost_data()
    {
        QTest::addColumn<QByteArray>("swaySocket");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QPoint>("placedAt");
        QTest::addRow("another desktop: beside the click") << QByteArray() << "other" << QPoint(400, 10);
        // waybar's points are relative to the item: the popover takes its own place.
        QTest::addRow("sway: not at the point")
            << QByteArray("/run/user/1000/sway-ipc.1000.42.sock") << "sway" << QPoint();
    }

    void clickPointsFollowTheDesktopHost()
    {
        QFETCH(QByteArray, swaySocket);
        QFETCH(QString, host);
        QFETCH(QPoint, placedAt);
        if (!swaySocket.isEmpty())
            qputenv("SWAYSOCK", swaySocket);
        startWatcherAndApp();
        QCOMPARE(m_app->panelItem()->desktopHost().id, host);
        callItem(platform::StatusNotifierItem::itemPath, itemInterface, QStringLiteral("Activate"),
                 {400, 10});
        HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
        QCOMPARE(m_app->popover()->geometry(),
                 popoverPlacement(m_app->popover()->size(), placedAt, currentScreens()));
    }
};

QTEST_MAIN(TestPanelItemClicks)
#include "test_panel_item_clicks.moc"
