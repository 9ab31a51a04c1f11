// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"
#include "DBusMenuTypes.h"
#include "FakeLocationWeather.h"
#include "PanelItem.h"
#include "PanelItemBus.h"
#include "PanelSceneFixture.h"
#include "Preferences.h"
#include "StatusNotifierItem.h"
#include "StatusNotifierTypes.h"
#include "TestWatcher.h"
#include "WorldClockApp.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMenu>
#include <QObject>
#include <QTest>

#include <chrono>
#include <memory>

namespace hourglide::test {

// The scene launched on a private bus with a test watcher, each test from a fresh scene, and the calls
// a panel makes to the item and its menu. The clock stands at Saturday 23:41:30 in Zagreb (the tests'
// system zone); no city is stored before a launch.
class PanelItemFixture : public QObject {
    Q_OBJECT

protected:
    static inline const QString& itemInterface = PanelItemBus::itemInterface;
    static inline const QString& menuInterface = PanelItemBus::menuInterface;
    static inline const QDateTime& start = PanelItemBus::start;

    ManualClock m_clock{start};
    std::unique_ptr<TestWatcher> m_watcher;
    std::unique_ptr<WorldClockApp> m_app;
    FakeLocationManager* m_manager = nullptr;
    // No test waits the real ten seconds for a panel.
    std::chrono::milliseconds m_watcherWait{0};

    void launchApp() { m_app = launchScene(m_clock, m_watcherWait, &m_manager); }

    void startWatcherAndApp()
    {
        m_watcher = std::make_unique<TestWatcher>();
        QVERIFY(m_watcher->start());
        launchApp();
        QVERIFY(waitUntilRegistered(*m_watcher, *m_app));
    }

    QString service() const { return m_app->panelItem()->statusNotifierItem()->serviceName(); }

    QVariant itemProperty(const QString& name)
    {
        const QDBusMessage reply =
            m_watcher->getProperty(service(), platform::StatusNotifierItem::itemPath, itemInterface, name);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0).value<QDBusVariant>().variant();
    }

    QDBusMessage callItem(const QString& path, const QString& interface, const QString& member,
                          const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service(), path, interface, member);
        message.setArguments(arguments);
        return m_watcher->call(message);
    }

    platform::DBusMenuLayoutItem menuLayout()
    {
        const QDBusMessage reply = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                            QStringLiteral("GetLayout"), {0, -1, QStringList()});
        platform::DBusMenuLayoutItem root;
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 2)
            reply.arguments().at(1).value<QDBusArgument>() >> root;
        return root;
    }

    int menuItemID(const QString& label)
    {
        for (const platform::DBusMenuLayoutItem& child : menuLayout().children) {
            if (child.properties.value(QStringLiteral("label")).toString() == label)
                return child.id;
        }
        return -1;
    }

    // The app's cities become exactly these, in this stored order.
    void useCities(const QList<QStringList>& cities)
    {
        while (!m_app->clock()->cities().isEmpty())
            m_app->clock()->removeCity(m_app->clock()->cities().first().id);
        for (const QStringList& city : cities)
            m_app->clock()->addCity(city.at(0), city.at(1), city.at(2));
    }

    QStringList menuLabels()
    {
        QStringList labels;
        for (const platform::DBusMenuLayoutItem& child : menuLayout().children)
            labels.append(child.properties.value(QStringLiteral("label")).toString());
        return labels;
    }

    QAction* menuAction(const QString& text) const
    {
        for (QAction* action : m_app->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        return nullptr;
    }

    // Signals sent before the answer to a later call arrive before that answer.
    void roundTrip() { itemProperty(QStringLiteral("Status")); }

private Q_SLOTS:
    void initTestCase()
    {
        platform::registerDBusMenuTypes();
        platform::registerStatusNotifierTypes();
        QVERIFY(QDBusConnection::sessionBus().isConnected());
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
    }

    void init()
    {
        // Cities changed by one test (pinned, renamed) would stay in the settings for the next.
        QVERIFY(prefs::remove(prefs::savedCitiesKey));
        m_clock.setNow(start);
        m_watcherWait = std::chrono::milliseconds(0);
    }

    void cleanup()
    {
        m_app.reset();
        m_watcher.reset();
        qunsetenv("SWAYSOCK");
    }
};

} // namespace hourglide::test
