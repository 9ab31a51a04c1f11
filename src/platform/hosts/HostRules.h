// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "DesktopHost.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>

// What the program does differently from one desktop host to the next: each answer comes from the
// session's host (detectHost) and the session's display.
namespace hourglide::platform::hosts {

// The Qt platform list for the panel app, or empty to leave the choice to Qt. A Wayland session that
// also offers X11 (XWayland: DISPLAY set) gets the X11 platform first, so that the popover can be
// placed beside the item, with Wayland as the fallback; a host whose click points cannot place it
// keeps Wayland. A platform the user chose is kept.
QByteArray qtPlatform(const SessionFacts& session);

// The popover's kind of window: an X11 popup (override-redirect, closed by Qt on a click outside)
// on an X server of its own; elsewhere a frameless tool window that closes when it loses the focus.
// Under XWayland a popup's grabs reach only X11 windows: it would never get the keyboard, and clicks
// on the desktop's own surfaces would not close it.
enum class PopoverKind { Popup, Tool };
PopoverKind popoverKind(const SessionFacts& session);

// The point on the screen of a click that the host reported at point: the point itself where the
// host's points are screen positions, else null, so that the popover takes its own default place
// and a menu opens at the pointer.
QPoint screenPoint(const DesktopHost& host, const QPoint& point);

// What the item's ContextMenu call opens: the menu at the point, or on Wayland, where a client
// cannot put a popup menu at a screen position, the popover.
Opens contextMenuOpens(const SessionFacts& session);

// Our panel widget that can show the label in the item's place on this host, if any: the item
// follows whether one is in a panel (PlasmaWidgetPresence), and steps back from the tray while it is.
LabelWidget labelWidget(const DesktopHost& host);

// Whether a host's activation token can give the popover the focus: only Qt's Wayland plugin
// hands one to the compositor.
bool usesActivationToken(const SessionFacts& session);

// The line of the first-run page that says where the label is on this host, given the state of the
// shell extension that brings the tray where the host's tray is one; never empty.
QString labelHint(const DesktopHost& host, TrayExtension extension = TrayExtension::Unknown);
// Whether the program offers to turn that extension on ("Show in the top bar"): the host's tray is
// an extension that is installed but off.
bool offersTrayExtension(const DesktopHost& host, TrayExtension extension);

// The desktop's own settings for the programs that start at login, and for location privacy.
QStringList loginItemsSettings(const SessionFacts& session);
QStringList locationSettings(const SessionFacts& session);

// The icon the item offers by name: the application id where its icon is installed (some hosts,
// MATE's, draw only a named icon, and others, KDE's, prefer it to pixmaps), with the folder that
// holds "hicolor" for a host whose own search path lacks it (~/.local, /opt); empty where it is not
// installed (a build tree), so that no host shows a missing icon in its place.
struct ItemIcon {
    QString name;
    QString themePath;
};
ItemIcon installedIcon(const QString& appID);

} // namespace hourglide::platform::hosts
