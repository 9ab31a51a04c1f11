// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "ClockState.h"
#include "DBusMenuTypes.h"
#include "FakeLocationWeather.h"
#include "MenuBarLabel.h"
#include "PanelItem.h"
#include "PanelLabel.h"
#include "PanelSceneFixture.h"
#include "PopoverContent.h"
#include "PopoverPlacement.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "StatusNotifierItem.h"
#include "StatusNotifierTypes.h"
#include "TestInstants.h"
#include "TestWatcher.h"
#include "WaitFor.h"
#include "WorldClockApp.h"

#include "BuildConfig.h"
#include "DesktopHost.h"

#include <QAction>
#include <QApplication>
#include <QDBusObjectPath>
#include <QMenu>
#include <QScreen>
#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// 23:41:30 in Zagreb (the tests' system zone).
const QDateTime start = utc("2026-05-23T21:41:30Z");

} // namespace

class TestPanelItem final : public QObject {
    Q_OBJECT

private:
    ManualClock m_clock{start};
    std::unique_ptr<TestWatcher> m_watcher;
    std::unique_ptr<WorldClockApp> m_app;
    FakeLocationManager* m_manager = nullptr;
    // No test waits the real ten seconds for a panel.
    std::chrono::milliseconds m_watcherWait{0};

    void launchApp() { m_app = test::launchScene(m_clock, m_watcherWait, &m_manager); }

    void startWatcherAndApp()
    {
        m_watcher = std::make_unique<TestWatcher>();
        QVERIFY(m_watcher->start());
        launchApp();
        QVERIFY(test::waitUntilRegistered(*m_watcher, *m_app));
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
        m_clock.setNow(start);
        m_watcherWait = std::chrono::milliseconds(0);
    }

    void cleanup()
    {
        m_app.reset();
        m_watcher.reset();
        qunsetenv("SWAYSOCK");
    }

    void registersUnderItsOwnName()
    {
        startWatcherAndApp();
        const TestWatcher::Registration registration = m_watcher->registrations().first();
        QCOMPARE(registration.service,
                 QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()));
        QCOMPARE(m_watcher->bus().interface()->serviceOwner(registration.service).value(),
                 registration.sender);
        QCOMPARE(m_app->panelItem()->host(), PanelItem::Host::StatusNotifier);
    }

    void properties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::addRow("label is the label text")
            << "XAyatanaLabel" << QVariant(labelText(start, std::nullopt));
        QTest::addRow("guide keeps the shape")
            << "XAyatanaLabelGuide" << QVariant(QStringLiteral("Sat May 00 | 00:00"));
        QTest::addRow("category") << "Category" << QVariant(QStringLiteral("ApplicationStatus"));
        QTest::addRow("id is the application id") << "Id" << QVariant(QString::fromLatin1(build::appID));
        QTest::addRow("title") << "Title" << QVariant(QStringLiteral("Hourglide"));
        QTest::addRow("status") << "Status" << QVariant(QStringLiteral("Active"));
        QTest::addRow("not only a menu") << "ItemIsMenu" << QVariant(false);
        QTest::addRow("menu object") << "Menu" << QVariant(QStringLiteral("/MenuBar"));
    }

    void properties()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, expected);
        startWatcherAndApp();
        QVariant value = itemProperty(name);
        if (value.canConvert<QDBusObjectPath>() && value.userType() == qMetaTypeId<QDBusObjectPath>())
            value = value.value<QDBusObjectPath>().path();
        QCOMPARE(value, expected);
    }

    void tooltipAndIconCarryLabelAndMark()
    {
        startWatcherAndApp();
        platform::SniToolTip toolTip;
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.title, QStringLiteral("Sat May 23 | 23:41"));

        platform::SniIconPixmapList icons;
        itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> icons;
        QVERIFY(!icons.isEmpty());
        for (const platform::SniIconPixmap& icon : icons) {
            QVERIFY(icon.width > 0);
            QCOMPARE(icon.bytes.size(), qsizetype(icon.width) * icon.height * 4);
            // Not a blank square: some pixel is opaque.
            bool opaque = false;
            for (qsizetype i = 0; i < icon.bytes.size(); i += 4)
                opaque = opaque || quint8(icon.bytes[i]) == 0xff;
            QVERIFY(opaque);
        }
    }

    void labelSignalOnlyWhenTheTextChanges_data()
    {
        QTest::addColumn<int>("advanceSeconds");
        QTest::addColumn<QString>("locationZone");  // empty: no forecast
        QTest::addColumn<QString>("expectedLabel"); // empty: no signal
        QTest::addRow("tick within the minute") << 20 << ""
                                                << "";
        QTest::addRow("tick into the next minute") << 40 << ""
                                                   << "Sat May 23 | 23:42";
        QTest::addRow("location zone with another offset") << 0 << "America/Los_Angeles"
                                                           << "Sat May 23 | 23:41 [14:41]";
        QTest::addRow("location zone with the same offset") << 0 << "Europe/Berlin"
                                                            << "";
    }

    void labelSignalOnlyWhenTheTextChanges()
    {
        QFETCH(int, advanceSeconds);
        QFETCH(QString, locationZone);
        QFETCH(QString, expectedLabel);
        startWatcherAndApp();
        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_watcher->bus(), platform::StatusNotifierItem::itemPath, itemInterface,
                                QStringLiteral("XAyatanaNewLabel")));
        QVERIFY(recorder.listen(m_watcher->bus(), platform::StatusNotifierItem::itemPath, itemInterface,
                                QStringLiteral("NewToolTip")));
        roundTrip();
        // Several plain ticks on the same instant first: none of them may announce anything.
        for (int i = 0; i < 3; ++i)
            m_app->clock()->tick();
        roundTrip();
        QCOMPARE(recorder.messages.size(), 0);

        m_clock.advanceSeconds(advanceSeconds);
        m_app->clock()->tick();
        if (!locationZone.isEmpty())
            m_app->weather()->applyForecast(
                makeForecast(20, 0, locationZone, "2026-05-23T05:00", "2026-05-23T20:00"));
        m_app->clock()->tick();
        roundTrip();

        if (expectedLabel.isEmpty()) {
            QCOMPARE(recorder.messages.size(), 0);
            return;
        }
        QCOMPARE(recorder.count(QStringLiteral("XAyatanaNewLabel")), 1);
        QCOMPARE(recorder.count(QStringLiteral("NewToolTip")), 1);
        for (const QDBusMessage& message : recorder.messages) {
            if (message.member() == QLatin1String("XAyatanaNewLabel")) {
                QCOMPARE(message.arguments().value(0).toString(), expectedLabel);
                QCOMPARE(message.arguments().value(1).toString(), labelGuide(expectedLabel));
            }
        }
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabel")).toString(), expectedLabel);
    }

    // Cities pinned in the popover (or by the command line, through the settings file) show after the
    // label at once, with a guide as wide as the new label, and in the tooltip.
    void pinnedCitiesReachTheLabelAtOnce()
    {
        startWatcherAndApp();
        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_watcher->bus(), platform::StatusNotifierItem::itemPath, itemInterface,
                                QStringLiteral("XAyatanaNewLabel")));
        roundTrip();
        useCities({{"Zagreb", "Europe/Zagreb", "🇭🇷"},
                   {"Bangalore", "Asia/Kolkata", "🇮🇳"},
                   {"New York", "America/New_York", "🇺🇸"}});
        roundTrip();
        ClockState& clock = *m_app->clock();
        const QUuid bangalore = clock.cities().at(1).id;
        const QUuid newYork = clock.cities().at(2).id;
        QVERIFY(clock.renameCity(bangalore, QStringLiteral("Priya")));
        QVERIFY(clock.setPinned(bangalore, true));
        QVERIFY(clock.setPinned(newYork, true));
        roundTrip();

        const auto there = [](const char* zone) {
            return start.toTimeZone(QTimeZone(zone)).toString(u"HH:mm");
        };
        const QString expected = labelText(start, std::nullopt) + QStringLiteral(" · New York ") +
                                 there("America/New_York") + QStringLiteral(" · Priya ") +
                                 there("Asia/Kolkata");
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabel")).toString(), expected);
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabelGuide")).toString(),
                 QStringLiteral("Sat May 00 | 00:00 · New York 00:00 · Priya 00:00"));
        QVERIFY(recorder.count(QStringLiteral("XAyatanaNewLabel")) >= 1);
        QCOMPARE(recorder.messages.constLast().arguments().value(0).toString(), expected);
        platform::SniToolTip toolTip;
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.title, expected);
    }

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

    void menuListsEveryCity()
    {
        startWatcherAndApp();
        useCities({{"Zagreb", "Europe/Zagreb", "🇭🇷"},
                   {"Tokyo", "Asia/Tokyo", "🇯🇵"},
                   {"New York", "America/New_York", "🇺🇸"}});
        QCOMPARE(m_watcher
                     ->getProperty(service(), platform::StatusNotifierItem::menuPath, menuInterface,
                                   QStringLiteral("Version"))
                     .arguments()
                     .value(0)
                     .value<QDBusVariant>()
                     .variant()
                     .toUInt(),
                 3u);
        const platform::DBusMenuLayoutItem root = menuLayout();
        const QStringList cityLabels{"🇺🇸 New York    17:41  Today (Sat)", "🇭🇷 Zagreb    23:41  Today (Sat)",
                                     "🇯🇵 Tokyo    06:41  Tomorrow (Sun)"};
        QCOMPARE(menuLabels(),
                 (QStringList{"Open Hourglide", ""} + cityLabels + QStringList{"", "Welcome", "Quit"}));
        QCOMPARE(root.children.at(1).properties.value(QStringLiteral("type")).toString(),
                 QStringLiteral("separator"));
        QCOMPARE(root.properties.value(QStringLiteral("children-display")).toString(),
                 QStringLiteral("submenu"));

        const QDBusMessage unknown = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                              QStringLiteral("GetLayout"), {999, -1, QStringList()});
        QCOMPARE(unknown.type(), QDBusMessage::ErrorMessage);

        // A property that is set travels; one left at its default is an error, never an empty variant.
        const int quit = menuItemID(QStringLiteral("Quit"));
        const QDBusMessage label = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                            QStringLiteral("GetProperty"), {quit, QStringLiteral("label")});
        QCOMPARE(label.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(label.arguments().value(0).value<QDBusVariant>().variant().toString(),
                 QStringLiteral("Quit"));
        const QDBusMessage unset =
            callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("GetProperty"),
                     {quit, QStringLiteral("icon-name")});
        QCOMPARE(unset.type(), QDBusMessage::ErrorMessage);

        // No ids asks for every item.
        QDBusMessage everything =
            QDBusMessage::createMethodCall(service(), platform::StatusNotifierItem::menuPath, menuInterface,
                                           QStringLiteral("GetGroupProperties"));
        everything << QVariant::fromValue(QList<int>()) << QStringList{QStringLiteral("label")};
        const QDBusMessage all = m_watcher->call(everything);
        QCOMPARE(all.type(), QDBusMessage::ReplyMessage);
        platform::DBusMenuItemPropertiesList items;
        all.arguments().value(0).value<QDBusArgument>() >> items;
        QStringList allLabels;
        for (const platform::DBusMenuItemProperties& item : items)
            allLabels.append(item.properties.value(QStringLiteral("label")).toString());
        QCOMPARE(allLabels,
                 (QStringList{"", "Open Hourglide", ""} + cityLabels + QStringList{"", "Welcome", "Quit"}));

        // A group of events none of which is for a known item is refused as a whole.
        QDBusMessage group = QDBusMessage::createMethodCall(service(), platform::StatusNotifierItem::menuPath,
                                                            menuInterface, QStringLiteral("EventGroup"));
        const platform::DBusMenuEventList events{{999, QStringLiteral("clicked"), QDBusVariant(0), 0}};
        group << QVariant::fromValue(events);
        QCOMPARE(m_watcher->call(group).type(), QDBusMessage::ErrorMessage);
    }

    void menuChangesAreAnnounced()
    {
        startWatcherAndApp();
        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_watcher->bus(), platform::StatusNotifierItem::menuPath, menuInterface,
                                QStringLiteral("LayoutUpdated")));
        const QDBusMessage before = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                             QStringLiteral("GetLayout"), {0, -1, QStringList()});
        const uint revision = before.arguments().value(0).toUInt();
        const int welcome = menuItemID(QStringLiteral("Welcome"));

        // Hosts ask before showing; the layout is always current, so nothing needs updating.
        const QDBusMessage aboutToShow = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                                  QStringLiteral("AboutToShow"), {0});
        QCOMPARE(aboutToShow.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(aboutToShow.arguments().value(0).toBool(), false);
        const QDBusMessage opened =
            callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("Event"),
                     {0, QStringLiteral("opened"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(opened.type(), QDBusMessage::ReplyMessage);

        menuAction(QStringLiteral("Welcome"))->setEnabled(false);
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("LayoutUpdated")), 1);
        const QDBusMessage signal = recorder.messages.first();
        QCOMPARE(signal.arguments().value(0).toUInt(), revision + 1);
        QCOMPARE(signal.arguments().value(1).toInt(), 0);
        bool enabled = true;
        for (const platform::DBusMenuLayoutItem& child : menuLayout().children) {
            if (child.id == welcome)
                enabled = child.properties.value(QStringLiteral("enabled"), true).toBool();
        }
        QVERIFY(!enabled);
        // A click on a disabled item does nothing.
        callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("Event"),
                 {welcome, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        // A click on an enabled item is queued before the answer; what it starts is done at once.
        QCoreApplication::processEvents();
        QVERIFY(!m_app->delegate()->onboardingWindow());
    }

    void menuOpenShowsThePopover()
    {
        startWatcherAndApp();
        const int open = menuItemID(QStringLiteral("Open Hourglide"));
        QVERIFY(open > 0);
        const QDBusMessage reply =
            callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("Event"),
                     {open, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
    }

    void registersAgainWhenTheWatcherReturns()
    {
        startWatcherAndApp();
        m_watcher->stop();
        HOURGLIDE_WAIT_VERIFY(!m_app->panelItem()->statusNotifierItem()->isRegistered());
        QVERIFY(m_watcher->start());
        QVERIFY(m_watcher->waitForRegistrations(2));
        QCOMPARE(m_watcher->registrations().size(), 2);
        QCOMPARE(m_watcher->registrations().at(1).service, m_watcher->registrations().at(0).service);
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabel")).toString(),
                 QStringLiteral("Sat May 23 | 23:41"));
    }

    void withoutAnyPanelThePopoverIsAWindow()
    {
        // No watcher and no XEmbed tray on this display.
        launchApp();
        QCOMPARE(m_app->panelItem()->host(), PanelItem::Host::None);
        QVERIFY(m_app->window());
        HOURGLIDE_WAIT_VERIFY(m_app->window()->isVisible());
        QCOMPARE(m_app->window()->windowType(), Qt::Window);
        QVERIFY(!m_app->popover());
        // The location model was started when the window appeared.
        QVERIFY(m_manager->permissionRequests + m_manager->updateStarts > 0);

        // The first-run window hides it for a while; it is back when that window closes.
        m_app->delegate()->showOnboarding();
        QVERIFY(!m_app->window()->isVisible());
        m_app->delegate()->onboardingWindow()->close();
        QVERIFY(m_app->window()->isVisible());

        // A panel that starts later gets the item.
        m_watcher = std::make_unique<TestWatcher>();
        QVERIFY(m_watcher->start());
        QVERIFY(m_watcher->waitForRegistrations(1));
        QCOMPARE(m_watcher->registrations().size(), 1);
        // The item takes the watcher's answer on its next pass of the event loop.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_app->panelItem()->host() == PanelItem::Host::StatusNotifier; }));
    }
};

QTEST_MAIN(TestPanelItem)
#include "test_panel_item.moc"
