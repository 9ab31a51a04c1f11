// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>

#include "LaunchAtLogin.h"

// The XDG autostart entry that starts Hourglide at login, and how its presence maps onto a status.
namespace hourglide::platform::autostart {

// $XDG_CONFIG_HOME/autostart (usually ~/.config/autostart).
QString folder();
// The entry's file inside folder(): "<app id>.desktop".
QString entryPath();

// One argument of an Exec line, quoted when it holds a reserved character; '%' is always doubled.
QString quoteExecArgument(const QString& argument);
// The general escaping of a string value in a desktop key file (backslash, newline, tab, return).
QString escapeValue(const QString& value);
// The whole entry that starts programPath at login.
QString entryText(const QString& programPath);

// Whether an entry's text leaves it switched on: not Hidden=true nor X-GNOME-Autostart-enabled=false.
bool entryIsEnabled(const QString& text);

// The status of a desktop without a sandbox: no program path means not found; otherwise the entry
// decides (entryText empty when there is none).
LaunchAtLogin::Status statusFor(const QString& programPath, bool entryExists, const QString& entryText);

// The desktop's own startup-applications settings tool for an XDG_CURRENT_DESKTOP value, as a program
// with fixed arguments; empty when the desktop has none. Its desktop host decides
// (hosts::loginItemsSettings).
QStringList loginItemsSettingsCommand(const QString& currentDesktop);

// Inside a Flatpak sandbox the host's autostart folder is out of reach; the Background portal decides.
bool insideFlatpak();

} // namespace hourglide::platform::autostart
