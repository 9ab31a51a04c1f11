// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "DesktopHost.h"

#include <QList>

namespace hourglide::platform::hosts {

// Every host, one for each *Host.cpp file of this folder, in the order of their file names (the
// build writes this list).
const QList<const DesktopHost*>& knownHosts();

// The host of a desktop that no other host recognises.
const DesktopHost& otherHost();

// The host of a session. A host that the session shows (its tray's program, its compositor) comes
// first; should two show, the one whose desktop XDG_CURRENT_DESKTOP names. Else the host of the
// first desktop in XDG_CURRENT_DESKTOP that a host claims ("ubuntu:GNOME" is GNOME's), else
// otherHost().
const DesktopHost& detectHost(const SessionFacts& session);

} // namespace hourglide::platform::hosts
