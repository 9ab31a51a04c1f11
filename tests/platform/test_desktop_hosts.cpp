// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopHosts.h"
#include "HostRules.h"
#include "SessionFacts.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QSet>
#include <QTest>

using namespace hourglide::platform::hosts;

namespace {

// One desktop as its real session shows itself, and what the rules answer there; left out: what
// most desktops get.
struct Session {
    // Reaches addRow() through a "%s" format in rules_data(), so a percent sign in a name stays
    // plain text. It has to be a string literal, since the struct keeps just the pointer.
    const char* name = "";
    SessionFacts facts{};
    // The id detectHost() must answer. everyHostHasASession() also gathers these values, so a host
    // counts as covered once some row here names it.
    QString host{};
    // Empty means that qtPlatform() must ask for no platform: on X11, on Wayland alone, under
    // sway, and where the platform is already chosen.
    QByteArray qtPlatform{};
    // The default suits the X11 rows. The rows with a Wayland display, and those with no display
    // at all, set Tool.
    PopoverKind popover = PopoverKind::Popup;
    // False in the four rows whose host is sway, where screenPoint() must not hand back the click
    // it was given.
    bool keepsClickPoint = true;
    // An empty list is an expectation too: rules() compares it, so a host that starts to offer a
    // settings program fails until its row says so.
    QStringList loginItems{};
    QStringList location{};
};

// The facts of a session with a watcher served by trayProgram, as readBus finds them.
SessionFacts withTray(SessionFacts facts, const QString& trayProgram, const QStringList& moreNames = {})
{
    // The facts come in by value, so the caller's copy, such as gnomeWaylandAlone, stays without a
    // tray.
    facts.watcher = true;
    // Process names are at most 15 characters long, so rows give the cut form: "ayatana-indicat"
    // and "panel-2-systray" are both exactly 15.
    facts.trayProgram = trayProgram;
    // This replaces the bus names instead of adding to them. Names already given to onX11() would
    // be lost, so a row with a tray passes its other names as moreNames.
    facts.busNames = QStringList{watcherService} + moreNames;
    return facts;
}

// An X11 session without a watcher. A row that needs one wraps the result in withTray().
SessionFacts onX11(const QStringList& desktops, const QStringList& busNames = {})
{
    // Designated initializers must follow the order in which SessionFacts declares its members, so
    // reordering them there breaks this list. Fields not named here keep their defaults.
    return {.desktops = desktops,
            .x11Display = true,
            .platformName = QStringLiteral("xcb"),
            .busNames = busNames};
}

// Wayland with XWayland; the panel app on X11, as qtPlatform asks, unless platform says otherwise.
SessionFacts onXWayland(const QStringList& desktops, const QString& platform = QStringLiteral("xcb"))
{
    // Both displays are set, which is what sets these rows apart from Wayland alone. An explicit
    // {} for platform leaves the name empty, as in the row that knows sway by its socket alone.
    return {.desktops = desktops, .waylandDisplay = true, .x11Display = true, .platformName = platform};
}

// Adds the socket and leaves desktops and displays as they were, so a row can pair sway's socket
// with another desktop's name, such as GNOME or KDE.
SessionFacts withSwaySocket(SessionFacts facts)
{
    facts.swaySocket = true;
    return facts;
}

const QString gnome = QStringLiteral("GNOME");
// The name alone does not mean a tray. With a watcher beside it the rows expect "gnome"; the
// Ubuntu row has this name without a watcher and expects "gnome-no-tray".
const QString shell = QStringLiteral("org.gnome.Shell");
// Unity expects the same program as GNOME, though it has no location settings.
const QStringList gnomeLogin{QStringLiteral("gnome-session-properties")};
// The program comes first and the page it is to show second; the order counts, because the lists
// are compared whole.
const QStringList gnomeLocation{QStringLiteral("gnome-control-center"), QStringLiteral("location")};
const QStringList kdeLogin{QStringLiteral("systemsettings"), QStringLiteral("kcm_autostart")};
const QStringList xfceLogin{QStringLiteral("xfce4-session-settings")};
// Budgie sessions also name GNOME among their desktops, so these lists tell whether the rules took
// Budgie's answers or GNOME's.
const QStringList budgieLogin{QStringLiteral("budgie-desktop-settings")};
const QStringList budgieLocation{QStringLiteral("budgie-control-center"), QStringLiteral("location")};
const QStringList cinnamonLogin{QStringLiteral("cinnamon-settings"), QStringLiteral("startup")};
// Qt reads such a list from left to right and takes the first platform that loads: X11 through
// XWayland, or else Wayland. Rows expect it where both displays exist, no platform is chosen and
// the host is not sway.
const QByteArray x11First("xcb;wayland");
const QString wayland = QStringLiteral("wayland");

// The programs and names in the facts are those the real hosts show on their session bus.
QList<Session> sessions()
{
    // There is no X11 display to fall back on and the platform counts as chosen, so the row
    // expects an empty qtPlatform. The popover is still a Tool, as on Wayland with XWayland.
    const SessionFacts gnomeWaylandAlone{
        .desktops = {gnome}, .waylandDisplay = true, .platformChosen = true, .platformName = wayland};
    // Its platform name is xcb, yet the row expects a Tool popover: the Wayland display decides
    // that, not the platform the program runs on.
    SessionFacts kdeChosenPlatform = onXWayland({QStringLiteral("KDE")});
    // The Plasma 6 row, with the same desktop and displays but no choice made, expects
    // "xcb;wayland"; here the choice must stand and the answer is empty.
    kdeChosenPlatform.platformChosen = true;
    // Several rows differ in one fact to pin what decides. With XFCE as the desktop,
    // "panel-2-sntray" gives "xfce-sntray", while "panel-2-systray" and an empty program name both
    // give "xfce". GNOME's name with org.Cinnamon on the bus gives "cinnamon", so what is seen
    // there outweighs the name. Sway's socket outweighs GNOME's name in the same way, and waybar
    // gives "sway" even where the desktop is Hyprland. Fields a row leaves out are still checked,
    // against the defaults in Session.
    return {
        {.name = "GNOME on X11 with the AppIndicator extension",
         .facts = withTray(onX11({gnome}), QStringLiteral("gnome-shell"), {shell}),
         .host = "gnome",
         .loginItems = gnomeLogin,
         .location = gnomeLocation},
        {.name = "GNOME on Wayland with XWayland and the extension",
         .facts = withTray(onXWayland({gnome}), QStringLiteral("gnome-shell"), {shell}),
         .host = "gnome",
         .qtPlatform = x11First,
         .popover = PopoverKind::Tool,
         .loginItems = gnomeLogin,
         .location = gnomeLocation},
        {.name = "GNOME on Wayland alone, the extension on",
         .facts = withTray(gnomeWaylandAlone, QStringLiteral("gnome-shell"), {shell}),
         .host = "gnome",
         .popover = PopoverKind::Tool,
         .loginItems = gnomeLogin,
         .location = gnomeLocation},
        {.name = "Ubuntu's GNOME without a tray extension",
         .facts = onX11({QStringLiteral("ubuntu"), gnome}, {shell}),
         .host = "gnome-no-tray",
         .loginItems = gnomeLogin,
         .location = gnomeLocation},
        {.name = "GNOME by its name alone, nothing read from the bus",
         .facts = SessionFacts::ofDesktop(gnome),
         .host = "gnome",
         .popover = PopoverKind::Tool,
         .loginItems = gnomeLogin,
         .location = gnomeLocation},
        {.name = "Budgie names GNOME after itself",
         .facts = SessionFacts::ofDesktop(QStringLiteral("Budgie:GNOME")),
         .host = "budgie",
         .popover = PopoverKind::Tool,
         .loginItems = budgieLogin,
         .location = budgieLocation},
        {.name = "Budgie panel with the AppIndicator Applet",
         .facts = withTray(onX11({QStringLiteral("Budgie"), gnome}), QStringLiteral("ayatana-indicat"),
                           {QStringLiteral("org.ayatana.indicator.application"),
                            QStringLiteral("org.budgie_desktop.Panel")}),
         .host = "budgie",
         .loginItems = budgieLogin,
         .location = budgieLocation},
        {.name = "Cinnamon with its status applet and xapp's watcher",
         .facts =
             withTray(onX11({QStringLiteral("X-Cinnamon")}), QStringLiteral("xapp-sn-watcher"),
                      {QStringLiteral("org.Cinnamon"), QStringLiteral("org.x.StatusIconMonitor.cinnamon_0"),
                       QStringLiteral("org.x.StatusNotifierWatcher")}),
         .host = "cinnamon",
         .loginItems = cinnamonLogin},
        {.name = "Cinnamon seen on the bus under another desktop's name",
         .facts = onX11({gnome}, {QStringLiteral("org.Cinnamon")}),
         .host = "cinnamon",
         .loginItems = cinnamonLogin},
        {.name = "KDE Plasma 5.27 on X11",
         .facts = withTray(onX11({QStringLiteral("KDE")}), QStringLiteral("kded5"),
                           {QStringLiteral("org.kde.plasmashell")}),
         .host = "kde",
         .loginItems = kdeLogin},
        {.name = "KDE Plasma 6 on Wayland with XWayland",
         .facts = withTray(onXWayland({QStringLiteral("KDE")}), QStringLiteral("kded6")),
         .host = "kde",
         .qtPlatform = x11First,
         .popover = PopoverKind::Tool,
         .loginItems = kdeLogin},
        {.name = "KDE with the platform the user chose",
         .facts = kdeChosenPlatform,
         .host = "kde",
         .popover = PopoverKind::Tool,
         .loginItems = kdeLogin},
        {.name = "MATE panel with the Indicator Applet",
         .facts = withTray(
             onX11({QStringLiteral("MATE")}), QStringLiteral("ayatana-indicat"),
             {QStringLiteral("org.ayatana.indicator.application"), QStringLiteral("org.mate.Panel")}),
         .host = "mate",
         .loginItems = {QStringLiteral("mate-session-properties")}},
        {.name = "Xfce panel with the StatusNotifier plugin",
         .facts = withTray(onX11({QStringLiteral("XFCE")}), QStringLiteral("panel-2-sntray"),
                           {QStringLiteral("org.xfce.Panel")}),
         .host = "xfce-sntray",
         .loginItems = xfceLogin},
        {.name = "Xfce panel with its Status Tray",
         .facts = withTray(onX11({QStringLiteral("XFCE")}), QStringLiteral("panel-2-systray"),
                           {QStringLiteral("org.xfce.Panel")}),
         .host = "xfce",
         .loginItems = xfceLogin},
        {.name = "Xfce whose tray program cannot be seen (a sandbox)",
         .facts = withTray(onX11({QStringLiteral("XFCE")}), QString()),
         .host = "xfce",
         .loginItems = xfceLogin},
        {.name = "LXQt panel",
         .facts = withTray(onX11({QStringLiteral("LXQt")}), QStringLiteral("lxqt-panel")),
         .host = "lxqt"},
        {.name = "sway with waybar",
         .facts = withTray(withSwaySocket(onXWayland({QStringLiteral("sway")}, wayland)),
                           QStringLiteral("waybar"), {QStringLiteral("fr.arouillard.waybar")}),
         .host = "sway",
         .popover = PopoverKind::Tool,
         .keepsClickPoint = false},
        {.name = "sway known by its socket alone",
         .facts = withSwaySocket(onXWayland({}, {})),
         .host = "sway",
         .popover = PopoverKind::Tool,
         .keepsClickPoint = false},
        {.name = "sway started from a GNOME session's terminal",
         .facts = withSwaySocket(onXWayland({gnome}, wayland)),
         .host = "sway",
         .popover = PopoverKind::Tool,
         .keepsClickPoint = false},
        {.name = "waybar under another compositor",
         .facts = withTray(onXWayland({QStringLiteral("Hyprland")}), QStringLiteral("waybar")),
         .host = "sway",
         .popover = PopoverKind::Tool,
         .keepsClickPoint = false},
        {.name = "Cinnamon",
         .facts = onX11({QStringLiteral("X-Cinnamon")}),
         .host = "cinnamon",
         .loginItems = {QStringLiteral("cinnamon-settings"), QStringLiteral("startup")}},
        {.name = "Unity",
         .facts = onX11({QStringLiteral("Unity"), QStringLiteral("Unity7"), QStringLiteral("ubuntu")}),
         .host = "unity",
         .loginItems = gnomeLogin},
        {.name = "a desktop no host knows", .facts = onX11({QStringLiteral("Pantheon")}), .host = "other"},
        {.name = "Wayland with XWayland and no desktop named",
         .facts = onXWayland({}),
         .host = "other",
         .qtPlatform = x11First,
         .popover = PopoverKind::Tool},
        {.name = "nothing known before the application exists",
         .host = "other",
         .popover = PopoverKind::Tool},
    };
}

} // namespace

// QTest runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the table of its namesake. sessions() feeds three of the tests: the rules, the
// check for rival hosts and the check that each host is covered. The others build facts of their
// own from names, an environment or a live bus.
class TestDesktopHosts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Makes one row for each session, so a failure is reported under the name of its desktop.
    void rules_data()
    {
        // rules() looks columns up by these names and types while it runs. A misspelt name or
        // another type still compiles and fails in the test run.
        QTest::addColumn<SessionFacts>("facts");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QByteArray>("qtPlatform");
        QTest::addColumn<PopoverKind>("popover");
        QTest::addColumn<bool>("keepsClickPoint");
        QTest::addColumn<QStringList>("loginItems");
        QTest::addColumn<QStringList>("location");
        // The order of the values must be that of the addColumn() calls above, because << fills a
        // row from left to right.
        for (const Session& session : sessions())
            QTest::addRow("%s", session.name)
                << session.facts << session.host << session.qtPlatform << session.popover
                << session.keepsClickPoint << session.loginItems << session.location;
    }

    // Runs once for each session. The host comes from detectHost(), and screenPoint() gets that
    // host, while the other rules take the facts and must reach a matching answer from them.
    void rules()
    {
        QFETCH(SessionFacts, facts);
        QFETCH(QString, host);
        const DesktopHost& found = detectHost(facts);
        QCOMPARE(found.id, host);
        // QTEST fetches the expected value from the named column itself, so these columns need no
        // QFETCH.
        QTEST(qtPlatform(facts), "qtPlatform");
        QTEST(popoverKind(facts), "popover");
        // Neither coordinate is zero, so a host that answers with a default point, (0, 0), is told
        // apart from one that keeps the click.
        const QPoint click(1436, 5);
        // Compares whether the point came back unchanged with what the row expects. For sway any
        // other point passes.
        QTEST(screenPoint(found, click) == click, "keepsClickPoint");
        QTEST(loginItemsSettings(facts), "loginItems");
        QTEST(locationSettings(facts), "location");
        // Where a point cannot place the popover, neither can a popup menu: ContextMenu opens the
        // popover on Wayland.
        QCOMPARE(contextMenuOpens(facts) == Opens::Popover, facts.onWayland());
        // This holds in both directions: a token on X11 fails just as a missing one on Wayland
        // does.
        QCOMPARE(usesActivationToken(facts), facts.onWayland());
    }

    // Reuses the whole table; the test reads the facts column and leaves the rest.
    void atMostOneHostIsSeen_data() { rules_data(); }

    void atMostOneHostIsSeen()
    {
        // Two hosts that both recognise a real session would leave the choice to the tie rule.
        QFETCH(SessionFacts, facts);
        // Collects ids instead of counting, so that a failure can print which hosts clash.
        QStringList seen;
        for (const DesktopHost* host : knownHosts()) {
            // A host may come without a seen check, so it is tested before it is called.
            if (host->seen && host->seen(facts))
                seen.append(host->id);
        }
        // No host at all passes too, as a session may be settled by its desktop's name.
        QVERIFY2(seen.size() <= 1, qPrintable(seen.join(QLatin1String(", "))));
    }

    // Guards the list of hosts itself: each has a session in the table, ids do not repeat and no
    // desktop name belongs to two hosts.
    void everyHostHasASession()
    {
        // These are the ids the rows expect, not what detectHost() answers; rules() proves that
        // the two agree.
        QSet<QString> covered;
        for (const Session& session : sessions())
            covered.insert(session.host);
        QSet<QString> ids;
        QSet<QString> desktops;
        for (const DesktopHost* host : knownHosts()) {
            // A host added to knownHosts() without a session in the table fails here.
            QVERIFY2(covered.contains(host->id),
                     qPrintable(host->id + QStringLiteral(" has no session above")));
            QVERIFY2(!ids.contains(host->id), qPrintable(host->id));
            ids.insert(host->id);
            // The set lives outside the loop over hosts, so a name repeated within one host or
            // shared by two is caught. Names are compared in lower case: "KDE" and "kde" count as
            // the same.
            for (const QString& desktop : host->desktops) {
                QVERIFY2(!desktops.contains(desktop.toLower()),
                         qPrintable(desktop + QStringLiteral(" twice")));
                desktops.insert(desktop.toLower());
            }
        }
        // Compares addresses, so otherHost() must return the very object in the list and not an
        // equal copy.
        QVERIFY(knownHosts().contains(&otherHost()));
    }

    // Only Plasma has a panel widget of ours that shows the label in the item's place.
    void labelWidgetOnlyOnPlasma()
    {
        for (const DesktopHost* host : knownHosts()) {
            // The two checks together leave one answer for each host: Plasma for kde and None for
            // the others. A further LabelWidget value would fail for whichever host returned it.
            QCOMPARE(labelWidget(*host) == LabelWidget::Plasma, host->id == QLatin1String("kde"));
            QCOMPARE(labelWidget(*host) == LabelWidget::None, host->id != QLatin1String("kde"));
        }
    }

    void seenTwiceTheNamedDesktopDecides()
    {
        // Two programs at once (KDE's daemon serving the watcher under sway): the desktop the session
        // names is the one.
        SessionFacts facts =
            withTray(withSwaySocket(onXWayland({QStringLiteral("KDE")})), QStringLiteral("kded5"));
        QCOMPARE(detectHost(facts).id, QStringLiteral("kde"));
        // Just the name changes; the socket and kded5 stay, so the new answer can come from
        // nothing else.
        facts.desktops = {QStringLiteral("sway")};
        QCOMPARE(detectHost(facts).id, QStringLiteral("sway"));
    }

    void factsFromTheEnvironment_data()
    {
        // Entries are written NAME=value and are split in the test below.
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("desktops");
        QTest::addColumn<bool>("wayland");
        QTest::addColumn<bool>("x11");
        QTest::addColumn<bool>("sway");
        QTest::addColumn<bool>("chosen");
        // No arguments at all, not even the program's name, which fromEnvironment() has to accept.
        const QStringList none;
        // XDG_CURRENT_DESKTOP is split at its colons and keeps its order: "ubuntu:GNOME" gives
        // "ubuntu", then "GNOME".
        QTest::addRow("Ubuntu on Wayland")
            << QStringList{"XDG_CURRENT_DESKTOP=ubuntu:GNOME", "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << none << QStringList{"ubuntu", "GNOME"} << true << true << false << false;
        // ":KDE:" splits into "", "KDE" and "", of which "KDE" stays. A variable that is set but
        // empty counts as no display or socket.
        QTest::addRow("empty parts and empty variables are none")
            << QStringList{"XDG_CURRENT_DESKTOP=:KDE:", "DISPLAY=", "SWAYSOCK="} << none << QStringList{"KDE"}
            << false << false << false << false;
        QTest::addRow("sway") << QStringList{"SWAYSOCK=/run/user/1000/sway-ipc.sock",
                                             "WAYLAND_DISPLAY=wayland-1"}
                              << none << QStringList{} << true << false << true << false;
        // The displays are read from their own variables: asking Qt for wayland here does not make
        // waylandDisplay true.
        QTest::addRow("QT_QPA_PLATFORM") << QStringList{"QT_QPA_PLATFORM=wayland"} << none << QStringList{}
                                         << false << false << false << true;
        // A platform given on the command line counts as chosen just like the variable does.
        QTest::addRow("--platform") << QStringList{} << QStringList{"hourglide", "--platform", "xcb"}
                                    << QStringList{} << false << false << false << true;
    }

    void factsFromTheEnvironment()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        // Starts empty, so the displays and desktop of the machine that runs the tests cannot leak
        // into a row.
        QProcessEnvironment env;
        // The part before the first "=" is the name and all that follows it is the value, so a
        // value may hold "=" itself. "DISPLAY=" is inserted with an empty value, which is not the
        // same as leaving it out.
        for (const QString& entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        const SessionFacts facts = SessionFacts::fromEnvironment(env, arguments);
        QTEST(facts.desktops, "desktops");
        QTEST(facts.waylandDisplay, "wayland");
        QTEST(facts.x11Display, "x11");
        QTEST(facts.swaySocket, "sway");
        QTEST(facts.platformChosen, "chosen");
        // Holds even in the rows that choose a platform: the choice sets platformChosen and leaves
        // the name empty.
        QVERIFY(facts.platformName.isEmpty());
        QVERIFY(!facts.watcher);
    }

    void factsFromTheBus()
    {
        // This process serves the watcher on the test's private bus, as a panel's program would.
        QDBusConnection bus = QDBusConnection::sessionBus();
        // The same object is read into three times, so each readBus() must replace what the one
        // before it found.
        SessionFacts facts;
        facts.readBus(bus);
        // Needs a bus on which no real panel serves the watcher.
        QVERIFY(!facts.watcher);
        QVERIFY(facts.trayProgram.isEmpty());
        // A connected bus lists at least its own name, org.freedesktop.DBus.
        QVERIFY(!facts.busNames.isEmpty());
        // Connections also have unique names such as ":1.5". They say nothing about the desktop
        // and must be left out.
        for (const QString& name : facts.busNames)
            QVERIFY2(!name.startsWith(QLatin1Char(':')), qPrintable(name));

        QVERIFY(bus.registerService(watcherService));
        facts.readBus(bus);
        QVERIFY(facts.watcher);
        QVERIFY(facts.hasBusName(watcherService));
        // The process name, as the system keeps it (at most 15 characters).
        QCOMPARE(facts.trayProgram, QCoreApplication::applicationName().left(15));
        QVERIFY(bus.unregisterService(watcherService));

        // A connection name that was never opened gives a disconnected QDBusConnection. The
        // watcher found by the read before must be forgotten, not kept.
        facts.readBus(QDBusConnection(QStringLiteral("not connected")));
        QVERIFY(!facts.watcher);
        QVERIFY(facts.busNames.isEmpty());
    }
};

// Creates a QCoreApplication, so the tests need no display. The .moc include below is needed
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestDesktopHosts)
#include "test_desktop_hosts.moc"
