// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace hourglide::platform::hosts {

// The state of the shell extension that gives a desktop its tray (GNOME Shell's AppIndicator
// extension), as the shell reports it.
enum class TrayExtension {
    Unknown, // no shell to ask, or it has not answered yet
    Missing, // not installed
    Off,     // installed, and the user can turn it on
    On,      // running: its watcher comes with it
    Broken,  // installed but unable to run in this shell (an error, or made for another version)
};

// The extension's ids: upstream's, and the one Debian and Ubuntu ship it under.
const QStringList& appIndicatorExtensionIDs();

// What the shell's GetExtensionInfo tells of an extension (its "state", a number; an empty map when
// it is not installed), with whether the shell loads the user's extensions at all
// (disable-user-extensions off). The map comes from another program: anything but a number for the
// state reads as Missing.
TrayExtension trayExtensionState(const QVariantMap& info, bool userExtensionsEnabled);

// The error the shell reports for an extension that cannot run, as plain text (empty when none).
QString trayExtensionError(const QVariantMap& info);

} // namespace hourglide::platform::hosts
