// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Where what the widget opens goes, from the panel edge it sits on (PlasmaCore.Types.Location).
.pragma library
.import org.kde.plasma.core 2.0 as PlasmaCore

const TopEdge = PlasmaCore.Types.TopEdge;
const BottomEdge = PlasmaCore.Types.BottomEdge;
const LeftEdge = PlasmaCore.Types.LeftEdge;
const RightEdge = PlasmaCore.Types.RightEdge;

// Where a popup belongs for an item of the panel, in the screen's device pixels, as panel hosts
// report clicks: the middle of the item's edge that faces away from the panel's screen edge.
function anchorOf(item, location, ratio) {
    if (!item)
        return Qt.point(0, 0);
    const corner = item.mapToGlobal(0, 0);
    let x = corner.x + item.width / 2;
    let y = corner.y + item.height / 2;
    switch (location) {
    case BottomEdge: y = corner.y; break;
    case TopEdge: y = corner.y + item.height; break;
    case LeftEdge: x = corner.x + item.width; break;
    case RightEdge: x = corner.x; break;
    }
    return Qt.point(Math.round(x * ratio), Math.round(y * ratio));
}

// The item's rectangle on the screen, in the screen's own (device-independent) pixels.
function rectOf(item) {
    const corner = item.mapToGlobal(0, 0);
    return Qt.rect(corner.x, corner.y, item.width, item.height);
}

// The top-left corner of a menu of size beside edge (the item's rectangle), away from the panel's
// screen edge and kept on screen, in device pixels.
function menuPosition(edge, size, location, screen, ratio) {
    let x = edge.x;
    let y = edge.y + edge.height;
    switch (location) {
    case BottomEdge: y = edge.y - size.height; break;
    case LeftEdge: x = edge.x + edge.width; y = edge.y; break;
    case RightEdge: x = edge.x - size.width; y = edge.y; break;
    }
    x = Math.max(screen.x, Math.min(x, screen.x + screen.width - size.width));
    y = Math.max(screen.y, Math.min(y, screen.y + screen.height - size.height));
    return Qt.point(Math.round(x * ratio), Math.round(y * ratio));
}
