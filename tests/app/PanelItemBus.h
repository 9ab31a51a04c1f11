// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"
#include "DBusMenuTypes.h"
#include "PanelItem.h"
#include "PanelSceneFixture.h"
#include "StatusNotifierItem.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TestWatcher.h"
#include "WorldClockApp.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QTest>

#include <chrono>
#include <memory>

namespace hourglide::test {

// The scene on a private bus with a test watcher, and the calls a panel makes to its item and the
// item's menu. The clock stands at Saturday 23:41:30 in Zagreb (the tests' system zone).
class PanelItemBus {
public:
    static inline const QString itemPath = platform::StatusNotifierItem::itemPath;
    static inline const QString menuPath = platform::StatusNotifierItem::menuPath;
    static inline const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
    static inline const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");
    static inline const QDateTime start = utc("2026-05-23T21:41:30Z");

    ManualClock clock{start};
    std::unique_ptr<TestWatcher> watcher;
    std::unique_ptr<WorldClockApp> app;
    std::chrono::milliseconds watcherWait{0};

    void reset()
    {
        app.reset();
        watcher.reset();
        clock.setNow(start);
        watcherWait = std::chrono::milliseconds(0);
    }

    void launchApp() { app = launchScene(clock, watcherWait); }

    // Tokyo and New York stored, the watcher up, the scene launched and its item registered.
    void startWatcherAndApp()
    {
        storeSavedCities(
            {{QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QStringLiteral("🇯🇵")},
             {QStringLiteral("New York"), QStringLiteral("America/New_York"), QStringLiteral("🇺🇸")}});
        watcher = std::make_unique<TestWatcher>();
        QVERIFY(watcher->start());
        launchApp();
        QVERIFY(waitUntilRegistered(*watcher, *app));
        QCOMPARE(app->clock()->cities().size(), 2);
        // The announcements of the launch are out before a test starts listening.
        roundTrip();
    }

    QString service() const { return app->panelItem()->statusNotifierItem()->serviceName(); }

    QDBusMessage call(const QString& path, const QString& interface, const QString& member,
                      const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service(), path, interface, member);
        message.setArguments(arguments);
        return watcher->call(message);
    }

    QVariant itemProperty(const QString& name)
    {
        const QDBusMessage reply = watcher->getProperty(service(), itemPath, itemInterface, name);
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QList<platform::DBusMenuLayoutItem> menuItems(uint* revision = nullptr)
    {
        const QDBusMessage reply =
            call(menuPath, menuInterface, QStringLiteral("GetLayout"), {0, -1, QStringList()});
        platform::DBusMenuLayoutItem root;
        if (reply.arguments().size() == 2) {
            reply.arguments().at(1).value<QDBusArgument>() >> root;
            if (revision)
                *revision = reply.arguments().at(0).toUInt();
        }
        return root.children;
    }

    // The id of the first menu entry whose label starts so, or -1.
    int menuID(const QString& labelStart)
    {
        for (const platform::DBusMenuLayoutItem& item : menuItems()) {
            if (item.properties.value(QStringLiteral("label")).toString().startsWith(labelStart))
                return item.id;
        }
        return -1;
    }

    // Signals sent before the answer to a later call arrive before that answer.
    void roundTrip() { itemProperty(QStringLiteral("Status")); }
};

} // namespace hourglide::test
