// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "BuildConfig.h"
#include "FakeLocationWeather.h"
#include "MenuBarLabel.h"
#include "PanelItemFixture.h"
#include "PanelLabel.h"
#include "PopoverContent.h"
#include "WaitFor.h"

#include <QDBusObjectPath>

using namespace hourglide;

// The item registered with a watcher: its properties, its label and tooltip through the minutes and
// the pinned cities, a watcher that comes back, and no panel at all.
class TestPanelItem final : public test::PanelItemFixture {
    Q_OBJECT

private Q_SLOTS:
    // Ties two facts together: the service name the item announces is built from the process id,
    // so process 4242 announces org.kde.StatusNotifierItem-4242-1, and that name must be held on
    // the bus by the same connection that sent the registration.
    void registersUnderItsOwnName()
    {
        startWatcherAndApp();
        const TestWatcher::Registration registration = m_watcher->registrations().first();
        QCOMPARE(registration.service,
                 QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid()));
        // serviceOwner() gives the unique connection name behind the well-known one. A name
        // announced but not owned, or owned by another connection, fails here.
        QCOMPARE(m_watcher->bus().interface()->serviceOwner(registration.service).value(),
                 registration.sender);
        QCOMPARE(m_app->panelItem()->host(), PanelItem::Host::StatusNotifier);
    }

    // QtTest runs properties() once for each row, so every property is read from an app launched
    // for that row alone.
    void properties_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expected");
        QTest::addRow("label is the label text")
            << "XAyatanaLabel" << QVariant(labelText(start, std::nullopt));
        // The guide is the label with its digits turned to zeros: "Sat May 23 | 23:41" gives "Sat
        // May 00 | 00:00". It stays the same while only digits change.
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
        // Menu travels as a D-Bus object path, not as a string. It is unwrapped to its path so
        // that the one comparison below serves every row.
        if (value.canConvert<QDBusObjectPath>() && value.userType() == qMetaTypeId<QDBusObjectPath>())
            value = value.value<QDBusObjectPath>().path();
        QCOMPARE(value, expected);
    }

    void tooltipAndIconCarryLabelAndMark()
    {
        startWatcherAndApp();
        platform::SniToolTip toolTip;
        // A structured property arrives as a QDBusArgument still to be read, so it is streamed
        // into the struct instead of being converted by the variant.
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.title, QStringLiteral("Sat May 23 | 23:41"));

        platform::SniIconPixmapList icons;
        itemProperty(QStringLiteral("IconPixmap")).value<QDBusArgument>() >> icons;
        QVERIFY(!icons.isEmpty());
        for (const platform::SniIconPixmap& icon : icons) {
            QVERIFY(icon.width > 0);
            // Each pixel takes four bytes, so a 22 by 22 icon needs exactly 1936. The cast comes
            // first so that the whole product is computed in qsizetype.
            QCOMPARE(icon.bytes.size(), qsizetype(icon.width) * icon.height * 4);
            // Not a blank square: some pixel is opaque.
            bool opaque = false;
            // Pixels are ARGB with alpha first, so stepping by four visits only the alpha bytes.
            // The quint8 cast matters where char is signed: there 0xff reads as -1 and would never
            // equal 255.
            for (qsizetype i = 0; i < icon.bytes.size(); i += 4)
                opaque = opaque || quint8(icon.bytes[i]) == 0xff;
            QVERIFY(opaque);
        }
    }

    // The two time rows rely on where start lies within 23:41: its seconds must be from 20 to 39.
    // Then 20 more seconds stay in the minute and 40 more reach 23:42. Moving start outside that
    // range breaks one of them.
    void labelSignalOnlyWhenTheTextChanges_data()
    {
        QTest::addColumn<int>("advanceSeconds");
        QTest::addColumn<QString>("locationZone");  // empty: no forecast
        QTest::addColumn<QString>("expectedLabel"); // empty: no signal
        QTest::addRow("tick within the minute") << 20 << ""
                                                << "";
        QTest::addRow("tick into the next minute") << 40 << ""
                                                   << "Sat May 23 | 23:42";
        // At 23:41 in the local summer zone, two hours ahead of UTC, it is 21:41 UTC and 14:41 in
        // Los Angeles, so a second time is added in brackets. Berlin shares the local offset, so
        // the next row expects no change.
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
        // Both signals go into the same recorder, so an empty message list means neither was sent,
        // while count() tells them apart by name.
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

        // The fake clock only moves the time; tick() makes the app look at it. The tick after the
        // forecast lets a new location zone show. In the row that reaches 23:42 it falls on an
        // instant already announced, so the count of exactly one also proves that nothing is sent
        // twice.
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
        // NewToolTip messages are in the list too, so they are skipped by name. The label signal
        // carries the text first and its guide second.
        for (const QDBusMessage& message : recorder.messages) {
            if (message.member() == QLatin1String("XAyatanaNewLabel")) {
                QCOMPARE(message.arguments().value(0).toString(), expectedLabel);
                QCOMPARE(message.arguments().value(1).toString(), labelGuide(expectedLabel));
            }
        }
        // A panel that reads the property must see the same text as one that listens for the
        // signal.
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
        // The positions used below follow this order: Bangalore is at 1 and New York at 2. Zagreb
        // is never pinned, so it must stay out of the label.
        useCities({{"Zagreb", "Europe/Zagreb", "🇭🇷"},
                   {"Bangalore", "Asia/Kolkata", "🇮🇳"},
                   {"New York", "America/New_York", "🇺🇸"}});
        roundTrip();
        ClockState& clock = *m_app->clock();
        // Ids are taken before anything is edited, so the later calls do not depend on names or
        // positions, and the rename cannot lose the city.
        const QUuid bangalore = clock.cities().at(1).id;
        const QUuid newYork = clock.cities().at(2).id;
        QVERIFY(clock.renameCity(bangalore, QStringLiteral("Priya")));
        QVERIFY(clock.setPinned(bangalore, true));
        QVERIFY(clock.setPinned(newYork, true));
        roundTrip();

        const auto there = [](const char* zone) {
            return start.toTimeZone(QTimeZone(zone)).toString(u"HH:mm");
        };
        // New York comes first although it is listed and pinned after Bangalore. At 21:41 UTC the
        // text is "Sat May 23 | 23:41 · New York 17:41 · Priya 03:11", with the new name in place
        // of Bangalore.
        const QString expected = labelText(start, std::nullopt) + QStringLiteral(" · New York ") +
                                 there("America/New_York") + QStringLiteral(" · Priya ") +
                                 there("Asia/Kolkata");
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabel")).toString(), expected);
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabelGuide")).toString(),
                 QStringLiteral("Sat May 00 | 00:00 · New York 00:00 · Priya 00:00"));
        // How many signals the rename and the two pins cause is left open; only the last one must
        // carry the finished label. This check also stops the test before constLast() could be
        // called on an empty list.
        QVERIFY(recorder.count(QStringLiteral("XAyatanaNewLabel")) >= 1);
        QCOMPARE(recorder.messages.constLast().arguments().value(0).toString(), expected);
        platform::SniToolTip toolTip;
        itemProperty(QStringLiteral("ToolTip")).value<QDBusArgument>() >> toolTip;
        QCOMPARE(toolTip.title, expected);
    }

    // The item must notice by itself that the watcher has gone, then register with the next one
    // under the same name, without a restart of the app.
    void registersAgainWhenTheWatcherReturns()
    {
        startWatcherAndApp();
        m_watcher->stop();
        // The loss has to reach the item before the watcher starts again, otherwise the test would
        // not show that it went through the unregistered state.
        HOURGLIDE_WAIT_VERIFY(!m_app->panelItem()->statusNotifierItem()->isRegistered());
        QVERIFY(m_watcher->start());
        QVERIFY(m_watcher->waitForRegistrations(2));
        // The recorded list is kept across stop() and start(), so entry 0 is from the first run
        // and entry 1 from the second. The exact size rules out a double registration.
        QCOMPARE(m_watcher->registrations().size(), 2);
        QCOMPARE(m_watcher->registrations().at(1).service, m_watcher->registrations().at(0).service);
        QCOMPARE(itemProperty(QStringLiteral("XAyatanaLabel")).toString(),
                 QStringLiteral("Sat May 23 | 23:41"));
    }

    void withoutAnyPanelThePopoverIsAWindow()
    {
        // No watcher and no XEmbed tray on this display.
        launchApp();
        // With no host for an item, the content goes into an ordinary top-level window and
        // popover() stays null, so code that uses either one has to allow for the other.
        QCOMPARE(m_app->panelItem()->host(), PanelItem::Host::None);
        QVERIFY(m_app->window());
        HOURGLIDE_WAIT_VERIFY(m_app->window()->isVisible());
        QCOMPARE(m_app->window()->windowType(), Qt::Window);
        QVERIFY(!m_app->popover());
        // The location model was started when the window appeared.
        QVERIFY(m_manager->permissionRequests + m_manager->updateStarts > 0);

        // The first-run window hides it for a while; it is back when that window closes.
        m_app->delegate()->showOnboarding();
        // Hiding and showing are checked without waiting, so both must happen inside
        // showOnboarding() and close(), not on a later pass of the event loop.
        QVERIFY(!m_app->window()->isVisible());
        m_app->delegate()->onboardingWindow()->close();
        QVERIFY(m_app->window()->isVisible());

        // A panel that starts later gets the item.
        m_watcher = std::make_unique<TestWatcher>();
        // The app is already running here, so this registration comes from watching the bus and
        // not from the launch.
        QVERIFY(m_watcher->start());
        QVERIFY(m_watcher->waitForRegistrations(1));
        QCOMPARE(m_watcher->registrations().size(), 1);
        // The item takes the watcher's answer on its next pass of the event loop.
        QVERIFY(QTest::qWaitFor(
            [this] { return m_app->panelItem()->host() == PanelItem::Host::StatusNotifier; }));
    }
};

// QTEST_MAIN supplies main() and runs the private slots. The .moc include has to follow the class,
// because Q_OBJECT in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestPanelItem)
#include "test_panel_item.moc"
