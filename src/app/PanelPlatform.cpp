// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelPlatform.h"

namespace hourglide {

QByteArray panelPlatform(const QProcessEnvironment& environment, const QStringList& arguments)
{
    const auto isSet = [&](const char* name) {
        return !environment.value(QString::fromLatin1(name)).isEmpty();
    };
    if (isSet("QT_QPA_PLATFORM") || arguments.contains(QLatin1String("-platform")) ||
        arguments.contains(QLatin1String("--platform")))
        return {};
    // sway's bar sends click points relative to the item, so an X11 window could not be placed at
    // it either; there the compositor's own placement of a Wayland window is the better one.
    if (isSet("SWAYSOCK"))
        return {};
    if (isSet("WAYLAND_DISPLAY") && isSet("DISPLAY"))
        return QByteArrayLiteral("xcb;wayland");
    return {};
}

} // namespace hourglide
