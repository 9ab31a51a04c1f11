// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusMenuTypes.h"
#include "PanelItemBus.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "StatusNotifierTypes.h"
#include "WaitFor.h"

#include <QMenu>
#include <QTest>

using namespace hourglide;

namespace {

// Opens, lists and clicks the panel item's menu as a panel would, with calls sent over the private
// bus, and then looks in the app for the effect: a visible menu or popover, the anchor city, a new
// layout revision. The tests find entries by their text through m_bus.menuID() and use the id it
// gives in what follows. Each test row launches its own app on m_bus, which cleanup() resets.
// Where signals are counted, a round trip comes before the final count so that late ones are in.
const QString& itemPath = test::PanelItemBus::itemPath;
const QString& menuPath = test::PanelItemBus::menuPath;
const QString& itemInterface = test::PanelItemBus::itemInterface;
const QString& menuInterface = test::PanelItemBus::menuInterface;

} // namespace

// The panel item's menu as panels use it over dbusmenu, against a watcher on a private bus: the
// context menu, chosen entries, AboutToShow and a layout that follows the minute.
class TestPanelMenuProtocol final : public QObject {
    Q_OBJECT

private:
    test::PanelItemBus m_bus;

    // Gives the first city of that name in the app's list, or a null id if there is none.
    // chosenEntries() also expects a null id where no city is the anchor, so the names in its rows
    // have to match the list exactly.
    QUuid cityID(const QString& name) const
    {
        for (const City& city : m_bus.app->clock()->cities()) {
            if (city.name == name)
                return city.id;
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        platform::registerDBusMenuTypes();
        platform::registerStatusNotifierTypes();
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
    }

    void cleanup() { m_bus.reset(); }

    void contextMenuPopsUpTheMenu()
    {
        m_bus.startWatcherAndApp();
        QCOMPARE(m_bus.call(itemPath, itemInterface, QStringLiteral("ContextMenu"), {300, 12}).type(),
                 QDBusMessage::ReplyMessage);
        HOURGLIDE_WAIT_VERIFY(m_bus.app->menu()->isVisible());
        QCOMPARE(m_bus.app->menu()->actions().value(0)->text(), QStringLiteral("Open Hourglide"));
        m_bus.app->menu()->hide();
        QVERIFY(!m_bus.app->popover() || !m_bus.app->popover()->isVisible());
    }

    // An entry is its text without the time that follows; menuID() finds it all the same. The
    // anchor column names the city the click must make the anchor.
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
        m_bus.startWatcherAndApp();
        const int id = m_bus.menuID(entry);
        QVERIFY(id > 0);
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_bus.service(), menuPath, menuInterface, method);
        if (method == QLatin1String("Event")) {
            // The arguments have to make up "isvu": the QDBusVariant wrapper gives the "v", where
            // a bare 0 would go out as "i", and 0u gives the "u".
            message << id << QStringLiteral("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        } else {
            // An unknown id among them is reported and the rest still counts.
            const platform::DBusMenuEventList events{{999, QStringLiteral("clicked"), QDBusVariant(0), 0},
                                                     {id, QStringLiteral("clicked"), QDBusVariant(0), 0}};
            message << QVariant::fromValue(events);
        }
        const QDBusMessage reply = m_bus.watcher->call(message);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        if (method == QLatin1String("EventGroup")) {
            QList<int> idErrors;
            reply.arguments().value(0).value<QDBusArgument>() >> idErrors;
            QCOMPARE(idErrors, QList<int>{999});
        }
        HOURGLIDE_WAIT_VERIFY(m_bus.app->popover() && m_bus.app->popover()->isVisible());
        // "Open Hourglide" leaves no anchor, which reads as a null id.
        QCOMPARE(m_bus.app->clock()->anchorCityID(), anchor.isEmpty() ? QUuid() : cityID(anchor));
    }

    // A single unknown id is an error. In a group it is only listed while another id is known: {0,
    // 999} gives a reply with 999 in it, {998, 999} an error.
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
        m_bus.startWatcherAndApp();
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_bus.service(), menuPath, menuInterface, method);
        if (method == QLatin1String("AboutToShow"))
            message << ids.first();
        else
            message << QVariant::fromValue(ids);
        const QDBusMessage reply = m_bus.watcher->call(message);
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
        // The reply holds two lists in this order: ids whose layout must be fetched again, then
        // ids not found.
        reply.arguments().value(0).value<QDBusArgument>() >> updatesNeeded;
        reply.arguments().value(1).value<QDBusArgument>() >> errors;
        QCOMPARE(updatesNeeded, QList<int>{});
        QCOMPARE(errors, idErrors);
    }

    // Two steps of 20 s must stay within the minute first and then cross into the next, so the
    // test clock has to start at a second from 20 to 39: from 30, say, it goes to 50 and then to
    // 10 of the next minute.
    void menuFollowsTheMinuteWithOneRevision()
    {
        m_bus.startWatcherAndApp();
        SignalRecorder recorder;
        QVERIFY(
            recorder.listen(m_bus.watcher->bus(), menuPath, menuInterface, QStringLiteral("LayoutUpdated")));
        uint revision = 0;
        // Layout and revision come from one call, so they belong together; its answer also means
        // that the bus has taken the subscription above.
        const QList<platform::DBusMenuLayoutItem> before = m_bus.menuItems(&revision);
        const int tokyo = m_bus.menuID(QStringLiteral("🇯🇵 Tokyo"));

        // Ticks within the minute change nothing.
        m_bus.clock.advanceSeconds(20);
        m_bus.app->clock()->tick();
        // A signal sent by the tick would arrive before the answer to this later call, which is
        // what makes the 0 below count.
        m_bus.roundTrip();
        QCOMPARE(recorder.messages.size(), 0);

        // The next minute: one announcement, one new revision, the same ids with newer times.
        m_bus.clock.advanceSeconds(20);
        m_bus.app->clock()->tick();
        HOURGLIDE_WAIT_COMPARE(recorder.messages.size(), 1);
        m_bus.roundTrip();
        QCOMPARE(recorder.messages.size(), 1);
        QCOMPARE(recorder.messages.first().arguments().value(0).toUInt(), revision + 1);
        uint after = 0;
        const QList<platform::DBusMenuLayoutItem> items = m_bus.menuItems(&after);
        QCOMPARE(after, revision + 1);
        QCOMPARE(items.size(), before.size());
        // The ids must survive the new minute, because a panel may still hold them from the
        // earlier layout. The second look-up, with the time in the text, shows that the entry
        // itself has changed.
        QCOMPARE(m_bus.menuID(QStringLiteral("🇯🇵 Tokyo")), tokyo);
        QVERIFY(m_bus.menuID(QStringLiteral("🇯🇵 Tokyo    06:42")) == tokyo);

        // A city more: the menu is rebuilt and announced once.
        m_bus.app->clock()->addCity(QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb"),
                                    QStringLiteral("🇭🇷"));
        HOURGLIDE_WAIT_COMPARE(recorder.messages.size(), 2);
        m_bus.roundTrip();
        QCOMPARE(recorder.messages.size(), 2);
        // Zagreb is 2 hours ahead of UTC in May, so 21:42 UTC shows as 23:42.
        QVERIFY(m_bus.menuID(QStringLiteral("🇭🇷 Zagreb    23:42  Today (Sat)")) > 0);
    }
};

QTEST_MAIN(TestPanelMenuProtocol)
#include "test_panel_menu_protocol.moc"
