// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "SessionFacts.h"
#include "TrayExtension.h"

#include <QString>
#include <QStringList>

namespace hourglide::platform::hosts {

// How a host shows the panel item.
enum class Shows {
    IconAndLabel, // the icon and the Ayatana label beside it: the time is in the panel
    Icon,         // the icon alone; the time is in its tooltip
    Nothing,      // no tray at all: the popover opens as an ordinary window instead
};

// What one kind of click on the item gets the user.
enum class Opens {
    Popover,   // the host calls Activate or SecondaryActivate, which open the popover
    ItemMenu,  // the host draws the item's own menu (dbusmenu), whose first entry opens the popover
    PanelMenu, // the panel's own menu about the tray; the item hears nothing of the click
    Nothing,   // the host neither calls the item nor opens a menu of its own
};

struct Clicks {
    Opens left = Opens::Popover;
    Opens middle = Opens::Popover;
    Opens right = Opens::ItemMenu;
};

// What the x, y of a host's Activate and SecondaryActivate are.
enum class ClickPoint {
    Screen,       // a point on the screen (the pointer's): the popover goes beside it
    ItemRelative, // relative to the item: no help in finding it on the screen
};

// A panel widget of ours that draws the label itself, which the host's users add to its panel.
enum class LabelWidget {
    None,
    Plasma, // resources/plasma-widget, listed in plasmashell's layout while it is in a panel
};

// Whether the panel app draws on X11 through XWayland in a Wayland session that offers it: Qt cannot
// place a Wayland window, but it can place an X11 one beside the item.
enum class XWayland { WhenAvailable, Never };

// One desktop host, as one file of this folder describes it: how to recognise it, what it does
// with the panel item (as measured on the real host), and what the program does for it. Fields
// left out take the defaults below: what the StatusNotifierItem protocol asks of a host. (Each
// field has a default initializer, so that a host written with designated initializers may leave
// any of them out.)
struct DesktopHost {
    // A short name for logs and tests ("kde"), and the name its users know.
    QString id{};
    QString name{};

    // Recognised by the names of its desktop in XDG_CURRENT_DESKTOP (any case), or, whatever that
    // variable says, by a fact of the running session that only this host shows (the program that
    // serves its tray, its compositor's socket). No two hosts claim one desktop name.
    QStringList desktops{};
    bool (*seen)(const SessionFacts& session) = nullptr;

    Shows shows = Shows::Icon;
    Clicks clicks{};
    ClickPoint clickPoint = ClickPoint::Screen;
    // While this widget is in a panel it shows the label, so the item steps back from the tray.
    LabelWidget labelWidget = LabelWidget::None;

    // Where the user finds the label, as one line of the first-run page ("On MATE, ..."); empty for
    // the line its kind of panel gets (labelHint in HostRules.h).
    QString labelHint{};
    // A host whose tray is a shell extension that may be installed but off (GNOME Shell's
    // AppIndicator extension): labelHint is then the line while it is not installed, and these the
    // lines while it is off (beside a button that turns it on) and while it cannot run.
    bool trayFromExtension = false;
    QString labelHintExtensionOff{};
    QString labelHintExtensionBroken{};

    XWayland xwayland = XWayland::WhenAvailable;
    // The desktop's settings for the programs that start at login, and for location privacy, as a
    // program with fixed arguments; empty when the desktop has none.
    QStringList loginItemsSettings{};
    QStringList locationSettings{};
};

} // namespace hourglide::platform::hosts
