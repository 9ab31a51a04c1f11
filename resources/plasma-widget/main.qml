// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Hourglide's label in a Plasma panel, drawn as the digital clock draws its time. The panel clock
// (the program) computes the label and owns the popover and the menu: this widget reads the label
// from the clock's panel item (the StatusNotifierItem it registers) and passes clicks on to it, as
// the system tray does with its icons. While no panel clock runs, the label comes from
// `hourglide label` and a click starts the clock.

import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import org.kde.plasma.core 2.0 as PlasmaCore
import org.kde.plasma.plasmoid 2.0

import "Placement.js" as Placement

Item {
    id: root

    readonly property string appID: "@HOURGLIDE_APP_ID@"
    readonly property string program: "@HOURGLIDE_WIDGET_PROGRAM@"

    // The panel clock's item, by the name of its data source; empty while none is registered.
    readonly property string itemSource: {
        const sources = items.sources;
        for (let i = 0; i < sources.length; ++i) {
            const item = items.data[sources[i]];
            if (item && item.Id === appID)
                return sources[i];
        }
        return "";
    }
    readonly property var item: itemSource !== "" ? items.data[itemSource] : null
    readonly property bool running: !!item
    // What `hourglide label` printed last, for the time no panel clock runs.
    property string commandLabel: ""
    readonly property string label: running ? (item.ToolTipTitle || "") : commandLabel
    // Set by a click while no panel clock runs: the popover opens once the clock is up.
    property bool activateWhenRunning: false
    property bool starting: false

    Plasmoid.preferredRepresentation: Plasmoid.compactRepresentation
    // As the digital clock: the whole thickness of the panel, no margins, so the text has its size.
    Plasmoid.constraintHints: PlasmaCore.Types.CanFillArea
    Plasmoid.compactRepresentation: PanelLabel {
        text: root.label
        iconName: root.appID
        onActivated: anchor => root.activate(anchor)
        onSecondaryActivated: anchor => root.call("SecondaryActivate", anchor)
        onMenuRequested: (anchor, edge) => root.openMenu(anchor, edge)
    }
    Plasmoid.icon: appID
    Plasmoid.toolTipMainText: running ? label : "Hourglide"
    Plasmoid.toolTipSubText: {
        if (running)
            return plainText(item.ToolTipSubTitle || "");
        return starting ? "Starting the panel clock…" : "The panel clock is not running. Click to start it.";
    }
    Plasmoid.toolTipTextFormat: Text.PlainText
    // The widget's global shortcut.
    Plasmoid.onActivated: activate(anchorOf(Plasmoid.compactRepresentationItem))

    // The item's tooltip body reaches hosts escaped for markup; here it is shown as text.
    function plainText(escaped) {
        return escaped.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, "\"")
            .replace(/&#39;/g, "'").replace(/&amp;/g, "&");
    }

    function anchorOf(item) {
        return Placement.anchorOf(item, Plasmoid.location, Screen.devicePixelRatio || 1);
    }

    function call(operationName, at) {
        if (!running)
            return null;
        const service = items.serviceForSource(itemSource);
        const operation = service.operationDescription(operationName);
        operation.x = at.x;
        operation.y = at.y;
        return service.startOperationCall(operation);
    }

    function activate(at) {
        if (running) {
            call("Activate", at);
            return;
        }
        activateWhenRunning = true;
        startClock();
    }

    // The panel clock's own menu (Open Hourglide, the cities, Welcome, Quit), as Plasma imports it.
    function openMenu(at, edge) {
        const job = call("ContextMenu", at);
        if (!job)
            return;
        job.finished.connect(() => {
            const menu = job.result;
            if (!menu || !edge)
                return;
            const screen = Qt.rect(Screen.virtualX, Screen.virtualY, Screen.width, Screen.height);
            menu.pos = Placement.menuPosition(edge, menu.sizeHint, Plasmoid.location, screen,
                                              Screen.devicePixelRatio || 1);
            menu.show();
        });
    }

    function startClock() {
        if (running || starting)
            return;
        starting = true;
        giveUpStarting.restart();
        // Started as the application menu starts it, in a scope of its own, when the menu knows it.
        launcher.active = true;
        const apps = launcher.item;
        if (apps && apps.sources.indexOf(appID + ".desktop") >= 0) {
            const service = apps.serviceForSource(appID + ".desktop");
            service.startOperationCall(service.operationDescription("launch"));
        } else {
            // Not in the application menu's database: the program from the path, in a session of
            // its own, so that it outlives the shell.
            commands.connectSource("setsid -f " + program + " </dev/null >/dev/null 2>&1");
        }
    }

    function refreshCommandLabel() {
        // A source of its own for each run: the engine runs a command once per source.
        commands.connectSource(program + " label 2>/dev/null # " + Date.now());
    }

    onRunningChanged: {
        if (running) {
            starting = false;
            giveUpStarting.stop();
            if (activateWhenRunning) {
                activateWhenRunning = false;
                activate(anchorOf(Plasmoid.compactRepresentationItem));
            }
        } else {
            refreshCommandLabel();
        }
    }

    // Every panel clock that registers an item, from the same data the system tray reads.
    PlasmaCore.DataSource {
        id: items
        engine: "statusnotifieritem"
        connectedSources: sources
    }

    // The application menu's entries, read only when the clock is to be started.
    Loader {
        id: launcher
        active: false
        sourceComponent: PlasmaCore.DataSource {
            engine: "apps"
        }
    }

    PlasmaCore.DataSource {
        id: commands
        engine: "executable"
        onNewData: (sourceName, data) => {
            if (sourceName.startsWith(root.program + " label ") && data["exit code"] === 0)
                root.commandLabel = data.stdout.trim();
            disconnectSource(sourceName);
        }
    }

    // The minute as the digital clock follows it: while no panel clock runs, the label is asked for
    // again each time it turns.
    PlasmaCore.DataSource {
        engine: "time"
        connectedSources: root.running ? [] : ["Local"]
        interval: 60000
        intervalAlignment: PlasmaCore.Types.AlignToMinute
        onDataChanged: root.refreshCommandLabel()
    }

    // At login the panel clock starts by itself (autostart) or not: a widget in the panel means the
    // clock is wanted, so it is started once if it has not come within a few seconds.
    Timer {
        interval: 8000
        running: true
        onTriggered: root.startClock()
    }
    Timer {
        id: giveUpStarting
        interval: 20000
        onTriggered: {
            root.starting = false;
            root.activateWhenRunning = false;
        }
    }

    Component.onCompleted: refreshCommandLabel()
}
