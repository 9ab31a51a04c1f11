// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

#include <optional>

// The file behind the preferences store, and what must hold before it is read or written.
namespace hourglide::prefs {

// ~/.config/Hourglide/Hourglide.conf (XDG_CONFIG_HOME when set).
QString filePath();

// Why the file must not be opened: something other than a regular file is in its place (a FIFO, a
// folder, a device, a link to one). Opening such a thing can block or never end, so it is treated
// as unreadable and left as it is. None when the file is a regular file or is absent; else a few
// words for a message ("not a regular file").
std::optional<QString> unusableReason();

// A save under the lock takes a few milliseconds; the GUI thread never waits longer than this for a
// lock that a live process holds.
inline constexpr int defaultLockWaitMs = 250;
// That wait, for this process (the default stays the constant above).
int lockWaitMs();
void setLockWaitMs(int milliseconds);

// Makes sure a save will not wait on the file's lock. A lock that no live process holds (left by
// one that ended during a save) is removed; one that a live process holds is waited for lockWaitMs().
// False when the lock is still held after that, or cannot be checked: the caller does not save.
bool makeWayForSave();

} // namespace hourglide::prefs
