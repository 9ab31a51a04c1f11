// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SettingsFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hourglide::prefs {

namespace {

int currentLockWaitMs = defaultLockWaitMs;
constexpr int lockPollMs = 10;
// A process that has just created its lock file takes its flock on it at once; a file that stays
// unlocked this long has no owner.
constexpr int ownerlessForMs = 30;

enum class LockState { Absent, Held, Ownerless, Unusable };

struct LockProbe {
    LockState state;
    dev_t device = 0;
    ino_t inode = 0;
};

// QLockFile keeps an flock on its lock file while it holds it, so an flock we can take means that
// no live process holds the lock, whatever the file says (it is empty after a kill during a save).
LockProbe probeLock(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return {errno == ENOENT ? LockState::Absent : LockState::Unusable};
    struct stat info {};
    LockProbe probe{LockState::Unusable};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        probe = {LockState::Held, info.st_dev, info.st_ino};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            probe.state = LockState::Ownerless; // released with the descriptor below
    }
    ::close(fd);
    return probe;
}

// Removes the lock file if it is still the ownerless one that was seen, as QLockFile itself does
// with a stale lock: under its flock, so a process that took it meanwhile keeps it.
void removeOwnerless(const QByteArray& path, const LockProbe& seen)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_dev == seen.device && info.st_ino == seen.inode &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.constData());
    ::close(fd);
}

} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Hourglide/Hourglide.conf");
}

std::optional<QString> unusableReason()
{
    const QString path = filePath();
    const QFileInfo info(path);
    // A link to nothing reads as no file; a save then creates what it points to.
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return QStringLiteral("not a regular file");
}

int lockWaitMs()
{
    return currentLockWaitMs;
}

void setLockWaitMs(int milliseconds)
{
    currentLockWaitMs = milliseconds;
}

bool makeWayForSave()
{
    const QByteArray lock = QFile::encodeName(filePath() + QStringLiteral(".lock"));
    const QDeadlineTimer deadline(currentLockWaitMs);
    LockProbe ownerless{LockState::Absent}; // the ownerless lock being timed, if any
    QDeadlineTimer ownerlessSince;
    while (true) {
        const LockProbe probe = probeLock(lock);
        switch (probe.state) {
        case LockState::Absent:
            return true;
        case LockState::Unusable:
            return false;
        case LockState::Held:
            ownerless = {LockState::Absent};
            break;
        case LockState::Ownerless:
            if (ownerless.state != LockState::Ownerless || ownerless.inode != probe.inode ||
                ownerless.device != probe.device) {
                ownerless = probe;
                ownerlessSince = QDeadlineTimer(ownerlessForMs);
            } else if (ownerlessSince.hasExpired()) {
                removeOwnerless(lock, probe);
                ownerless = {LockState::Absent};
                continue;
            }
            break;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(lockPollMs);
    }
}

} // namespace hourglide::prefs
