// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QStringList>

namespace hourglide {

// The Qt platform list for the panel app in this environment and command line, or empty to leave
// the choice to Qt: the desktop host's rule (platform::hosts::qtPlatform), before any application
// object exists.
QByteArray panelPlatform(const QProcessEnvironment& environment, const QStringList& arguments);

} // namespace hourglide
