// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QSettings>
#include <QString>

#include <optional>

// The file behind the preferences store, and what must hold before it is read or written.
namespace hourglide::prefs {

// ~/.config/Hourglide/Hourglide.conf (XDG_CONFIG_HOME when set).
QString filePath();

// Why the file must not even be opened: something other than a regular file is in its place (a
// FIFO, a folder, a device, a link to one; opening such a thing can block or never end), or its
// folder cannot be looked into. None when it is a regular file or absent.
std::optional<QString> openingProblem();

// Why the file, opened as settings, cannot be read: it cannot be opened for reading, or it is not
// in the settings format (a save would drop what could not be parsed). None when it reads well.
std::optional<QString> readingProblem(const QSettings& settings);

// Why the file cannot be used at all, as either of the two above: a few words for a message ("not a
// regular file", "permission denied", "not a settings file"). Such a file is left as it is: nothing
// is read from it and nothing is written over it. None when it is readable or absent.
std::optional<QString> unusableReason();

// A save under the locks takes a few milliseconds; the GUI thread never waits longer than this for
// either lock while a live process holds it.
inline constexpr int defaultLockWaitMs = 250;
// That wait, for this process (the default stays the constant above).
int lockWaitMs();
void setLockWaitMs(int milliseconds);

// Makes sure a save will not wait on the file's lock. A lock that no live process holds (left by
// one that ended during a save) is removed; one that a live process holds is waited for lockWaitMs().
// False when the lock is still held after that, or cannot be checked: the caller does not save.
bool makeWayForSave();

// Held while a change reads the file again and writes it, so a change that another process makes
// meanwhile is never written over: every write of the store takes it, and so does every change of
// the city list, around its reread. A lock file beside the settings file (Hourglide.conf.change.lock);
// taking it waits at most lockWaitMs() for a live process that holds it and takes over one that no
// live process holds. Within the process it is shared: one made while another is alive is held at
// once, and the file is let go when the last one ends. GUI thread only.
class ChangeLock final {
public:
    ChangeLock();
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

    // False when the lock could not be taken: the caller changes nothing in the file.
    bool isHeld() const { return m_held; }

private:
    bool m_held = false;
};

} // namespace hourglide::prefs
