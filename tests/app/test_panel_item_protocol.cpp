// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "ClockState.h"
#include "DBusInterfaceMembers.h"
#include "DBusMenuTypes.h"
#include "FakeLocationWeather.h"
#include "PanelItem.h"
#include "PanelSceneFixture.h"
#include "PopoverContent.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "StatusNotifierItem.h"
#include "StatusNotifierTypes.h"
#include "SystemLog.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TestWatcher.h"
#include "WaitFor.h"
#include "WorldClockApp.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace hourglide;
using hourglide::test::utc;

namespace {

const QString itemPath = platform::StatusNotifierItem::itemPath;
const QString menuPath = platform::StatusNotifierItem::menuPath;
const QString itemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString menuInterface = QStringLiteral("com.canonical.dbusmenu");

// Saturday 23:41:30 in Zagreb (the tests' system zone).
const QDateTime start = utc("2026-05-23T21:41:30Z");

} // namespace

// The panel item's two D-Bus faces as hosts use them, against a watcher on a private bus.
class TestPanelItemProtocol final : public QObject {
    Q_OBJECT

private:
    ManualClock m_clock{start};
    std::unique_ptr<TestWatcher> m_watcher;
    std::unique_ptr<WorldClockApp> m_app;
    std::chrono::milliseconds m_watcherWait{0};
    QStringList m_log;
    QHash<QString, QString> m_introspection; // path -> XML, from the first introspection row

    void launchApp() { m_app = test::launchScene(m_clock, m_watcherWait); }

    void startWatcherAndApp()
    {
        // The scene loads these two.
        test::storeSavedCities(
            {{QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QStringLiteral("🇯🇵")},
             {QStringLiteral("New York"), QStringLiteral("America/New_York"), QStringLiteral("🇺🇸")}});
        m_watcher = std::make_unique<TestWatcher>();
        QVERIFY(m_watcher->start());
        launchApp();
        QVERIFY(test::waitUntilRegistered(*m_watcher, *m_app));
        QCOMPARE(m_app->clock()->cities().size(), 2);
        // The announcements of the launch are out before a test starts listening.
        roundTrip();
    }

    QString service() const { return m_app->panelItem()->statusNotifierItem()->serviceName(); }

    QDBusMessage call(const QString& path, const QString& interface, const QString& member,
                      const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(service(), path, interface, member);
        message.setArguments(arguments);
        return m_watcher->call(message);
    }

    QVariant itemProperty(const QString& name)
    {
        const QDBusMessage reply = m_watcher->getProperty(service(), itemPath, itemInterface, name);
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

    int menuId(const QString& labelStart)
    {
        for (const platform::DBusMenuLayoutItem& item : menuItems()) {
            if (item.properties.value(QStringLiteral("label")).toString().startsWith(labelStart))
                return item.id;
        }
        return -1;
    }

    QUuid cityID(const QString& name) const
    {
        for (const City& city : m_app->clock()->cities()) {
            if (city.name == name)
                return city.id;
        }
        return {};
    }

    // Signals sent before the answer to a later call arrive before that answer.
    void roundTrip() { itemProperty(QStringLiteral("Status")); }

private Q_SLOTS:
    void initTestCase()
    {
        platform::registerDBusMenuTypes();
        platform::registerStatusNotifierTypes();
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        platform::setSystemLogSink([this](const QString& line) { m_log.append(line); });
    }

    void init()
    {
        m_clock.setNow(start);
        m_watcherWait = std::chrono::milliseconds(0);
        m_log.clear();
    }

    void cleanup()
    {
        m_app.reset();
        m_watcher.reset();
    }

    void cleanupTestCase() { platform::setSystemLogSink(nullptr); }

    void introspection_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("signature");
        const auto menu = [](const char* member, const char* signature) {
            QTest::addRow("menu %s", member) << menuPath << menuInterface << member << signature;
        };
        menu("method GetLayout", "iias>u(ia{sv}av)");
        menu("method GetGroupProperties", "aias>a(ia{sv})");
        menu("method GetProperty", "is>v");
        menu("method Event", "isvu>");
        menu("method EventGroup", "a(isvu)>ai");
        menu("method AboutToShow", "i>b");
        menu("method AboutToShowGroup", "ai>aiai");
        menu("signal ItemsPropertiesUpdated", "a(ia{sv})a(ias)");
        menu("signal LayoutUpdated", "ui");
        menu("signal ItemActivationRequested", "iu");
        menu("property Version", "u");
        menu("property TextDirection", "s");
        menu("property Status", "s");
        menu("property IconThemePath", "as");
        const auto item = [](const char* member, const char* signature) {
            QTest::addRow("item %s", member) << itemPath << itemInterface << member << signature;
        };
        item("method Activate", "ii>");
        item("method SecondaryActivate", "ii>");
        item("method ContextMenu", "ii>");
        item("method Scroll", "is>");
        item("method ProvideXdgActivationToken", "s>");
        item("method XAyatanaSecondaryActivate", "u>");
        for (const char* name : {"NewTitle", "NewIcon", "NewAttentionIcon", "NewOverlayIcon", "NewToolTip"})
            item(qPrintable(QStringLiteral("signal ") + QLatin1String(name)), "");
        item("signal NewStatus", "s");
        item("signal XAyatanaNewLabel", "ss");
        for (const char* name :
             {"Category", "Id", "Title", "Status", "IconThemePath", "IconName", "OverlayIconName",
              "AttentionIconName", "AttentionMovieName", "XAyatanaLabel", "XAyatanaLabelGuide"})
            item(qPrintable(QStringLiteral("property ") + QLatin1String(name)), "s");
        for (const char* name : {"IconPixmap", "OverlayIconPixmap", "AttentionIconPixmap"})
            item(qPrintable(QStringLiteral("property ") + QLatin1String(name)), "a(iiay)");
        item("property WindowId", "i");
        item("property ToolTip", "(sa(iiay)ss)");
        item("property ItemIsMenu", "b");
        item("property Menu", "o");
        item("property XAyatanaOrderingIndex", "u");
    }
    void introspection()
    {
        QFETCH(QString, path);
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QString, signature);
        // What an object announces is the same on every launch: each object is asked once, on the
        // first row about it.
        if (!m_introspection.contains(path)) {
            startWatcherAndApp();
            const QDBusMessage reply = call(path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                            QStringLiteral("Introspect"), {});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            m_introspection.insert(path, reply.arguments().value(0).toString());
        }
        const QHash<QString, QString> found = test::members(m_introspection.value(path), interface);
        QVERIFY2(found.contains(member), qPrintable(member + QStringLiteral(" is not announced")));
        QCOMPARE(found.value(member), signature);
    }

    void clicks_data()
    {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("signal"); // empty: none
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("opensPopover");
        QTest::addRow("Activate") << "Activate" << QVariantList{400, 10} << "activated"
                                  << QVariant(QPoint(400, 10)) << true;
        QTest::addRow("SecondaryActivate") << "SecondaryActivate" << QVariantList{7, 8}
                                           << "secondaryActivated" << QVariant(QPoint(7, 8)) << true;
        QTest::addRow("XAyatanaSecondaryActivate") << "XAyatanaSecondaryActivate" << QVariantList{1234u}
                                                   << "secondaryActivated" << QVariant(QPoint()) << true;
        QTest::addRow("ProvideXdgActivationToken")
            << "ProvideXdgActivationToken" << QVariantList{QStringLiteral("token-1")}
            << "activationTokenProvided" << QVariant(QStringLiteral("token-1")) << false;
        QTest::addRow("Scroll") << "Scroll" << QVariantList{120, QStringLiteral("vertical")} << ""
                                << QVariant() << false;
    }
    void clicks()
    {
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, signal);
        QFETCH(QVariant, value);
        QFETCH(bool, opensPopover);
        startWatcherAndApp();
        PanelItem* item = m_app->panelItem();
        QSignalSpy activated(item, &PanelItem::activated);
        QSignalSpy secondary(item, &PanelItem::secondaryActivated);
        QSignalSpy token(item, &PanelItem::activationTokenProvided);
        const QHash<QString, QSignalSpy*> spies{{"activated", &activated},
                                                {"secondaryActivated", &secondary},
                                                {"activationTokenProvided", &token}};

        QCOMPARE(call(itemPath, itemInterface, member, arguments).type(), QDBusMessage::ReplyMessage);
        for (auto spy = spies.cbegin(); spy != spies.cend(); ++spy) {
            QCOMPARE(spy.value()->size(), spy.key() == signal ? 1 : 0);
            if (spy.key() == signal)
                QCOMPARE(spy.value()->first().first(), value);
        }
        if (opensPopover)
            HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
        else
            QVERIFY(!m_app->popover() || !m_app->popover()->isVisible());
    }

    void contextMenuPopsUpTheMenu()
    {
        startWatcherAndApp();
        QCOMPARE(call(itemPath, itemInterface, QStringLiteral("ContextMenu"), {300, 12}).type(),
                 QDBusMessage::ReplyMessage);
        HOURGLIDE_WAIT_VERIFY(m_app->menu()->isVisible());
        QCOMPARE(m_app->menu()->actions().value(0)->text(), QStringLiteral("Open Hourglide"));
        m_app->menu()->hide();
        QVERIFY(!m_app->popover() || !m_app->popover()->isVisible());
    }

    void chosenEntries_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("anchor"); // empty: none
        QTest::addRow("Event: open") << "Event"
                                     << "Open Hourglide"
                                     << "";
        QTest::addRow("Event: a city") << "Event"
                                       << "🇯🇵 Tokyo"
                                       << "Tokyo";
        // MATE's panel sends every click this way.
        QTest::addRow("EventGroup: open") << "EventGroup"
                                          << "Open Hourglide"
                                          << "";
        QTest::addRow("EventGroup: a city") << "EventGroup"
                                            << "🇺🇸 New York"
                                            << "New York";
    }
    void chosenEntries()
    {
        QFETCH(QString, method);
        QFETCH(QString, entry);
        QFETCH(QString, anchor);
        startWatcherAndApp();
        const int id = menuId(entry);
        QVERIFY(id > 0);
        QDBusMessage message = QDBusMessage::createMethodCall(service(), menuPath, menuInterface, method);
        if (method == QLatin1String("Event")) {
            message << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        } else {
            // An unknown id among them is reported and the rest still counts.
            const platform::DBusMenuEventList events{{999, QStringLiteral("clicked"), QDBusVariant(0), 0},
                                                     {id, QStringLiteral("clicked"), QDBusVariant(0), 0}};
            message << QVariant::fromValue(events);
        }
        const QDBusMessage reply = m_watcher->call(message);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        if (method == QLatin1String("EventGroup")) {
            QList<int> idErrors;
            reply.arguments().value(0).value<QDBusArgument>() >> idErrors;
            QCOMPARE(idErrors, QList<int>{999});
        }
        HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
        QCOMPARE(m_app->clock()->anchorCityID(), anchor.isEmpty() ? QUuid() : cityID(anchor));
    }

    void aboutToShowAnswers_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("error");
        QTest::addColumn<QList<int>>("idErrors");
        QTest::addRow("the menu") << "AboutToShow" << QList<int>{0} << false << QList<int>{};
        QTest::addRow("an unknown id") << "AboutToShow" << QList<int>{999} << true << QList<int>{};
        QTest::addRow("group with an unknown id")
            << "AboutToShowGroup" << QList<int>{0, 999} << false << QList<int>{999};
        QTest::addRow("group of unknown ids only")
            << "AboutToShowGroup" << QList<int>{998, 999} << true << QList<int>{};
    }
    void aboutToShowAnswers()
    {
        QFETCH(QString, method);
        QFETCH(QList<int>, ids);
        QFETCH(bool, error);
        QFETCH(QList<int>, idErrors);
        startWatcherAndApp();
        QDBusMessage message = QDBusMessage::createMethodCall(service(), menuPath, menuInterface, method);
        if (method == QLatin1String("AboutToShow"))
            message << ids.first();
        else
            message << QVariant::fromValue(ids);
        const QDBusMessage reply = m_watcher->call(message);
        QCOMPARE(reply.type(), error ? QDBusMessage::ErrorMessage : QDBusMessage::ReplyMessage);
        if (error)
            return;
        if (method == QLatin1String("AboutToShow")) {
            // The menu is kept current, so nothing needs fetching again.
            QCOMPARE(reply.arguments().value(0).toBool(), false);
            return;
        }
        QList<int> updatesNeeded;
        QList<int> errors;
        reply.arguments().value(0).value<QDBusArgument>() >> updatesNeeded;
        reply.arguments().value(1).value<QDBusArgument>() >> errors;
        QCOMPARE(updatesNeeded, QList<int>{});
        QCOMPARE(errors, idErrors);
    }

    void menuFollowsTheMinuteWithOneRevision()
    {
        startWatcherAndApp();
        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_watcher->bus(), menuPath, menuInterface, QStringLiteral("LayoutUpdated")));
        uint revision = 0;
        const QList<platform::DBusMenuLayoutItem> before = menuItems(&revision);
        const int tokyo = menuId(QStringLiteral("🇯🇵 Tokyo"));

        // Ticks within the minute change nothing.
        m_clock.advanceSeconds(20);
        m_app->clock()->tick();
        roundTrip();
        QCOMPARE(recorder.messages.size(), 0);

        // The next minute: one announcement, one new revision, the same ids with newer times.
        m_clock.advanceSeconds(20);
        m_app->clock()->tick();
        HOURGLIDE_WAIT_COMPARE(recorder.messages.size(), 1);
        roundTrip();
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.first().arguments().value(0).toUInt(), revision + 1);
        uint after = 0;
        const QList<platform::DBusMenuLayoutItem> items = menuItems(&after);
        QCOMPARE(after, revision + 1);
        QCOMPARE(items.size(), before.size());
        QCOMPARE(menuId(QStringLiteral("🇯🇵 Tokyo")), tokyo);
        QVERIFY(menuId(QStringLiteral("🇯🇵 Tokyo    06:42")) == tokyo);

        // A city more: the menu is rebuilt and announced once.
        m_app->clock()->addCity(QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb"),
                                QStringLiteral("🇭🇷"));
        HOURGLIDE_WAIT_COMPARE(recorder.messages.size(), 2);
        roundTrip();
        QCOMPARE(recorder.messages.size(), 2);
        QVERIFY(menuId(QStringLiteral("🇭🇷 Zagreb    23:42  Today (Sat)")) > 0);
    }

    void tooltipListsTheCities()
    {
        startWatcherAndApp();
        platform::SniToolTip toolTip;
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.title, QStringLiteral("Sat May 23 | 23:41"));
        QCOMPARE(toolTip.description, QStringLiteral("New York 17:41\nTokyo 06:41"));

        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_watcher->bus(), itemPath, itemInterface, QStringLiteral("NewToolTip")));
        QVERIFY(
            recorder.listen(m_watcher->bus(), itemPath, itemInterface, QStringLiteral("XAyatanaNewLabel")));
        // The bus has taken the subscriptions once a later call is answered.
        roundTrip();
        // A name that markup would swallow arrives as text.
        m_app->clock()->addCity(QStringLiteral("<b>Base</b> & Co"), QStringLiteral("UTC"), QString());
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("NewToolTip")), 1);
        roundTrip();
        QCOMPARE(recorder.count(QStringLiteral("XAyatanaNewLabel")), 0);
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.description,
                 QStringLiteral("New York 17:41\n&lt;b&gt;Base&lt;/b&gt; &amp; Co 21:41\nTokyo 06:41"));
        // The menu shows the name as it is: no mnemonic eats the "&".
        QVERIFY(menuId(QStringLiteral("🌐 <b>Base</b> & Co    21:41  Today (Sat)")) > 0);
    }

    void iconNameWhenInstalled_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addRow("installed") << true;
        QTest::addRow("not installed") << false;
    }
    void iconNameWhenInstalled()
    {
        QFETCH(bool, installed);
        QTemporaryDir data;
        const QString appId = QString::fromLatin1(build::appId);
        const QString apps = data.path() + QStringLiteral("/icons/hicolor/scalable/apps");
        QVERIFY(QDir().mkpath(apps));
        if (installed) {
            QFile icon(apps + QLatin1Char('/') + appId + QStringLiteral(".svg"));
            QVERIFY(icon.open(QIODevice::WriteOnly));
            icon.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"/>");
        }
        const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
        qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
        startWatcherAndApp();
        qputenv("XDG_DATA_DIRS", oldDataDirs);
        QCOMPARE(itemProperty(QStringLiteral("IconThemePath")).toString(),
                 installed ? data.path() + QStringLiteral("/icons") : QString());
        QCOMPARE(itemProperty(QStringLiteral("IconName")).toString(), installed ? appId : QString());
        // The pixmaps are there either way, for hosts that draw only those.
        platform::SniIconPixmapList pixmaps;
        itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
        QVERIFY(!pixmaps.isEmpty());
    }

    void lateWatcher_data()
    {
        QTest::addColumn<int>("watcherAfterMs"); // negative: never
        QTest::addRow("appears during the wait") << 20;
        QTest::addRow("never appears") << -1;
    }
    void lateWatcher()
    {
        QFETCH(int, watcherAfterMs);
        m_watcherWait = std::chrono::milliseconds(watcherAfterMs < 0 ? 20 : 5000);
        m_watcher = std::make_unique<TestWatcher>();
        if (watcherAfterMs >= 0)
            QTimer::singleShot(watcherAfterMs, m_watcher.get(), [this] { QVERIFY(m_watcher->start()); });
        launchApp();
        // Waiting: neither the item's host nor the stand-in window yet.
        QVERIFY(m_app->panelItem()->isWaitingForWatcher());
        QCOMPARE(m_app->panelItem()->host(), PanelItem::Host::None);
        QVERIFY(!m_app->window());
        QVERIFY(m_log.contains(
            QStringLiteral("[Hourglide] no StatusNotifier watcher yet: waiting up to %1 s for the panel")
                .arg(m_watcherWait.count() / 1000.0)));
        if (watcherAfterMs >= 0) {
            HOURGLIDE_WAIT_COMPARE(m_app->panelItem()->host(), PanelItem::Host::StatusNotifier);
            QCOMPARE(m_watcher->registrations().size(), 1);
            QVERIFY(!m_app->panelItem()->isWaitingForWatcher());
            QVERIFY(!m_app->window());
            QVERIFY(m_log.contains(
                QStringLiteral("[Hourglide] a StatusNotifier watcher appeared: panel item shown there")));
            return;
        }
        HOURGLIDE_WAIT_VERIFY(m_app->window() && m_app->window()->isVisible());
        QVERIFY(m_log.contains(QStringLiteral("[Hourglide] no StatusNotifier watcher appeared")));

        // A panel that comes later still gets the item, and the window gives way to it.
        m_log.clear();
        QVERIFY(m_watcher->start());
        HOURGLIDE_WAIT_COMPARE(m_app->panelItem()->host(), PanelItem::Host::StatusNotifier);
        QVERIFY(!m_app->window());
        QCOMPARE(m_log, QStringList{QStringLiteral("[Hourglide] a StatusNotifier watcher appeared: panel "
                                                   "item shown there, instead of the window")});
    }
};

QTEST_MAIN(TestPanelItemProtocol)
#include "test_panel_item_protocol.moc"
