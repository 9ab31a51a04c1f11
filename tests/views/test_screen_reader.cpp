// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The real program under Xvfb with the accessibility bus, read the way a screen reader reads it: the
// tree over AT-SPI holds every city row as one sentence (a city with its own hours says them, a
// pinned one that it is in the panel), the day cells, the overlap table, the slider's time and the
// link; pressing "Remove city" through its action opens the panel, whose buttons each name their
// city; a row's "show menu" action opens its menu.
#include "AtSpiTree.h"
#include "Preferences.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

int countMatching(const QList<AccessibleNode>& nodes, const QString& role, const QRegularExpression& name)
{
    int count = 0;
    for (const AccessibleNode& node : nodes) {
        if (node.role == role && name.match(node.name).hasMatch())
            ++count;
    }
    return count;
}

const QString launcher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");

// What gains the focus, as a screen reader hears of it: Qt's bridge sends focus changes only once
// someone has told the registry it listens for them, as Orca does.
class FocusRecorder final : public QObject {
    Q_OBJECT
public:
    QList<AccessibleRef> focused;

    bool listen(const QDBusConnection& bus)
    {
        QDBusMessage registration = QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/registry"),
            QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"));
        registration << QStringLiteral("object:state-changed:focused") << QStringList() << QString();
        QDBusConnection(bus).call(registration);
        return QDBusConnection(bus).connect(
            QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"),
            QStringLiteral("StateChanged"), this, SLOT(stateChanged(QDBusMessage)));
    }

private Q_SLOTS:
    void stateChanged(const QDBusMessage& message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.value(0).toString() == u"focused" && arguments.value(1).toInt() == 1)
            focused.append({message.service(), message.path()});
    }
};

} // namespace

class TestScreenReader final : public QObject {
    Q_OBJECT

private:
    QProcess m_bus;
    QProcess m_app;
    QList<AccessibleNode> m_main;
    QList<AccessibleNode> m_removePanel;
    AccessibleRef m_appRoot;
    FocusRecorder m_focus;

    // A city of its own: renamed, with night hours, shown in the panel, set as a user would.
    static bool customiseManila()
    {
        // From the default list, whatever an earlier run left.
        hourglide::prefs::open()->remove(hourglide::prefs::savedCitiesKey);
        const QList<QStringList> commands{{"city", "rename", "Manila", "Team Manila"},
                                          {"city", "hours", "Team Manila", "22:00-06:00"},
                                          {"city", "pin", "Team Manila"}};
        for (const QStringList& arguments : commands) {
            QProcess city;
            city.start(QStringLiteral(HOURGLIDE_PROGRAM), arguments);
            if (!city.waitForFinished(10000) || city.exitCode() != 0)
                return false;
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!QFileInfo::exists(launcher))
            QSKIP("needs at-spi2-core (make deps installs it)");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "needs a session bus (dbus-run-session)");
        m_bus.start(launcher, {QStringLiteral("--launch-immediately")});
        QVERIFY(m_bus.waitForStarted());
        QVERIFY(QTest::qWaitFor(
            [] {
                return QDBusConnection::sessionBus().interface()->isServiceRegistered(
                    QStringLiteral("org.a11y.Bus"));
            },
            10000));
        QString error;
        const QDBusConnection bus = AtSpiTree::connectToAccessibilityBus(&error);
        QVERIFY2(bus.isConnected(), qPrintable(error));
        const AtSpiTree tree(bus);
        QVERIFY(m_focus.listen(bus));

        QVERIFY(customiseManila());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_app.setProcessEnvironment(env);
        m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_app.start(QStringLiteral(HOURGLIDE_PROGRAM), {QStringLiteral("window")});
        QVERIFY(m_app.waitForStarted());

        // QTRY_VERIFY would ask again after the answer came: each try here is a few bus round trips.
        AccessibleRef app;
        const bool found = QTest::qWaitFor(
            [&] {
                error.clear();
                app = tree.findApplication(QStringLiteral("hourglide"), &error);
                return !app.path.isEmpty();
            },
            15000);
        QVERIFY2(found, qPrintable(QStringLiteral("no Hourglide on the accessibility bus ") + error));
        m_appRoot = app;
        error.clear();
        m_main = tree.read(app, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        // Pressed through its accessibility action, as a screen reader user presses it.
        const auto remove = std::find_if(m_main.cbegin(), m_main.cend(), [](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") && node.name == QLatin1String("Remove city");
        });
        QVERIFY2(remove != m_main.cend(), "no button \"Remove city\" to press");
        QVERIFY2(tree.doAction(remove->ref,
                               {QStringLiteral("Press"), QStringLiteral("press"), QStringLiteral("click")},
                               &error),
                 qPrintable(error));
        // The panel is read once the tree has changed; a count that fails half-way (a node went
        // away while the panel opened) counts as not changed yet.
        const bool changed = QTest::qWaitFor(
            [&] {
                QString countError;
                const qsizetype count = tree.count(app, &countError);
                return countError.isEmpty() && count != m_main.size();
            },
            10000);
        QVERIFY2(changed, "the tree did not change after pressing \"Remove city\"");
        m_removePanel = tree.read(app, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void cleanupTestCase()
    {
        for (QProcess* process : {&m_app, &m_bus}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
        }
    }

    void found_data()
    {
        QTest::addColumn<bool>("panel");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("count");
        const QString row = QStringLiteral(
            "^%1, (Today|Tomorrow|Yesterday)( \\(\\w{3}\\))?, \\d\\d:\\d\\d, \\d{1,2}:\\d\\d [AP]M, %2, "
            "([+-]\\d+(:\\d\\d)?h|local|anchor), (in working hours|outside working hours|weekend)"
            "(, \\d\\d:\\d\\d to \\d\\d:\\d\\d( the next day)?, [A-Z][A-Za-z ,]+)?(, shown in the panel)?$");
        QTest::addRow("a city row reads as one sentence")
            << false << "push button" << row.arg(QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata"))
            << 1;
        QTest::addRow("every city row")
            << false << "push button" << row.arg(QStringLiteral("[^,]+"), QStringLiteral("\\S+")) << 14;
        QTest::addRow("a city of its own says its hours and that it is in the panel")
            << false << "push button"
            << "^Team Manila, .*, Asia/Manila, [^,]+, (in working hours|outside working hours|weekend), "
               "22:00 to 06:00 the next day, Monday to Friday, shown in the panel$"
            << 1;
        QTest::addRow("today's cell") << false << "table cell"
                                      << "^\\w+day \\d+ \\w+ \\d{4}, today$" << 1;
        QTest::addRow("overlap table") << false << "table"
                                       << "^Working hours overlap$" << 1;
        QTest::addRow("its 24 hours") << false << "table cell"
                                      << "^\\d\\d:00, \\d+ of 14 cities in working hours$" << 24;
        QTest::addRow("month arrows name their month") << false << "push button"
                                                       << "^(Previous|Next) month, \\w+ \\d{4}$" << 2;
        QTest::addRow("slider") << false << "slider"
                                << "^Meeting start$" << 1;
        QTest::addRow("link") << false << "link"
                              << "^\\S+\\.\\S+$" << 1;
        QTest::addRow("brand mark") << false << "image"
                                    << "^Hourglide$" << 1;
        QTest::addRow("remove buttons name their city") << true << "push button"
                                                        << "^Remove (?!city$).+" << 14;
        QTest::addRow("remove Bangalore") << true << "push button"
                                          << "^Remove Bangalore$" << 1;
        QTest::addRow("rename buttons name their city") << true << "push button"
                                                        << "^Rename .+" << 14;
        QTest::addRow("working hours buttons name their city") << true << "push button"
                                                               << "^Working hours of .+" << 14;
        QTest::addRow("show in panel boxes name their city") << true << "check box"
                                                             << "^Show .+ in the panel$" << 14;
        QTest::addRow("footer says the panel is open") << true << "push button"
                                                       << "^Done removing$" << 1;
    }

    void found()
    {
        QFETCH(bool, panel);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(int, count);
        const QList<AccessibleNode>& nodes = panel ? m_removePanel : m_main;
        QCOMPARE(countMatching(nodes, role, QRegularExpression(name)), count);
    }

    // Two months of four to six weeks each: seven days for every week number read.
    void everyWeekHasItsSevenDays()
    {
        const int days = countMatching(m_main, QStringLiteral("table cell"),
                                       QRegularExpression(QStringLiteral("^\\w+day \\d+ \\w+ \\d{4}")));
        const int weeks =
            countMatching(m_main, QStringLiteral("label"), QRegularExpression(QStringLiteral("^week \\d+$")));
        QVERIFY(weeks >= 8 && weeks <= 12);
        QCOMPARE(days, 7 * weeks);
    }

    // The row's menu, opened as a screen reader opens it, lists what can be done to the city.
    void rowMenuThroughItsAction()
    {
        QString error;
        const QDBusConnection bus = AtSpiTree::connectToAccessibilityBus(&error);
        QVERIFY2(bus.isConnected(), qPrintable(error));
        const AtSpiTree tree(bus);
        const QList<AccessibleNode> now = tree.read(m_appRoot, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const auto row = std::find_if(now.cbegin(), now.cend(), [](const AccessibleNode& node) {
            return node.role == QLatin1String("push button") &&
                   node.name.startsWith(QLatin1String("Bangalore, "));
        });
        QVERIFY2(row != now.cend(), "no row for Bangalore");
        // Popup menus are no children of the application over AT-SPI: a screen reader hears of
        // the menu through the focus on its first entry.
        m_focus.focused.clear();
        QVERIFY2(tree.doAction(row->ref, {QStringLiteral("ShowMenu"), QStringLiteral("showMenu")}, &error),
                 qPrintable(error));
        AccessibleNode entry;
        const bool heard = QTest::qWaitFor(
            [&] {
                for (const AccessibleRef& ref : std::as_const(m_focus.focused)) {
                    QString readError;
                    const QList<AccessibleNode> nodes = tree.read(ref, &readError);
                    if (!nodes.isEmpty() && nodes.constFirst().role.contains(u"menu item")) {
                        entry = nodes.constFirst();
                        return true;
                    }
                }
                return false;
            },
            10000);
        QVERIFY2(heard, "no menu entry took the focus after the row's show-menu action");
        QCOMPARE(entry.role, QStringLiteral("menu item"));
        QCOMPARE(entry.name, QStringLiteral("Rename…"));
    }

    void sliderTellsTheTime()
    {
        for (const AccessibleNode& node : std::as_const(m_main)) {
            if (node.role == QLatin1String("slider"))
                QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d, current$"))
                             .match(node.description)
                             .hasMatch(),
                         qPrintable(node.description));
        }
    }
};

QTEST_MAIN(TestScreenReader)
#include "test_screen_reader.moc"
