// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusObjectManager.h"
#include "StatusIcon.h"
#include "TestStatusApplet.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>
#include <numeric>

using hourglide::platform::DBusManagedObjects;
using hourglide::platform::StatusIcon;

namespace {
// The standard D-Bus interface for reading and writing properties, named here for the calls that
// the tests build by hand.
const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
}

// The item as an xapp status icon, with test status applets on a private bus.
class TestStatusIcon final : public QObject {
    Q_OBJECT

private:
    // Stays null in tests that build their own applets. startAppletAndIcon() fills it together
    // with m_icon.
    std::unique_ptr<TestStatusApplet> m_applet;
    std::unique_ptr<StatusIcon> m_icon;

    bool onBus(const QString& service) const
    {
        // Asks the bus daemon and blocks until it answers; settle() uses that round trip.
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(service).value();
    }

    // The bus daemon's signals so far have reached the icon: they come before the answer to a
    // later call on the same connection, and are handed over on the next pass of the event loop.
    void settle() const
    {
        // Only the round trip counts and the answer is ignored. This serves checks that nothing
        // happened, where there is no signal to wait for.
        onBus(QStringLiteral("org.x.StatusIconMonitor.none"));
        QCoreApplication::processEvents();
    }

    // The applet up first, then the icon started with a label and a tooltip.
    void startAppletAndIcon()
    {
        // With an applet already on the bus, start() exports the icon before it returns, so
        // isExported() can be checked without waiting. The texts are set before that, so the
        // applet's first read finds them.
        m_applet = std::make_unique<TestStatusApplet>();
        QVERIFY(m_applet->start());
        m_icon = std::make_unique<StatusIcon>(QStringLiteral("app.hourglide.Hourglide"));
        m_icon->setTexts(QStringLiteral("Sat 23:41"), QStringLiteral("Sat 23:41\nTokyo 06:41"));
        m_icon->setIconName(QStringLiteral("app.hourglide.Hourglide"));
        m_icon->start();
        QVERIFY(m_icon->isExported());
    }

    DBusManagedObjects managedObjects(const QString& service)
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            service, StatusIcon::managerPath, QStringLiteral("org.freedesktop.DBus.ObjectManager"),
            QStringLiteral("GetManagedObjects"));
        // Goes out on the applet's connection, so the icon is asked from outside as a real applet
        // would ask it.
        const QDBusMessage reply = m_applet->call(get);
        // An error reply has no such argument; value(0) then gives an invalid QVariant and the
        // cast an empty map, which the caller's comparison catches.
        return qdbus_cast<DBusManagedObjects>(reply.arguments().value(0));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Has to run before the first reply is cast: Qt can unpack the nested map of objects only
        // once its types are registered.
        hourglide::platform::DBusObjectManager::registerTypes();
        // A failure here ends the whole run, so a missing bus shows up once and not as a failure
        // in each test.
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    void cleanup()
    {
        // The icon goes first, while its applet is still on the bus. Runs after each test and data
        // row, also after a failed one; resetting a null pointer does nothing.
        m_icon.reset();
        m_applet.reset();
    }

    void followsTheStatusApplets()
    {
        StatusIcon icon(QStringLiteral("app.hourglide.Hourglide"));
        QSignalSpy exported(&icon, &StatusIcon::exportedChanged);
        icon.start();
        // Without an applet, start() only begins to watch; no bus name is taken yet.
        QVERIFY(!icon.isExported());
        QVERIFY(icon.serviceName().isEmpty());

        // An applet that starts later gets the icon; the name is one that xapp's applets look for.
        TestStatusApplet first;
        QVERIFY(first.start());
        // The new applet is announced by a bus signal, which needs the event loop, so this waits
        // where the check above did not have to.
        QTRY_VERIFY(icon.isExported());
        QVERIFY(icon.serviceName().startsWith(QLatin1String("org.x.StatusIcon.")));
        // The prefix org.x.StatusIcon. already holds three dots, so what follows it has none and
        // forms a single last part of the name.
        QCOMPARE(icon.serviceName().count(QLatin1Char('.')), 3);
        QVERIFY(onBus(icon.serviceName()));
        // Kept so that the bus can still be asked about this name once the icon has given it up.
        const QString service = icon.serviceName();

        // A second applet changes nothing; the icon leaves with the last one.
        TestStatusApplet second(QStringLiteral("second-applet"),
                                QStringLiteral("org.x.StatusIconMonitor.test_1"));
        QVERIFY(second.start());
        first.stop();
        // The first applet's departure must have been handled before the next check; otherwise it
        // would pass merely because the news had not arrived.
        settle();
        QVERIFY(icon.isExported());
        second.stop();
        QTRY_VERIFY(!icon.isExported());
        QVERIFY(!onBus(service));
        // One signal for appearing and one for leaving. The second applet's arrival and the first
        // one's departure added none.
        QCOMPARE(exported.size(), 2);

        // A name that only starts like an applet's is none.
        TestStatusApplet lookalike(QStringLiteral("lookalike"), QStringLiteral("org.x.StatusIconMonitorX"));
        QVERIFY(lookalike.start());
        settle();
        QVERIFY(!icon.isExported());
    }

    // The expected values are those that startAppletAndIcon() sets; a change there has to be
    // repeated here.
    void propertiesAsTheAppletReadsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addRow("name") << "Name" << QVariant(QStringLiteral("app.hourglide.Hourglide"));
        QTest::addRow("label") << "Label" << QVariant(QStringLiteral("Sat 23:41"));
        QTest::addRow("tooltip") << "TooltipText" << QVariant(QStringLiteral("Sat 23:41\nTokyo 06:41"));
        QTest::addRow("icon") << "IconName" << QVariant(QStringLiteral("app.hourglide.Hourglide"));
        QTest::addRow("visible") << "Visible" << QVariant(true);
        QTest::addRow("primary menu") << "PrimaryMenuIsOpen" << QVariant(false);
        QTest::addRow("secondary menu") << "SecondaryMenuIsOpen" << QVariant(false);
        QTest::addRow("metadata") << "Metadata" << QVariant(QString());
    }

    void propertiesAsTheAppletReadsThem()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        startAppletAndIcon();
        // The applet reads them all from the object manager, then one by one after a change.
        const DBusManagedObjects objects = managedObjects(m_icon->serviceName());
        // Compares the full list of paths, so a second exported object would fail as well.
        QCOMPARE(objects.keys(), {QDBusObjectPath(StatusIcon::iconPath)});
        const QVariantMap listed =
            objects.value(QDBusObjectPath(StatusIcon::iconPath)).value(StatusIcon::interfaceName);
        // A property missing from the map gives an invalid QVariant, which differs from false and
        // from an empty string. The menu and metadata rows therefore also prove that their
        // property is listed.
        QCOMPARE(listed.value(name), value);
        QCOMPARE(m_applet->property(m_icon->serviceName(), name), value);
    }

    void theAppletWritesTheIconSize()
    {
        startAppletAndIcon();
        QDBusMessage set = QDBusMessage::createMethodCall(m_icon->serviceName(), StatusIcon::iconPath,
                                                          properties, QStringLiteral("Set"));
        // Set takes the interface, the property and a variant. The size has to be wrapped in
        // QDBusVariant, as a bare 24 would be sent as an integer and give the call another
        // signature.
        set << StatusIcon::interfaceName << QStringLiteral("IconSize")
            << QVariant::fromValue(QDBusVariant(24));
        QCOMPARE(m_applet->call(set).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_icon->iconSize(), 24);
        // Read back over the bus, to show that the property served and iconSize() agree.
        QCOMPARE(m_applet->property(m_icon->serviceName(), QStringLiteral("IconSize")).toInt(), 24);
    }

    void tooltipIsEscapedForPango()
    {
        startAppletAndIcon();
        // The applet reads the tooltip as Pango markup, where a bare < or & would be parsed. After
        // escaping, <b> arrives as &lt;b&gt; and is shown literally.
        m_icon->setTexts(QStringLiteral("Sat 23:41"), QStringLiteral("<b>Tom & Jerry</b> 23:41"));
        QCOMPARE(m_applet->property(m_icon->serviceName(), QStringLiteral("TooltipText")).toString(),
                 QStringLiteral("&lt;b&gt;Tom &amp; Jerry&lt;/b&gt; 23:41"));
        // The label is drawn as plain text and goes as it is.
        m_icon->setTexts(QStringLiteral("<i>Oslo</i> & 23:41"), QString());
        QCOMPARE(m_applet->property(m_icon->serviceName(), QStringLiteral("Label")).toString(),
                 QStringLiteral("<i>Oslo</i> & 23:41"));
    }

    void eachChangeIsAnnounced()
    {
        startAppletAndIcon();
        QSignalSpy changed(m_applet.get(), &TestStatusApplet::changed);
        m_icon->setTexts(QStringLiteral("Sat 23:42"), QStringLiteral("Sat 23:42\nTokyo 06:41"));
        QVERIFY(changed.wait());
        // Label and tooltip changed in one setTexts() call and arrive in the same announcement, so
        // the applet does not see a new label beside an old tooltip.
        QCOMPARE(m_applet->changes.constLast().value(QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat 23:42"));
        QCOMPARE(m_applet->changes.constLast().value(QStringLiteral("TooltipText")).toString(),
                 QStringLiteral("Sat 23:42\nTokyo 06:41"));

        // Only what changed: the same texts again say nothing, a new tooltip alone says only that.
        m_icon->setTexts(QStringLiteral("Sat 23:42"), QStringLiteral("Sat 23:42\nTokyo 06:41"));
        m_icon->setTexts(QStringLiteral("Sat 23:42"), QStringLiteral("Sat 23:42\nTokyo 06:42"));
        QVERIFY(changed.wait());
        // Two in all: the first setTexts() and the new tooltip. The repeated texts in between
        // would have made it three.
        QCOMPARE(m_applet->changes.size(), 2);
        // The label was passed again but had not changed, so it is left out of the announcement.
        QCOMPARE(m_applet->changes.constLast().keys(), {QStringLiteral("TooltipText")});

        m_icon->setMenuOpen(true);
        QVERIFY(changed.wait());
        // The whole map is compared: opening the menu touches the secondary flag alone and leaves
        // PrimaryMenuIsOpen out.
        QCOMPARE(m_applet->changes.constLast(), (QVariantMap{{QStringLiteral("SecondaryMenuIsOpen"), true}}));
        // The icon name may also be the path of an image file; it is passed on unchanged.
        m_icon->setIconName(QStringLiteral("/run/user/1000/mark.png"));
        QVERIFY(changed.wait());
        QCOMPARE(m_applet->changes.constLast(),
                 (QVariantMap{{QStringLiteral("IconName"), QStringLiteral("/run/user/1000/mark.png")}}));
    }

    void clicks_data()
    {
        // Unsigned because the method's signature asks for it; the number's C++ type decides how
        // it is sent.
        QTest::addColumn<uint>("button");
        QTest::addColumn<int>("activated");
        QTest::addColumn<int>("secondary");
        QTest::addColumn<int>("menu");
        QTest::addRow("left: activate") << 1U << 1 << 0 << 0;
        QTest::addRow("middle: secondary activate") << 2U << 0 << 1 << 0;
        QTest::addRow("right: the menu") << 3U << 0 << 0 << 1;
        // Checks that an unlisted button is ignored and does not fall back to one of the three
        // actions.
        QTest::addRow("another button: nothing") << 8U << 0 << 0 << 0;
    }

    void clicks()
    {
        QFETCH(uint, button);
        QFETCH(int, activated);
        QFETCH(int, secondary);
        QFETCH(int, menu);
        startAppletAndIcon();
        QSignalSpy activatedSpy(m_icon.get(), &StatusIcon::activated);
        QSignalSpy secondarySpy(m_icon.get(), &StatusIcon::secondaryActivated);
        QSignalSpy menuSpy(m_icon.get(), &StatusIcon::contextMenuRequested);

        // The press alone does nothing: the applet holds the pointer until the release.
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonPress"), {1410, 32, button, 0U, 2});
        QCOMPARE(activatedSpy.size() + secondarySpy.size() + menuSpy.size(), 0);
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonRelease"), {1410, 32, button, 0U, 2});
        QCOMPARE(activatedSpy.size(), activated);
        QCOMPARE(secondarySpy.size(), secondary);
        QCOMPARE(menuSpy.size(), menu);
        // Whichever signal fired has to carry the position of the click, which places a menu or
        // window by the icon. For the other button all three spies are empty and nothing is
        // compared.
        for (const QSignalSpy* spy : {&activatedSpy, &secondarySpy, &menuSpy}) {
            if (!spy->isEmpty())
                QCOMPARE(spy->first().first().toPoint(), QPoint(1410, 32));
        }
        // A second release is no second click.
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonRelease"), {1410, 32, button, 0U, 2});
        // The first release used up the press. The totals stay at one for the three known buttons
        // and at zero for button 8.
        QCOMPARE(activatedSpy.size() + secondarySpy.size() + menuSpy.size(), activated + secondary + menu);
    }

    void clicksCountOnlyFromAStatusApplet()
    {
        startAppletAndIcon();
        QSignalSpy activated(m_icon.get(), &StatusIcon::activated);
        // Another client on the bus (no applet's name).
        TestStatusApplet stranger(QStringLiteral("stranger"), QString());
        stranger.click(m_icon->serviceName(), 10, 10, 1);
        // A press by the applet and a release by someone else.
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonPress"), {10, 10, 1U, 0U, 2});
        // The button matches the pending press, but the sender does not. Remembering only the
        // button would count this as a click.
        stranger.callIcon(m_icon->serviceName(), QStringLiteral("ButtonRelease"), {10, 10, 1U, 0U, 2});
        // A press of one button and a release of another.
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonPress"), {10, 10, 1U, 0U, 2});
        // Here the sender matches and the button does not: 1 was pressed and 3 released.
        m_applet->callIcon(m_icon->serviceName(), QStringLiteral("ButtonRelease"), {10, 10, 3U, 0U, 2});
        QCOMPARE(activated.size(), 0);
        // The applet's own click still counts.
        m_applet->click(m_icon->serviceName(), 10, 10, 1);
        QCOMPARE(activated.size(), 1);
    }

    void hostileCallsGetAnError_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QVariantList>("arguments");
        // 1,048,576 characters, enough to show that an argument's size does not get it past the
        // type checks.
        const QString huge(1024 * 1024, QLatin1Char('x'));
        // A message's signature holds at most 255 types: 10,000 terms travel as one array.
        QList<int> tenThousand(10000);
        std::iota(tenThousand.begin(), tenThousand.end(), 0);
        QVariantList manyTerms;
        // 200 separate arguments stay under the limit of 255, so the message can be sent and the
        // refusal has to come from the icon.
        for (int i = 0; i < 200; ++i)
            manyTerms.append(i);
        const QString icon = StatusIcon::interfaceName;
        // Five arguments, as many as the method takes, so only their types can give the call away.
        QTest::addRow("press with texts")
            << icon << "ButtonPress" << QVariantList{huge, huge, huge, huge, huge};
        QTest::addRow("release with too few") << icon << "ButtonRelease" << QVariantList{1, 2};
        QTest::addRow("press with 200 terms") << icon << "ButtonPress" << manyTerms;
        QTest::addRow("press with 10,000 terms")
            << icon << "ButtonPress" << QVariantList{QVariant::fromValue(tenThousand)};
        // The button is -1 and therefore signed; the position and meaning are right but the
        // signature is not.
        QTest::addRow("scroll with a signed button")
            << icon << "Scroll" << QVariantList{1, QStringLiteral("vertical"), -1};
        QTest::addRow("unknown method") << icon << "Activate" << QVariantList{0, 0};
        QTest::addRow("unknown method with a 1 MB text") << icon << "SetLabel" << QVariantList{huge};
        // The call itself is well formed with its three arguments. It has to fail because Label
        // cannot be written from the bus.
        QTest::addRow("set a read-only label")
            << properties << "Set"
            << QVariantList{icon, QStringLiteral("Label"), QVariant::fromValue(QDBusVariant(huge))};
        // The opposite case: IconSize can be written, but not with a text.
        QTest::addRow("set the icon size to a text")
            << properties << "Set"
            << QVariantList{icon, QStringLiteral("IconSize"), QVariant::fromValue(QDBusVariant(huge))};
        QTest::addRow("get an unknown property") << properties << "Get" << QVariantList{icon, huge};
        QTest::addRow("get of an unknown interface")
            << properties << "Get" << QVariantList{huge, QStringLiteral("Label")};
    }

    void hostileCallsGetAnError()
    {
        QFETCH(QString, interface);
        QFETCH(QString, member);
        QFETCH(QVariantList, arguments);
        startAppletAndIcon();
        QSignalSpy activated(m_icon.get(), &StatusIcon::activated);
        TestStatusApplet stranger(QStringLiteral("stranger"), QString());
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_icon->serviceName(), StatusIcon::iconPath, interface, member);
        message.setArguments(arguments);
        const QDBusMessage reply = stranger.call(message);
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        // NoReply is what the caller gets when nobody answers in time. Ruling it out shows that
        // the call was really refused and not left hanging.
        QVERIFY(reply.errorName() != QLatin1String("org.freedesktop.DBus.Error.NoReply"));
        // Nothing changed, and the icon answers as before.
        QCOMPARE(activated.size(), 0);
        QCOMPARE(m_applet->property(m_icon->serviceName(), QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat 23:41"));
        // Still the size from before any applet wrote one, so the refused Set left nothing behind.
        QCOMPARE(m_icon->iconSize(), 0);
    }

    void aFloodOfClicksFromAStrangerIsIgnored()
    {
        startAppletAndIcon();
        QSignalSpy activated(m_icon.get(), &StatusIcon::activated);
        QSignalSpy menu(m_icon.get(), &StatusIcon::contextMenuRequested);
        TestStatusApplet stranger(QStringLiteral("stranger"), QString());
        QList<QDBusPendingCall> calls;
        for (int i = 0; i < 2000; ++i) {
            for (const QString& member : {QStringLiteral("ButtonPress"), QStringLiteral("ButtonRelease")}) {
                QDBusMessage message = QDBusMessage::createMethodCall(
                    m_icon->serviceName(), StatusIcon::iconPath, StatusIcon::interfaceName, member);
                // The button runs through 1, 2, 3 as i grows: 0 gives 1, 1 gives 2, 2 gives 3, and
                // 3 gives 1 again. Press and release of one round match, so only the sender speaks
                // against the click.
                message.setArguments({i, i, uint(1 + i % 3), 0U, 2});
                // Sent without waiting, so that up to 4,000 calls are under way at once; a
                // blocking call would send them one by one. The handles are kept to see when each
                // is answered.
                calls.append(stranger.bus().asyncCall(message));
            }
        }
        // The applet is answered amid the flood, and no click of the flood counted. (The flood's
        // answers come from this thread: waited for with the event loop running.)
        QCOMPARE(m_applet->property(m_icon->serviceName(), QStringLiteral("Label")).toString(),
                 QStringLiteral("Sat 23:41"));
        QTRY_VERIFY(std::all_of(calls.cbegin(), calls.cend(),
                                [](const QDBusPendingCall& call) { return call.isFinished(); }));
        // Checked only after all calls are answered, so none can still be waiting to be counted.
        QCOMPARE(activated.size() + menu.size(), 0);
    }

    void leavesTheBusWhenItEnds()
    {
        startAppletAndIcon();
        // Taken before the reset, since the icon can no longer be asked for its name afterwards.
        const QString service = m_icon->serviceName();
        m_icon.reset();
        // No waiting here: the destructor must have given up the name by the time it returns.
        QVERIFY(!onBus(service));
        // The object path has to be free as well. The connection is shared by the whole process,
        // and an object left there would block the next icon's registration.
        QCOMPARE(QDBusConnection::sessionBus().objectRegisteredAt(StatusIcon::iconPath), nullptr);
    }
};

// Runs without a display, but the tests need a session bus.
QTEST_GUILESS_MAIN(TestStatusIcon)
#include "test_status_icon.moc"
