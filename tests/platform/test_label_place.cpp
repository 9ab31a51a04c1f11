// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AppIndicatorExtension.h"
#include "DesktopHosts.h"
#include "FakeGnomeShell.h"
#include "HostRules.h"
#include "LabelPlace.h"
#include "TrayExtension.h"

#include <QDBusConnection>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using hourglide::platform::AppIndicatorExtension;
using hourglide::platform::LabelPlace;
using namespace hourglide::platform::hosts;

using ExtensionStates = QMap<QString, double>;
// Lets the type be stored in a QVariant, which test columns and QFETCH rely on.
Q_DECLARE_METATYPE(hourglide::platform::hosts::TrayExtension)
Q_DECLARE_METATYPE(FakeGnomeShell::Answers)

namespace {
// The name a panel's watcher takes; the real extension takes it when it starts.
class WatcherName final {
public:
    // Opens a connection of its own under a separate name, so the watcher appears on the bus as
    // another program.
    WatcherName()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watcher")))
    {}
    // Gives the name back first, so that the next test starts without a watcher, and then closes
    // the named connection.
    ~WatcherName()
    {
        m_bus.unregisterService(watcherService);
        QDBusConnection::disconnectFromBus(QStringLiteral("watcher"));
    }
    // False when another connection already holds the name.
    bool take() { return m_bus.registerService(watcherService); }

private:
    QDBusConnection m_bus;
};

// Waits for the state, because LabelPlace learns it from bus replies that arrive while the event
// loop runs. It returns at once if the state already fits, and false when the wait times out.
bool settled(const LabelPlace& place, TrayExtension state)
{
    return QTest::qWaitFor([&] { return const_cast<LabelPlace&>(place).extension().state() == state; });
}
} // namespace

// Tests that need a shell start the fake one before they create LabelPlace, so that it can be
// asked from the start. Each then waits with settled() before it looks at the host, the hint or
// the offer.
class TestLabelPlace final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Has to be set before the first LabelPlace is created, so that the session counts as GNOME's.
    void initTestCase() { qputenv("XDG_CURRENT_DESKTOP", "GNOME"); }

    void stateFromTheShell_data()
    {
        QTest::addColumn<QVariantMap>("info");
        QTest::addColumn<bool>("userExtensions");
        QTest::addColumn<TrayExtension>("expected");
        // Builds the shell's answer with nothing but its state, since the other keys play no part
        // in these rows.
        const auto state = [](const QVariant& value) {
            return QVariantMap{{QStringLiteral("state"), value}};
        };
        QTest::addRow("enabled") << state(1.0) << true << TrayExtension::On;
        // The same state 1 that gave On above: the switch for the user's extensions outweighs it.
        QTest::addRow("enabled, the user's extensions off") << state(1.0) << false << TrayExtension::Off;
        QTest::addRow("loaded, never enabled") << state(6.0) << true << TrayExtension::Off;
        QTest::addRow("disabled") << state(2.0) << true << TrayExtension::Off;
        // States 3 and 4 give Broken and not Off, and turning on is not offered for Broken.
        QTest::addRow("error") << state(3.0) << true << TrayExtension::Broken;
        QTest::addRow("out of date") << state(4.0) << true << TrayExtension::Broken;
        QTest::addRow("uninstalled") << state(99.0) << true << TrayExtension::Missing;
        QTest::addRow("not installed: empty") << QVariantMap() << true << TrayExtension::Missing;
        // The shell's number may arrive as a double or as an int; both are read.
        QTest::addRow("a whole number") << state(1) << true << TrayExtension::On;
        // A QVariant would turn this text into 1 when asked for a number, so the type has to be
        // checked before the value.
        QTest::addRow("a text that reads as one")
            << state(QStringLiteral("1")) << true << TrayExtension::Missing;
        // Converting NaN to an int is undefined in C++, so it has to be sorted out before any
        // cast; the same goes for 1e300 below.
        QTest::addRow("not a number")
            << state(std::numeric_limits<double>::quiet_NaN()) << true << TrayExtension::Missing;
        QTest::addRow("beyond any int") << state(1e300) << true << TrayExtension::Missing;
        QTest::addRow("a list") << state(QStringList{QStringLiteral("1")}) << true << TrayExtension::Missing;
    }
    void stateFromTheShell()
    {
        QFETCH(QVariantMap, info);
        QFETCH(bool, userExtensions);
        QFETCH(TrayExtension, expected);
        QCOMPARE(trayExtensionState(info, userExtensions), expected);
    }

    void errorIsOneShortLine()
    {
        // 511 characters in all: ten of markup, a line break and 500 times "x".
        const QString longError = QStringLiteral("<b>bad</b>\n") + QString(500, QLatin1Char('x'));
        const QString error = trayExtensionError({{QStringLiteral("error"), longError}});
        // The line break becomes a space, while the markup stays in the text as it came.
        QVERIFY(error.startsWith(QLatin1String("<b>bad</b> x")));
        QVERIFY(!error.contains(QLatin1Char('\n')));
        QVERIFY(error.size() <= 200);
        // An error that is not text gives an empty string instead of "3".
        QCOMPARE(trayExtensionError({{QStringLiteral("error"), 3}}), QString());
    }

    // Every host says something in every state, and only GNOME without a tray offers the button.
    void everyHostHasALine()
    {
        // Tries each host with all five states listed here. A host added to knownHosts() needs a
        // hint for each of them.
        for (const DesktopHost* host : knownHosts()) {
            for (const TrayExtension state : {TrayExtension::Unknown, TrayExtension::Missing,
                                              TrayExtension::Off, TrayExtension::On, TrayExtension::Broken}) {
                QVERIFY2(!labelHint(*host, state).isEmpty(), qPrintable(host->id));
                QCOMPARE(offersTrayExtension(*host, state),
                         host->id == QLatin1String("gnome-no-tray") && state == TrayExtension::Off);
            }
        }
    }

    // What the shell says decides the line and the offer, through the real bus.
    void decision_data()
    {
        QTest::addColumn<ExtensionStates>("states");
        QTest::addColumn<bool>("userExtensions");
        QTest::addColumn<TrayExtension>("expected");
        QTest::addColumn<bool>("offers");
        // A piece of text the hint must contain, so the rest of its wording can change freely.
        QTest::addColumn<QString>("inLine");
        const QString off = QStringLiteral("turned off");
        const QString package = QStringLiteral("gnome-shell-extension-appindicator");
        QTest::addRow("Debian's, loaded and off")
            << ExtensionStates{{FakeGnomeShell::debianID, 6}} << true << TrayExtension::Off << true << off;
        QTest::addRow("upstream's, disabled")
            << ExtensionStates{{FakeGnomeShell::upstreamID, 2}} << true << TrayExtension::Off << true << off;
        QTest::addRow("the user's extensions off")
            << ExtensionStates{{FakeGnomeShell::debianID, 6}} << false << TrayExtension::Off << true << off;
        // An empty map means the shell knows neither id. There is nothing to turn on, so the hint
        // names the package and no offer is made.
        QTest::addRow("not installed")
            << ExtensionStates{} << true << TrayExtension::Missing << false << package;
        // One id is Broken (4) and the other Off (2). Off wins, because that one can still be
        // turned on, and so the offer stands.
        QTest::addRow("both, one off")
            << ExtensionStates{{FakeGnomeShell::debianID, 4}, {FakeGnomeShell::upstreamID, 2}} << true
            << TrayExtension::Off << true << off;
        // With the same state 4 and no second copy, the answer is Broken and the offer goes.
        QTest::addRow("made for another shell")
            << ExtensionStates{{FakeGnomeShell::debianID, 4}} << true << TrayExtension::Broken << false
            << QStringLiteral("cannot run");
    }
    void decision()
    {
        QFETCH(ExtensionStates, states);
        QFETCH(bool, userExtensions);
        QFETCH(TrayExtension, expected);
        QFETCH(bool, offers);
        QFETCH(QString, inLine);
        FakeGnomeShell shell;
        shell.states = states;
        shell.userExtensions = userExtensions;
        QVERIFY(shell.start());
        LabelPlace place;
        // The checks below depend on the state, so they have to come after it has settled.
        QVERIFY(settled(place, expected));
        QCOMPARE(place.host().id, QStringLiteral("gnome-no-tray"));
        QCOMPARE(place.offersTurningOn(), offers);
        // No watcher is on the bus in any of these rows, so the tray is lacking whether the
        // extension is off, missing or broken.
        QVERIFY(place.lacksTray());
        QVERIFY2(place.hint().contains(inLine), qPrintable(place.hint()));
    }

    // The button's path: the extension is turned on by the id it is installed under, its watcher
    // comes, and the session is GNOME's with the extension.
    void turningOnBringsTheTray()
    {
        FakeGnomeShell shell;
        shell.states = {{FakeGnomeShell::debianID, 6}};
        // Declared before the lambda that holds it by reference and before LabelPlace, so it
        // outlives the latter.
        WatcherName watcher;
        // Stands in for the extension starting: the watcher's name is taken once the shell has
        // enabled it. QVERIFY in here leaves just the lambda.
        shell.onEnabled = [&] { QVERIFY(watcher.take()); };
        QVERIFY(shell.start());
        LabelPlace place;
        QVERIFY(settled(place, TrayExtension::Off));
        place.turnOn();
        // Checked before the event loop runs again, so turnOn() must mark itself busy at once and
        // not when the reply comes.
        QVERIFY(place.isTurningOn());
        QVERIFY(settled(place, TrayExtension::On));
        // The host changes through the watcher's name on the bus, separately from the extension's
        // state, so it may follow a moment later.
        QTRY_COMPARE(place.host().id, QStringLiteral("gnome"));
        QVERIFY(shell.calls.contains(QStringLiteral("EnableExtension ") + FakeGnomeShell::debianID));
        QVERIFY(!place.isTurningOn());
        QVERIFY(!place.offersTurningOn());
        QVERIFY(!place.lacksTray());
        QVERIFY(place.hint().contains(QLatin1String("top bar")));
        QVERIFY(place.error().isEmpty());
    }

    // With the user's extensions switched off, the shell would list the extension and run nothing:
    // the switch goes on first.
    void turningOnSwitchesTheUsersExtensionsOn()
    {
        FakeGnomeShell shell;
        shell.states = {{FakeGnomeShell::debianID, 6}};
        shell.userExtensions = false;
        QVERIFY(shell.start());
        LabelPlace place;
        QVERIFY(settled(place, TrayExtension::Off));
        place.turnOn();
        QVERIFY(settled(place, TrayExtension::On));
        const QStringList expected{QStringLiteral("UserExtensionsEnabled true"),
                                   QStringLiteral("EnableExtension ") + FakeGnomeShell::debianID};
        // Leaves out the GetExtensionInfo calls, whose number and place depend on when the state
        // is asked for again. The order of the calls that change something is what counts.
        QStringList made;
        for (const QString& call : std::as_const(shell.calls))
            if (!call.startsWith(QLatin1String("GetExtensionInfo")))
                made.append(call);
        QCOMPARE(made, expected);
    }

    void refusedIsSaidAndOfferedAgain()
    {
        FakeGnomeShell shell;
        shell.states = {{FakeGnomeShell::debianID, 6}};
        // Makes the shell's answer to EnableExtension a failure, while its state stays 6.
        shell.enableAnswers = false;
        QVERIFY(shell.start());
        LabelPlace place;
        QVERIFY(settled(place, TrayExtension::Off));
        QSignalSpy changed(&place, &LabelPlace::changed);
        place.turnOn();
        // The error comes with the reply, so it has to be waited for. After it the busy mark must
        // be gone and the offer back.
        QTRY_VERIFY(!place.error().isEmpty());
        QVERIFY(!place.isTurningOn());
        QVERIFY(place.offersTurningOn());
        // The next try starts clean.
        shell.enableAnswers = true;
        place.turnOn();
        // The old error is cleared by turnOn() itself, before any reply can arrive.
        QVERIFY(place.error().isEmpty());
        QVERIFY(settled(place, TrayExtension::On));
    }

    // Turned on elsewhere (GNOME's Extensions app): the shell's signal brings the news.
    void followsTheShell()
    {
        FakeGnomeShell shell;
        shell.states = {{FakeGnomeShell::debianID, 6}};
        QVERIFY(shell.start());
        LabelPlace place;
        QVERIFY(settled(place, TrayExtension::Off));
        shell.setState(FakeGnomeShell::debianID, 1);
        QVERIFY(settled(place, TrayExtension::On));
        // With the shell gone its last state, On, must not linger.
        shell.stop();
        QVERIFY(settled(place, TrayExtension::Unknown));
        // An unknown state is not a missing tray, so neither the lack nor the offer is reported.
        QVERIFY(!place.lacksTray());
        QVERIFY(!place.offersTurningOn());
    }

    // A shell that answers nonsense or errors tells nothing: no offer, no line in the stand-in window.
    void strangeAnswersTellNothing_data()
    {
        QTest::addColumn<FakeGnomeShell::Answers>("answers");
        QTest::addRow("not a map") << FakeGnomeShell::Answers::WrongType;
        QTest::addRow("an error") << FakeGnomeShell::Answers::Errors;
    }
    void strangeAnswersTellNothing()
    {
        QFETCH(FakeGnomeShell::Answers, answers);
        FakeGnomeShell shell;
        shell.states = {{FakeGnomeShell::debianID, 6}};
        QVERIFY(shell.start());
        LabelPlace place;
        // Starts from a known state, so that Unknown below is a change and not just the state
        // before the first answer.
        QVERIFY(settled(place, TrayExtension::Off));
        // From now on the shell answers strangely; its signal makes the program ask again.
        shell.answers = answers;
        // State 2 would give Off if it were believed, so Unknown can come from nothing but the
        // strange answer.
        shell.setState(FakeGnomeShell::debianID, 2);
        QVERIFY(settled(place, TrayExtension::Unknown));
        QVERIFY(!place.offersTurningOn());
        QVERIFY(!place.lacksTray());
        // There is no installed id to go by in this state, so the call must not lead to
        // EnableExtension.
        place.turnOn();
        QVERIFY(!shell.calls.join(u' ').contains(QLatin1String("EnableExtension")));
    }

    // No fake shell is started here. The state is Unknown from the beginning, and turnOn() must
    // not stay busy waiting for a reply that nobody will send.
    void noShellNoQuestions()
    {
        AppIndicatorExtension extension;
        QCOMPARE(extension.state(), TrayExtension::Unknown);
        extension.turnOn();
        QVERIFY(!extension.isTurningOn());
    }
};

// The tests use the event loop and the bus but no windows, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestLabelPlace)
#include "test_label_place.moc"
