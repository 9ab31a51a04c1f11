// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace hourglide {

// The Qt platform list for the panel app in this environment, or empty to leave the choice to Qt.
// A Wayland session that also offers X11 (XWayland: DISPLAY set) gets the X11 platform first, since
// a Wayland window cannot be placed under the panel item; Wayland stays the fallback if X11 fails.
// sway keeps Wayland. A platform the user chose (QT_QPA_PLATFORM, or -platform among the
// arguments) is kept.
QByteArray panelPlatform(const QProcessEnvironment& environment, const QStringList& arguments);

} // namespace hourglide
