// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppDelegate.h"
#include "PanelItemFixture.h"
#include "PopoverWindow.h"
#include "WaitFor.h"

#include <QTest>

using namespace hourglide;

// The item's menu as a panel reads it: every city listed, changes announced, and its entry that
// opens the popover.
class TestPanelItemMenu final : public test::PanelItemFixture {
    Q_OBJECT

private Q_SLOTS:
    // Reads the menu over the bus in the ways a panel can: the full layout, a single property and
    // a group of properties. It also checks that unknown ids and unset properties are answered
    // with errors.
    void menuListsEveryCity()
    {
        startWatcherAndApp();
        useCities({{"Zagreb", "Europe/Zagreb", "🇭🇷"},
                   {"Tokyo", "Asia/Tokyo", "🇯🇵"},
                   {"New York", "America/New_York", "🇺🇸"}});
        // The reply wraps the value in a D-Bus variant, hence the two steps of unwrapping. An
        // error reply would end up as 0 here and fail the comparison instead of crashing.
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
        // Cities are ordered by their local time, not as they were added. At 21:41 UTC New York
        // has 17:41 and Zagreb 23:41, both on Saturday, while Tokyo already has 06:41 on Sunday,
        // so its day word is Tomorrow.
        const QStringList cityLabels{"🇺🇸 New York    17:41  Today (Sat)", "🇭🇷 Zagreb    23:41  Today (Sat)",
                                     "🇯🇵 Tokyo    06:41  Tomorrow (Sun)"};
        QCOMPARE(menuLabels(),
                 (QStringList{"Open Hourglide", ""} + cityLabels + QStringList{"", "Welcome", "Quit"}));
        // An empty label alone would also fit an entry that lost its text; the type shows that it
        // really is a separator.
        QCOMPARE(root.children.at(1).properties.value(QStringLiteral("type")).toString(),
                 QStringLiteral("separator"));
        QCOMPARE(root.properties.value(QStringLiteral("children-display")).toString(),
                 QStringLiteral("submenu"));

        // The arguments are the parent id, the depth and the property names: -1 asks for all
        // levels and an empty list for all properties. No entry has id 999, so an error must come
        // back, not an empty layout.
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
        // The typed list is wrapped with fromValue so that it travels as an array of integers even
        // when it is empty.
        everything << QVariant::fromValue(QList<int>()) << QStringList{QStringLiteral("label")};
        const QDBusMessage all = m_watcher->call(everything);
        QCOMPARE(all.type(), QDBusMessage::ReplyMessage);
        platform::DBusMenuItemPropertiesList items;
        all.arguments().value(0).value<QDBusArgument>() >> items;
        QStringList allLabels;
        for (const platform::DBusMenuItemProperties& item : items)
            allLabels.append(item.properties.value(QStringLiteral("label")).toString());
        // The first empty label is the root itself, which menuLabels() leaves out; the other two
        // are the separators.
        QCOMPARE(allLabels,
                 (QStringList{"", "Open Hourglide", ""} + cityLabels + QStringList{"", "Welcome", "Quit"}));

        // A group of events none of which is for a known item is refused as a whole.
        QDBusMessage group = QDBusMessage::createMethodCall(service(), platform::StatusNotifierItem::menuPath,
                                                            menuInterface, QStringLiteral("EventGroup"));
        // Each event holds the item id, the event name, its data and a timestamp. The only one
        // here names an unknown item, so no part of the group can succeed.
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
        // GetLayout answers with the revision first and the layout second. The number is kept to
        // compare with the one in the signal.
        const uint revision = before.arguments().value(0).toUInt();
        const int welcome = menuItemID(QStringLiteral("Welcome"));

        // Hosts ask before showing; the layout is always current, so nothing needs updating.
        const QDBusMessage aboutToShow = callItem(platform::StatusNotifierItem::menuPath, menuInterface,
                                                  QStringLiteral("AboutToShow"), {0});
        QCOMPARE(aboutToShow.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(aboutToShow.arguments().value(0).toBool(), false);
        // The data must be wrapped as a D-Bus variant and the timestamp must be unsigned; plain
        // integers would give the call another signature than the method has.
        const QDBusMessage opened =
            callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("Event"),
                     {0, QStringLiteral("opened"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(opened.type(), QDBusMessage::ReplyMessage);

        menuAction(QStringLiteral("Welcome"))->setEnabled(false);
        // Exactly one signal also shows that AboutToShow and the opened event before it announced
        // nothing.
        HOURGLIDE_WAIT_COMPARE(recorder.count(QStringLiteral("LayoutUpdated")), 1);
        const QDBusMessage signal = recorder.messages.first();
        // One change raises the revision by one, so 5 would become 6. The parent id 0 in the next
        // check tells the host to read the menu again from the root.
        QCOMPARE(signal.arguments().value(0).toUInt(), revision + 1);
        QCOMPARE(signal.arguments().value(1).toInt(), 0);
        // Enabled is the default and may be left out of the layout, so a missing property counts
        // as true. If the entry is not found, the flag also stays true and the check below fails.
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
        // Id 0 belongs to the root, so a real entry has a positive id. Checking it first keeps the
        // click from going to the root.
        QVERIFY(open > 0);
        const QDBusMessage reply =
            callItem(platform::StatusNotifierItem::menuPath, menuInterface, QStringLiteral("Event"),
                     {open, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The reply may come before the popover exists, so the wait tests the pointer before it
        // asks for visibility.
        HOURGLIDE_WAIT_VERIFY(m_app->popover() && m_app->popover()->isVisible());
    }
};

// The generated .moc code is included after the class because it needs the full definition.
QTEST_MAIN(TestPanelItemMenu)
#include "test_panel_item_menu.moc"
