// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "DBusInterfaceMembers.h"
#include "PanelItemBus.h"
#include "PanelItemTexts.h"
#include "PopoverContent.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "StatusNotifierTypes.h"
#include "SystemLog.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace hourglide;

namespace {

const QString& itemPath = test::PanelItemBus::itemPath;
const QString& menuPath = test::PanelItemBus::menuPath;
const QString& itemInterface = test::PanelItemBus::itemInterface;
const QString& menuInterface = test::PanelItemBus::menuInterface;

} // namespace

// The panel item's own D-Bus face as panels use it, against a watcher on a private bus: what it
// announces, the clicks, the tooltip, the icon and a panel that comes late.
class TestPanelItemProtocol final : public QObject {
    Q_OBJECT

private:
    test::PanelItemBus m_bus;
    // Filled by the sink set in initTestCase() and emptied by init(), so it holds only the lines
    // logged since the current row began; lateWatcher() reads it.
    QStringList m_log;
    QHash<QString, QString> m_introspection; // path -> XML, from the first introspection row

private Q_SLOTS:
    void initTestCase()
    {
        platform::registerDBusMenuTypes();
        platform::registerStatusNotifierTypes();
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        // The sink keeps a pointer to this object, which is why cleanupTestCase() takes it away
        // again before the object is destroyed.
        platform::setSystemLogSink([this](const QString& line) { m_log.append(line); });
    }

    void cleanup() { m_bus.reset(); }
    void init() { m_log.clear(); }
    void cleanupTestCase() { platform::setSystemLogSink(nullptr); }

    // A row is one member as test::members() names it, kind first. A method's signature has its
    // arguments before the ">" and its results after it: "is>v" takes an int and a string and
    // returns a variant. Signals and properties have a plain type list with no ">".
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
        // These signals carry no value, so a host that gets one has to read the property again;
        // NewStatus and XAyatanaNewLabel bring theirs along.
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
    // Looks the member up in the parsed XML and checks presence before signature, so a missing
    // member fails by name and not as an empty signature.
    void introspection()
    {
        QFETCH(QString, path);
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QString, signature);
        // What an object announces is the same on every launch: each object is asked once, on the
        // first row about it.
        if (!m_introspection.contains(path)) {
            // The app runs only in a row that has to ask; cleanup() then resets it, and the
            // following rows about the same path work from the stored XML alone.
            m_bus.startWatcherAndApp();
            const QDBusMessage reply = m_bus.call(path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
                                                  QStringLiteral("Introspect"), {});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            m_introspection.insert(path, reply.arguments().value(0).toString());
        }
        const QHash<QString, QString> found = test::members(m_introspection.value(path), interface);
        QVERIFY2(found.contains(member), qPrintable(member + QStringLiteral(" is not announced")));
        QCOMPARE(found.value(member), signature);
    }

    // The signal column names the PanelItem signal the call must raise and value its first
    // argument; opensPopover is the effect in the app.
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
        // This call brings one uint and no position, so the signal carries a null QPoint. The
        // literal is unsigned because the argument's type on the bus is "u".
        QTest::addRow("XAyatanaSecondaryActivate") << "XAyatanaSecondaryActivate" << QVariantList{1234u}
                                                   << "secondaryActivated" << QVariant(QPoint()) << true;
        QTest::addRow("ProvideXdgActivationToken")
            << "ProvideXdgActivationToken" << QVariantList{QStringLiteral("token-1")}
            << "activationTokenProvided" << QVariant(QStringLiteral("token-1")) << false;
        // Scroll is answered but has no effect: the empty name matches none of the spies, so all
        // three must stay at 0.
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
        m_bus.startWatcherAndApp();
        PanelItem* item = m_bus.app->panelItem();
        QSignalSpy activated(item, &PanelItem::activated);
        QSignalSpy secondary(item, &PanelItem::secondaryActivated);
        QSignalSpy token(item, &PanelItem::activationTokenProvided);
        const QHash<QString, QSignalSpy*> spies{{"activated", &activated},
                                                {"secondaryActivated", &secondary},
                                                {"activationTokenProvided", &token}};

        // The signals are counted straight after the reply, without waiting, so the item has to
        // raise them before the reply gets back. An unknown member or a wrong signature would come
        // back as an error message.
        QCOMPARE(m_bus.call(itemPath, itemInterface, member, arguments).type(), QDBusMessage::ReplyMessage);
        // Checks the silent signals too: for Activate, activated must count 1 and the other two 0.
        for (auto spy = spies.cbegin(); spy != spies.cend(); ++spy) {
            QCOMPARE(spy.value()->size(), spy.key() == signal ? 1 : 0);
            if (spy.key() == signal)
                QCOMPARE(spy.value()->first().first(), value);
        }
        // Only the opening is waited for. The popover may not have been made yet, hence the null
        // check; for the calls that open nothing, no popover and a hidden one are equally good.
        if (opensPopover)
            HOURGLIDE_WAIT_VERIFY(m_bus.app->popover() && m_bus.app->popover()->isVisible());
        else
            QVERIFY(!m_bus.app->popover() || !m_bus.app->popover()->isVisible());
    }

    void tooltipListsTheCities()
    {
        m_bus.startWatcherAndApp();
        platform::SniToolTip toolTip;
        m_bus.itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        // All times stand for one instant, 21:41 UTC: 23:41 local time in the title, 17:41 in New
        // York (4 hours behind UTC) and 06:41 the next day in Tokyo (9 ahead).
        QCOMPARE(toolTip.title, QStringLiteral("Sat May 23 | 23:41"));
        QCOMPARE(toolTip.description,
                 QStringLiteral("New York 17:41  Today (Sat)\nTokyo 06:41  Tomorrow (Sun)"));

        SignalRecorder recorder;
        QVERIFY(recorder.listen(m_bus.watcher->bus(), itemPath, itemInterface, QStringLiteral("NewToolTip")));
        QVERIFY(recorder.listen(m_bus.watcher->bus(), itemPath, itemInterface,
                                QStringLiteral("XAyatanaNewLabel")));
        // The bus has taken the subscriptions once a later call is answered.
        m_bus.roundTrip();
        // A name that markup would swallow arrives as text.
        m_bus.app->clock()->addCity(QStringLiteral("<b>Base</b> & Co"), QStringLiteral("UTC"), QString());
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("NewToolTip")), 1);
        // A label signal sent along with the tooltip's would be in by the time this later call is
        // answered, so the 0 below is no matter of timing.
        m_bus.roundTrip();
        QCOMPARE(recorder.count(QStringLiteral("XAyatanaNewLabel")), 0);
        m_bus.itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.description,
                 QStringLiteral(
                     "New York 17:41  Today (Sat)\n&lt;b&gt;Base&lt;/b&gt; &amp; Co 21:41  Today (Sat)\n"
                     "Tokyo 06:41  Tomorrow (Sun)"));
        // The menu shows the name as it is: no mnemonic eats the "&".
        QVERIFY(m_bus.menuID(QStringLiteral("🌐 <b>Base</b> & Co    21:41  Today (Sat)")) > 0);

        // More cities than a panel's tooltip shows: the last line it shows counts the rest.
        const QStringList zones{"Europe/London", "Asia/Dubai",       "Asia/Kolkata",    "Asia/Bangkok",
                                "Asia/Manila",   "Pacific/Auckland", "Pacific/Honolulu"};
        for (const QString& zone : zones)
            m_bus.app->clock()->addCity(zone.section(QLatin1Char('/'), 1), zone, QString());
        // The count goes on from the city above: 1 and the seven added here make 8.
        HOURGLIDE_WAIT_VERIFY(recorder.count(QStringLiteral("NewToolTip")) >= 8);
        m_bus.itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        const QStringList lines = toolTip.description.split(QLatin1Char('\n'));
        // Ten cities are listed by now: the first two, the one on UTC and these seven. With 3 of
        // them in the closing line, 7 have a line of their own, which makes 8 lines.
        QCOMPARE(lines.size(), panelToolTipLines);
        QCOMPARE(lines.first(), QStringLiteral("Honolulu 11:41  Today (Sat)"));
        QCOMPARE(lines.last(), QStringLiteral("and 3 more"));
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
        const QString appID = QString::fromLatin1(build::appID);
        const QString apps = data.path() + QStringLiteral("/icons/hicolor/scalable/apps");
        QVERIFY(QDir().mkpath(apps));
        if (installed) {
            // The file is closed at the end of this block and so is complete before the app looks
            // for it.
            QFile icon(apps + QLatin1Char('/') + appID + QStringLiteral(".svg"));
            QVERIFY(icon.open(QIODevice::WriteOnly));
            icon.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\"/>");
        }
        const QByteArray oldDataDirs = qgetenv("XDG_DATA_DIRS");
        // Replaces the search path instead of adding to it: an icon installed in the system's data
        // directories would otherwise turn up in the "not installed" row.
        qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
        m_bus.startWatcherAndApp();
        // Put back before the first check, because a failing check returns from the function at
        // once. The app must therefore have looked for its icon by the end of the launch.
        qputenv("XDG_DATA_DIRS", oldDataDirs);
        QCOMPARE(m_bus.itemProperty(QStringLiteral("IconThemePath")).toString(),
                 installed ? data.path() + QStringLiteral("/icons") : QString());
        QCOMPARE(m_bus.itemProperty(QStringLiteral("IconName")).toString(), installed ? appID : QString());
        // The pixmaps are there either way, for hosts that draw only those.
        platform::SniIconPixmapList pixmaps;
        m_bus.itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> pixmaps;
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
        // Long enough that the watcher, 20 ms away, comes first; where none comes, short enough
        // that the test does not sit waiting. It has to be set before launchApp().
        m_bus.watcherWait = std::chrono::milliseconds(watcherAfterMs < 0 ? 20 : 5000);
        m_bus.watcher = std::make_unique<TestWatcher>();
        if (watcherAfterMs >= 0)
            QTimer::singleShot(watcherAfterMs, m_bus.watcher.get(),
                               [this] { QVERIFY(m_bus.watcher->start()); });
        m_bus.launchApp();
        // Waiting: neither the item's host nor the stand-in window yet.
        QVERIFY(m_bus.app->panelItem()->isWaitingForWatcher());
        QCOMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::None);
        QVERIFY(!m_bus.app->window());
        // The wait is logged in seconds: 5000 ms reads "5" and 20 ms "0.02".
        QVERIFY(m_log.contains(
            QStringLiteral("[Hourglide] no StatusNotifier watcher yet: waiting up to %1 s for the panel")
                .arg(m_bus.watcherWait.count() / 1000.0)));
        if (watcherAfterMs >= 0) {
            HOURGLIDE_WAIT_COMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::StatusNotifier);
            QCOMPARE(m_bus.watcher->registrations().size(), 1);
            QVERIFY(!m_bus.app->panelItem()->isWaitingForWatcher());
            QVERIFY(!m_bus.app->window());
            QVERIFY(m_log.contains(
                QStringLiteral("[Hourglide] a StatusNotifier watcher appeared: panel item shown there")));
            return;
        }
        HOURGLIDE_WAIT_VERIFY(m_bus.app->window() && m_bus.app->window()->isVisible());
        QVERIFY(m_log.contains(QStringLiteral("[Hourglide] no StatusNotifier watcher appeared")));

        // A panel that comes later still gets the item, and the window gives way to it.
        m_log.clear();
        QVERIFY(m_bus.watcher->start());
        HOURGLIDE_WAIT_COMPARE(m_bus.app->panelItem()->host(), PanelItem::Host::StatusNotifier);
        // Checked without waiting: the window has to be gone once the host reads StatusNotifier.
        QVERIFY(!m_bus.app->window());
        // The whole log is compared, so this must be the only line since the clear; its ending
        // tells it from the line logged when no window was up.
        QCOMPARE(m_log, QStringList{QStringLiteral("[Hourglide] a StatusNotifier watcher appeared: panel "
                                                   "item shown there, instead of the window")});
    }
};

QTEST_MAIN(TestPanelItemProtocol)
#include "test_panel_item_protocol.moc"
