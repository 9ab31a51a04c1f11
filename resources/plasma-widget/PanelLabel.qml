// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The label as the digital clock shows its time with the date (its default): in the theme's font,
// 56% of a horizontal panel's thickness high, or all of a panel too thin for two lines (where the
// clock puts the date beside the time), never more than three times the theme's font size; the
// widget as long as the text. In a vertical panel the date goes above the time, each as large as
// the panel's width allows. Without a label (nothing to show yet) the application's icon stands in.

import QtQuick 2.15
import QtQuick.Layouts 1.15
import QtQuick.Window 2.15
import org.kde.plasma.core 2.0 as PlasmaCore
import org.kde.plasma.plasmoid 2.0

import "Placement.js" as Placement

MouseArea {
    id: area

    property string text
    property string iconName

    // anchor: where a popup belongs, in the screen's device pixels; edge: the widget's rectangle on
    // the screen, for a menu to stand beside it.
    signal activated(point anchor)
    signal secondaryActivated(point anchor)
    signal menuRequested(point anchor, rect edge)

    readonly property bool vertical: Plasmoid.formFactor === PlasmaCore.Types.Vertical
    readonly property bool horizontal: Plasmoid.formFactor === PlasmaCore.Types.Horizontal
    readonly property int largest: 3 * PlasmaCore.Theme.defaultFont.pixelSize
    readonly property bool thin: height <= 2 * PlasmaCore.Theme.smallestFont.pixelSize
    readonly property real textHeight: Math.min(thin ? height : height * 0.56, largest)
    // A vertical panel stacks the date over the time; the label joins them with " | ".
    readonly property string shown: vertical ? text.replace(" | ", "\n") : text

    Layout.minimumWidth: horizontal ? (text ? measure.contentWidth : height) + 2 * PlasmaCore.Units.smallSpacing : -1
    Layout.maximumWidth: horizontal ? Layout.minimumWidth : -1
    Layout.minimumHeight: vertical ? (text ? measure.contentHeight : width) + 2 * PlasmaCore.Units.smallSpacing : -1
    Layout.maximumHeight: vertical ? Layout.minimumHeight : -1
    Layout.fillHeight: horizontal
    Layout.fillWidth: vertical

    acceptedButtons: Qt.LeftButton | Qt.MiddleButton | Qt.RightButton
    hoverEnabled: true
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text || "Hourglide"
    Accessible.description: "Opens Hourglide"
    Accessible.onPressAction: activated(anchor())

    function anchor() {
        return Placement.anchorOf(area, Plasmoid.location, Screen.devicePixelRatio || 1);
    }
    function edge() {
        return Placement.rectOf(area);
    }

    onClicked: mouse => {
        const at = anchor();
        if (mouse.button === Qt.LeftButton)
            activated(at);
        else if (mouse.button === Qt.MiddleButton)
            secondaryActivated(at);
        else
            menuRequested(at, edge());
    }
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            activated(anchor());
            event.accepted = true;
        } else if (event.key === Qt.Key_Menu) {
            menuRequested(anchor(), edge());
            event.accepted = true;
        }
    }

    // The text fitted as it is shown, unconstrained along the panel: what the widget's length follows.
    Text {
        id: measure
        visible: false
        width: area.vertical ? area.width - 2 * PlasmaCore.Units.smallSpacing : undefined
        height: area.horizontal ? area.textHeight : undefined
        text: area.shown
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        font: label.font
        fontSizeMode: label.fontSizeMode
    }

    Text {
        id: label
        anchors.centerIn: parent
        visible: area.text !== ""
        width: area.horizontal ? measure.contentWidth : area.width - 2 * PlasmaCore.Units.smallSpacing
        height: area.horizontal ? measure.height : area.vertical ? measure.contentHeight
                                                               : area.height - 2 * PlasmaCore.Units.smallSpacing
        text: area.shown
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
        color: PlasmaCore.Theme.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: PlasmaCore.Theme.defaultFont.family
        font.weight: PlasmaCore.Theme.defaultFont.weight
        // The largest size, shrunk to fit: the thickness in a horizontal panel, the width in a
        // vertical one, both on the desktop.
        font.pixelSize: area.largest
        minimumPixelSize: 1
        fontSizeMode: area.horizontal ? Text.VerticalFit : area.vertical ? Text.HorizontalFit : Text.Fit
    }

    PlasmaCore.IconItem {
        anchors.fill: parent
        visible: area.text === ""
        source: area.iconName
        active: area.containsMouse
    }
}
