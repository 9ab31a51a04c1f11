// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHost.h"
#include "PanelItemBus.h"
#include "PopoverPlacement.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "StatusIcon.h"
#include "TestStatusApplet.h"
#include "WaitFor.h"

#include <QMenu>
#include <QTest>

using namespace hourglide;
using hourglide::platform::StatusIcon;

// The panel item in a Cinnamon session, whose status applet draws xapp's status icons and, through
// xapp's watcher, StatusNotifierItems too: the item is a status icon with the label, and its
// StatusNotifierItem is Passive so that the applet shows one item.
class TestStatusIconItem final : public QObject {
    Q_OBJECT

private:
    test::PanelItemBus m_bus;
    std::unique_ptr<TestStatusApplet> m_applet;

    StatusIcon* statusIcon() const { return m_bus.app->panelItem()->statusIcon(); }

    void startAppletWatcherAndApp()
    {
        m_applet = std::make_unique<TestStatusApplet>();
        QVERIFY(m_applet->start());
        m_bus.startWatcherAndApp();
        QVERIFY(statusIcon()->isExported());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true)); }
    void init() { qputenv("XDG_CURRENT_DESKTOP", "X-Cinnamon"); }
    void cleanup()
    {
        m_bus.reset();
        m_applet.reset();
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void oneItemWhileAStatusAppletRuns()
    {
        startAppletWatcherAndApp();
        QCOMPARE(m_bus.app->panelItem()->desktopHost().id, QStringLiteral("cinnamon"));
        // Passive from its registration on: xapp's watcher never shows it beside the status icon.
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Passive"));
        const QString service = statusIcon()->serviceName();
        QCOMPARE(m_applet->property(service, QStringLiteral("Label")),
                 m_bus.itemProperty(QStringLiteral("XAyatanaLabel")));
        QCOMPARE(m_applet->property(service, QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat May 23 | 23:41"));
        QVERIFY(!m_applet->property(service, QStringLiteral("IconName")).toString().isEmpty());

        // Cinnamon restarts: the item is a StatusNotifierItem alone until the applet is back.
        m_applet->stop();
        HOURGLIDE_WAIT_VERIFY(!statusIcon()->isExported());
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
        QVERIFY(m_applet->start());
        HOURGLIDE_WAIT_VERIFY(statusIcon()->isExported());
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Passive"));
    }

    void withoutAStatusAppletTheItemIsActive()
    {
        m_bus.startWatcherAndApp();
        QVERIFY(!statusIcon()->isExported());
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Active"));
    }

    void anAppletWithoutAWatcherShowsTheItemAlone()
    {
        // Cinnamon with xapp's watcher turned off: no StatusNotifier watcher, and no XEmbed tray on
        // this display either.
        m_applet = std::make_unique<TestStatusApplet>();
        QVERIFY(m_applet->start());
        m_bus.launchApp();
        QCOMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::StatusIcon);
        QVERIFY(!m_bus.app->window());
        m_applet->click(statusIcon()->serviceName(), 400, 32, 1);
        HOURGLIDE_WAIT_VERIFY(m_bus.app->popover() && m_bus.app->popover()->isVisible());

        // The applet goes (Cinnamon restarts): with nothing else to show it, the item waits for a
        // panel rather than open a window, and the applet's return shows it again.
        m_applet->stop();
        HOURGLIDE_WAIT_VERIFY(!statusIcon()->isExported());
        QVERIFY(!m_bus.app->window());
        QVERIFY(m_applet->start());
        HOURGLIDE_WAIT_VERIFY(statusIcon()->isExported());
        QCOMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::StatusIcon);

        // A watcher that comes later takes the item as well.
        m_bus.watcher = std::make_unique<TestWatcher>();
        QVERIFY(m_bus.watcher->start());
        HOURGLIDE_WAIT_COMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::StatusNotifier);
        QCOMPARE(m_bus.itemProperty(QStringLiteral("Status")).toString(), QStringLiteral("Passive"));
    }

    void theLabelFollowsEveryChange()
    {
        startAppletWatcherAndApp();
        QSignalSpy changed(m_applet.get(), &TestStatusApplet::changed);
        m_bus.clock.advanceSeconds(40);
        m_bus.app->clock()->tick();
        QVERIFY(changed.wait());
        QCOMPARE(m_applet->changes.constLast().value(QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat May 23 | 23:42"));
        QVERIFY(m_applet->changes.constLast()
                    .value(QStringLiteral("TooltipText"))
                    .toString()
                    .contains(QStringLiteral("Tokyo")));
        QCOMPARE(m_applet->property(statusIcon()->serviceName(), QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat May 23 | 23:42"));
    }

    void clicks_data()
    {
        QTest::addColumn<uint>("button");
        QTest::addColumn<bool>("popover");
        QTest::addRow("left: the popover beside the icon") << 1U << true;
        QTest::addRow("middle: the popover too") << 2U << true;
        QTest::addRow("right: our menu") << 3U << false;
    }

    void clicks()
    {
        QFETCH(uint, button);
        QFETCH(bool, popover);
        startAppletWatcherAndApp();
        // The applet sends the icon's bottom left corner for a top panel.
        const QPoint corner(400, 32);
        m_applet->click(statusIcon()->serviceName(), corner.x(), corner.y(), button);
        if (!popover) {
            HOURGLIDE_WAIT_VERIFY(m_bus.app->menu()->isVisible());
            QCOMPARE(m_bus.app->menu()->actions().value(0)->text(), QStringLiteral("Open Hourglide"));
            QCOMPARE(m_applet->property(statusIcon()->serviceName(), QStringLiteral("SecondaryMenuIsOpen")),
                     QVariant(true));
            m_bus.app->menu()->hide();
            QCOMPARE(m_applet->property(statusIcon()->serviceName(), QStringLiteral("SecondaryMenuIsOpen")),
                     QVariant(false));
            QVERIFY(!m_bus.app->popover() || !m_bus.app->popover()->isVisible());
            return;
        }
        HOURGLIDE_WAIT_VERIFY(m_bus.app->popover() && m_bus.app->popover()->isVisible());
        QCOMPARE(m_bus.app->popover()->geometry(),
                 popoverPlacement(m_bus.app->popover()->size(), corner, currentScreens()));
    }
};

QTEST_MAIN(TestStatusIconItem)
#include "test_status_icon_item.moc"
