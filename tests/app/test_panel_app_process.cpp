// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Preferences.h"
#include "SearchBus.h"
#include "SearchProvider.h"
#include "TestWatcher.h"
#include "WaitFor.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

// The real program on a private bus and an X server: first start, second start, two at once, the
// panel menu's Quit, and the open and quit commands.
using namespace hourglide;

namespace {

// Runs the built program as separate processes and judges it from outside: by the registrations
// its panel item makes with a TestWatcher, by D-Bus calls to its menu and search provider, by its
// exit codes, and by what xwininfo and xprop report about its windows. Test and program share the
// session bus and the settings, so a test stores the onboarding flag before it starts anything.
// Tests that start the program end it through its own quit command or menu entry and check that it
// went; cleanup() stops the processes that startApp() left running.
const QString program = QStringLiteral(HOURGLIDE_BINARY);

// A snapshot of what xwininfo said. A window can exist without being on screen; viewable means
// that it and its parents are mapped.
struct X11Window {
    QString id;
    QSize size;
    bool viewable = false;
};

// Gives an empty string if the command cannot start or takes over five seconds, which callers read
// as "no such window". The exit code is not looked at. It blocks without running the event loop,
// so the watcher's slots do not run meanwhile.
QString run(const QString& command, const QStringList& arguments)
{
    QProcess process;
    process.start(command, arguments);
    if (!process.waitForFinished(5000))
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Top-level windows of the display with exactly this name.
QList<X11Window> windowsNamed(const QString& name)
{
    QList<X11Window> windows;
    // From a line such as 0x1a00007 "Welcome to Hourglide": ("a" "b") 500x560+10+20 it takes the
    // id, the name, 500 and 560. Windows without a name have no quotes there and do not match.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": .*\\s(\\d+)x(\\d+)\\+"));
    const QStringList lines =
        run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")})
            .split(QLatin1Char('\n'));
    for (const QString& text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        if (!match.hasMatch() || match.captured(2) != name)
            continue;
        X11Window window;
        window.id = match.captured(1);
        window.size = QSize(match.captured(3).toInt(), match.captured(4).toInt());
        // The tree does not say whether a window is mapped, so each match is asked about on its
        // own. A window that vanished in between counts as not viewable.
        window.viewable = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window.id})
                              .contains(QLatin1String("Map State: IsViewable"));
        windows.append(window);
    }
    return windows;
}

// Skips windows of that name that exist but are not on screen, so a hidden popover does not pass
// for an open one.
std::optional<X11Window> viewableWindow(const QString& name)
{
    for (const X11Window& window : windowsNamed(name)) {
        if (window.viewable)
            return window;
    }
    return std::nullopt;
}

// Whether the window carries an icon of its own, as title bars and task bars read it.
bool hasWindowIcon(const X11Window& window)
{
    // With -notype, xprop leaves out the "(CARDINAL)" that would otherwise stand before the equals
    // sign. For a missing property it prints a "not found" text instead, which does not match.
    return run(QStringLiteral("xprop"),
               {QStringLiteral("-id"), window.id, QStringLiteral("-notype"), QStringLiteral("_NET_WM_ICON")})
        .startsWith(QLatin1String("_NET_WM_ICON = "));
}

} // namespace

class TestPanelAppProcess final : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestWatcher> m_watcher;
    // Processes from startApp(), kept so that cleanup() can end and delete them even when a check
    // fails halfway through a test.
    QList<QProcess*> m_running;

    // Returns without waiting for the program to be up, so callers wait for a registration, a
    // window or an exit. Its error output goes straight to the test's own.
    QProcess* startApp()
    {
        auto* process = new QProcess(this);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(program, {});
        m_running.append(process);
        return process;
    }

    // Gives -1 for a command that did not start, hung or crashed, which keeps those apart from the
    // program's own 0 and 1. In the first two cases errors is left untouched.
    static int runCommand(const QStringList& arguments, QString* errors = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10000))
            return -1;
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Call this while Qt still counts the process as running: waitForFinished() returns false for
    // one whose end was already noticed. The exit status is checked too, since an exit code means
    // nothing after a crash.
    static bool finishes(QProcess* process, int exitCode)
    {
        return process->waitForFinished(10000) && process->exitStatus() == QProcess::NormalExit &&
               process->exitCode() == exitCode;
    }

    QDBusMessage callMenu(const QString& service, const QString& member, const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(
            service, QStringLiteral("/MenuBar"), QStringLiteral("com.canonical.dbusmenu"), member);
        message.setArguments(arguments);
        return m_watcher->call(message);
    }

private Q_SLOTS:
    void init()
    {
        // The started programs read these same settings, so clearing them makes each test begin as
        // a first launch.
        prefs::open()->clear();
        m_watcher = std::make_unique<TestWatcher>();
        // On the bus before any program starts, so an item finds a watcher to register with.
        QVERIFY(m_watcher->start());
    }

    void cleanup()
    {
        for (QProcess* process : m_running) {
            if (process->state() != QProcess::NotRunning) {
                // A polite request first, then three seconds to comply before kill(). The last
                // wait collects the process before it is deleted.
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(3000);
            }
            delete process;
        }
        m_running.clear();
        m_watcher.reset();
    }

    void firstStartShowsTheWelcomeWindow()
    {
        QProcess* app = startApp();
        QVERIFY(QTest::qWaitFor(
            [] { return viewableWindow(QStringLiteral("Welcome to Hourglide")).has_value(); }, 3000));
        // The wait above gives back just a yes or no, so the window is looked up again for its
        // size and id.
        const std::optional<X11Window> welcome = viewableWindow(QStringLiteral("Welcome to Hourglide"));
        QVERIFY(welcome);
        QCOMPARE(welcome->size, QSize(500, 560));
        QVERIFY(hasWindowIcon(*welcome));
        QCOMPARE(m_watcher->registrations().size(), 1);
        QCOMPARE(runCommand({QStringLiteral("quit")}), 0);
        QVERIFY(finishes(app, 0));
    }

    void aSecondStartOpensThePopoverOfTheFirst()
    {
        // Without the flag the first start would open the welcome window instead of staying in the
        // panel.
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QProcess* first = startApp();
        QVERIFY(m_watcher->waitForRegistrations(1));
        QCOMPARE(m_watcher->registrations().size(), 1);
        // The first start leaves the popover closed, so the window found later must come from the
        // second.
        QVERIFY(!viewableWindow(QStringLiteral("Hourglide")));

        QProcess* second = startApp();
        QVERIFY(finishes(second, 0));
        QVERIFY(
            QTest::qWaitFor([] { return viewableWindow(QStringLiteral("Hourglide")).has_value(); }, 3000));
        QCOMPARE(viewableWindow(QStringLiteral("Hourglide"))->size.width(), 900);
        QCOMPARE(first->state(), QProcess::Running);
        // Still one: the second process handed over without putting an item of its own in the
        // panel.
        QCOMPARE(m_watcher->registrations().size(), 1);

        QCOMPARE(runCommand({QStringLiteral("open")}), 0);
        QCOMPARE(runCommand({QStringLiteral("quit")}), 0);
        QVERIFY(finishes(first, 0));
    }

    void twoStartsAtOnceGiveOneInstance()
    {
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        // Neither start waits for the other, so which of the two becomes the running instance is
        // left open.
        QProcess* a = startApp();
        QProcess* b = startApp();
        // One of them hands over and ends; the other keeps running with the one panel item.
        HOURGLIDE_WAIT_VERIFY_WITH_TIMEOUT(
            a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning, 8000);
        // If both had ended, a would be taken here and the check that the other is still running
        // would fail.
        QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
        QProcess* running = ended == a ? b : a;
        // Checked directly and not through finishes(), because the wait above has already noticed
        // this exit.
        QCOMPARE(ended->exitStatus(), QProcess::NormalExit);
        QCOMPARE(ended->exitCode(), 0);
        QVERIFY(m_watcher->waitForRegistrations(1));
        QCOMPARE(m_watcher->registrations().size(), 1);
        // A round trip to the running item: whatever it sent the watcher before answering is in.
        const QDBusMessage status = m_watcher->getProperty(
            m_watcher->registrations().first().sender, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), QStringLiteral("Status"));
        QCOMPARE(status.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(m_watcher->registrations().size(), 1);
        QCOMPARE(running->state(), QProcess::Running);
        QCOMPARE(runCommand({QStringLiteral("quit")}), 0);
        QVERIFY(finishes(running, 0));
    }

    void quitInThePanelMenuEndsTheProcess()
    {
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QProcess* app = startApp();
        QVERIFY(m_watcher->waitForRegistrations(1));
        QCOMPARE(m_watcher->registrations().size(), 1);
        const QString service = m_watcher->registrations().first().service;

        // Parent 0 is the root of the menu, -1 asks for all levels below it, and the empty list
        // asks for all properties.
        const QDBusMessage layout = callMenu(service, QStringLiteral("GetLayout"), {0, -1, QStringList()});
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        // Walk the reply by hand: (ia{sv}av), children as variants of the same.
        const QDBusArgument root = layout.arguments().at(1).value<QDBusArgument>();
        int rootID = -1;
        QVariantMap rootProperties;
        // Each read moves on through the reply, so the reads must follow the signature exactly:
        // id, properties, then the array of children.
        root.beginStructure();
        root >> rootID >> rootProperties;
        int quitID = -1;
        QStringList labels;
        root.beginArray();
        while (!root.atEnd()) {
            QDBusVariant child;
            root >> child;
            // Each child is a structure in its own variant, with its own read position. Its list
            // of children can stay unread without disturbing the outer array.
            const QDBusArgument item = child.variant().value<QDBusArgument>();
            int id = -1;
            QVariantMap properties;
            item.beginStructure();
            item >> id >> properties;
            item.endStructure();
            labels.append(properties.value(QStringLiteral("label")).toString());
            if (labels.last() == QLatin1String("Quit"))
                quitID = id;
        }
        root.endArray();
        root.endStructure();
        // Open first, then the cities' times, then Welcome and Quit.
        QCOMPARE(labels.value(0), QStringLiteral("Open Hourglide"));
        // This also ensures that quitID was found; without a Quit entry it would still be -1 in
        // the call below.
        QCOMPARE(labels.mid(labels.size() - 2), (QStringList{"Welcome", "Quit"}));

        // The arguments are the entry's id, the event name, a variant with data, and a timestamp.
        // The 0u makes the last one unsigned, as the menu interface declares it.
        const QDBusMessage clicked =
            callMenu(service, QStringLiteral("Event"),
                     {quitID, QStringLiteral("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        QCOMPARE(clicked.type(), QDBusMessage::ReplyMessage);
        QVERIFY(finishes(app, 0));
    }

    // GNOME Shell's search, answered by the running panel clock; its result opens the popover.
    void theRunningPanelClockAnswersTheSearch()
    {
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QProcess* app = startApp();
        QVERIFY(m_watcher->waitForRegistrations(1));
        // The item and the search provider come up one after the other.
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // A registered panel item does not yet mean that the search name is taken, so this tries
        // again until it is.
        QTRY_VERIFY(bus->isServiceRegistered(search::SearchProvider::busName()).value());
        test::SearchCaller shell(QStringLiteral("shell"));
        const QStringList ids = shell.results({QStringLiteral("tokyo")});
        // A failed call also yields a list, whose first entry starts with "error", so a list that
        // is not empty is not enough.
        QVERIFY2(!ids.isEmpty() && !ids.first().startsWith(QLatin1String("error")),
                 qPrintable(ids.join(u' ')));
        QVERIFY(shell.metas(ids).value(0).contains(QLatin1String("|Tokyo ")));
        // Compares process ids to prove that the program started above owns the search name, not
        // another process.
        QCOMPARE(qint64(bus->servicePid(bus->serviceOwner(search::SearchProvider::busName())).value()),
                 app->processId());

        // Searching alone must not open the popover; otherwise the wait after ActivateResult would
        // prove nothing.
        QVERIFY(!viewableWindow(QStringLiteral("Hourglide")));
        QCOMPARE(shell.call(QStringLiteral("ActivateResult"), {ids.first(), QStringList{"tokyo"}, 0u}).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(
            QTest::qWaitFor([] { return viewableWindow(QStringLiteral("Hourglide")).has_value(); }, 3000));
        QCOMPARE(runCommand({QStringLiteral("quit")}), 0);
        QVERIFY(finishes(app, 0));
    }

    // Without a panel clock the bus starts the provider; activating a result there starts the panel
    // clock, which takes the search over and opens the popover.
    void activatingWithoutAPanelClockStartsIt()
    {
        QVERIFY(prefs::writeBool(prefs::hasCompletedOnboardingKey, true));
        QVERIFY(test::installActivatableProvider(QStringLiteral(HOURGLIDE_SEARCH_SERVICE), program,
                                                 {QStringLiteral("search-provider")}));
        // As a desktop session does: what the bus starts gets the display.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        // Needs the map type registered above, so that QtDBus can send it as the a{ss} this bus
        // method takes.
        QDBusMessage environment = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
        environment << QVariant::fromValue(
            QMap<QString, QString>{{"DISPLAY", qEnvironmentVariable("DISPLAY")},
                                   {"XAUTHORITY", qEnvironmentVariable("XAUTHORITY")}});
        QCOMPARE(QDBusConnection::sessionBus().call(environment).type(), QDBusMessage::ReplyMessage);

        test::SearchCaller shell(QStringLiteral("shell"));
        const QStringList ids = shell.results({QStringLiteral("tokyo")});
        QVERIFY2(!ids.isEmpty() && !ids.first().startsWith(QLatin1String("error")),
                 qPrintable(ids.join(u' ')));
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The provider's unique name, noted while it still owns the search name; after the
        // handover that name leads to the panel clock.
        const QString provider = bus->serviceOwner(search::SearchProvider::busName()).value();
        QDBusServiceWatcher providerWatcher(provider, QDBusConnection::sessionBus(),
                                            QDBusServiceWatcher::WatchForUnregistration);
        // Set up before the activation, so the provider's exit cannot slip by unseen.
        QSignalSpy providerEnded(&providerWatcher, &QDBusServiceWatcher::serviceUnregistered);
        // The provider answers searches without putting an item in the panel.
        QCOMPARE(m_watcher->registrations().size(), 0);

        QCOMPARE(shell.call(QStringLiteral("ActivateResult"), {ids.first(), QStringList{"tokyo"}, 0u}).type(),
                 QDBusMessage::ReplyMessage);
        QVERIFY(m_watcher->waitForRegistrations(1, 8000));
        QVERIFY(
            QTest::qWaitFor([] { return viewableWindow(QStringLiteral("Hourglide")).has_value(); }, 5000));
        // The panel clock answers now; the provider the bus started has ended.
        const QString clock = bus->serviceOwner(search::SearchProvider::busName()).value();
        // The same connection owns the search name and registered the panel item, so both belong
        // to one process.
        QCOMPARE(clock, m_watcher->registrations().first().sender);
        // The provider may have ended during the waits above, and wait() sees just new signals, so
        // what the spy already holds is checked first.
        QVERIFY(providerEnded.size() == 1 || providerEnded.wait(5000));
        QDBusServiceWatcher clockWatcher(clock, QDBusConnection::sessionBus(),
                                         QDBusServiceWatcher::WatchForUnregistration);
        // This clock was not started by startApp(), so there is no QProcess to ask and cleanup()
        // does not know it. Its end shows as its unique name leaving the bus.
        QSignalSpy clockEnded(&clockWatcher, &QDBusServiceWatcher::serviceUnregistered);
        QCOMPARE(runCommand({QStringLiteral("quit")}), 0);
        QVERIFY(clockEnded.wait(5000));
    }

    void commandsWithoutAnInstance_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("open") << "open";
        QTest::addRow("quit") << "quit";
    }

    void commandsWithoutAnInstance()
    {
        QFETCH(QString, command);
        QString errors;
        // Exit code 1 is the program's own refusal; a crash or a hang would give -1.
        QCOMPARE(runCommand({command}, &errors), 1);
        // The whole error output is compared, line break included, so any further message fails.
        // For open it begins "hourglide: open: no running instance".
        QCOMPARE(errors, QStringLiteral("hourglide: ") + command +
                             QStringLiteral(": no running instance (start it with 'hourglide')\n"));
    }
};

// No QApplication is needed here, as the windows belong to the started programs; the core event
// loop is enough for the bus and the timers.
QTEST_GUILESS_MAIN(TestPanelAppProcess)
#include "test_panel_app_process.moc"
