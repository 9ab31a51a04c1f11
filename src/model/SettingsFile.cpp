// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SettingsFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hourglide::prefs {

namespace {

int currentLockWaitMs = defaultLockWaitMs;
// Short, because a process that changes the list again and again takes the lock back within tens of
// microseconds of letting it go: a waiter that looked less often could miss every such gap.
constexpr unsigned long lockPollUs = 250;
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

// Waits up to lockWaitMs() until the lock file at path is gone (take null) or take holds it. A lock
// file that no live process holds is removed once it has stayed so for ownerlessForMs.
bool waitForLock(const QByteArray& path, QLockFile* take)
{
    const QDeadlineTimer deadline(currentLockWaitMs);
    LockProbe ownerless{LockState::Absent}; // the ownerless lock being timed, if any
    QDeadlineTimer ownerlessSince;
    while (true) {
        if (take) {
            if (take->tryLock(0))
                return true;
            if (take->error() != QLockFile::LockFailedError)
                return false;
        }
        const LockProbe probe = probeLock(path);
        switch (probe.state) {
        case LockState::Absent:
            if (!take)
                return true;
            // Let go between the two looks: try again at once.
            if (deadline.hasExpired())
                return false;
            continue;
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
                removeOwnerless(path, probe);
                ownerless = {LockState::Absent};
                continue;
            }
            break;
        }
        if (deadline.hasExpired())
            return false;
        QThread::usleep(lockPollUs);
    }
}

QString lowercaseFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

QString errorText(int error)
{
    return lowercaseFirst(QString::fromLocal8Bit(std::strerror(error)));
}

// One version of a file: a save replaces it (a new inode) or changes its size or times.
struct FileVersion {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
    timespec changed;

    friend bool operator==(const FileVersion& a, const FileVersion& b)
    {
        return a.device == b.device && a.inode == b.inode && a.size == b.size &&
               a.modified.tv_sec == b.modified.tv_sec && a.modified.tv_nsec == b.modified.tv_nsec &&
               a.changed.tv_sec == b.changed.tv_sec && a.changed.tv_nsec == b.changed.tv_nsec;
    }
};

FileVersion versionOf(const struct stat& info)
{
    return {info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

struct VerdictCache {
    std::optional<FileVersion> version;
    std::optional<QString> problem;
};

VerdictCache& verdictCache()
{
    static VerdictCache cache;
    return cache;
}

// The change lock of this process: its file while held, and how many ChangeLocks share it.
struct HeldChangeLock {
    std::unique_ptr<QLockFile> file;
    int users = 0;
};

HeldChangeLock& heldChangeLock()
{
    static HeldChangeLock held;
    return held;
}

} // namespace

QString filePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Hourglide/Hourglide.conf");
}

std::optional<QString> openingProblem()
{
    struct stat info {};
    // A link to nothing reads as no file; a save then creates what it points to.
    if (::stat(QFile::encodeName(filePath()).constData(), &info) != 0)
        return errno == ENOENT ? std::nullopt : std::optional(errorText(errno));
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    return std::nullopt;
}

std::optional<QString> readingProblem(const QSettings& settings)
{
    const QByteArray path = QFile::encodeName(settings.fileName());
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return std::nullopt; // gone: nothing to read, nothing to lose
    // QSettings parses a version of the file once per process and keeps what it found for every
    // later instance, which then reports no error: the verdict on that version is kept here.
    VerdictCache& cache = verdictCache();
    const FileVersion version = versionOf(info);
    if (cache.version && *cache.version == version)
        return cache.problem;

    // Lines are parsed when first asked for: ask for all of them, so a line that is not a setting
    // shows now and not when a save would drop it.
    (void)settings.allKeys();
    std::optional<QString> problem;
    switch (settings.status()) {
    case QSettings::NoError:
        break;
    case QSettings::FormatError:
        problem = QStringLiteral("not a settings file");
        break;
    case QSettings::AccessError:
        if (const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); fd >= 0) {
            ::close(fd);
            problem = QStringLiteral("cannot be read");
        } else {
            problem = errorText(errno);
        }
        break;
    }
    cache = {version, problem};
    return problem;
}

std::optional<QString> unusableReason()
{
    if (auto problem = openingProblem())
        return problem;
    return readingProblem(QSettings(filePath(), QSettings::IniFormat));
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
    return waitForLock(QFile::encodeName(filePath() + QStringLiteral(".lock")), nullptr);
}

ChangeLock::ChangeLock()
{
    HeldChangeLock& held = heldChangeLock();
    if (held.users > 0) {
        ++held.users;
        m_held = true;
        return;
    }
    const QString path = filePath() + QStringLiteral(".change.lock");
    // The first save makes the folder; the lock goes into it before that.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return;
    auto file = std::make_unique<QLockFile>(path);
    if (!waitForLock(QFile::encodeName(path), file.get()))
        return;
    held.file = std::move(file);
    held.users = 1;
    m_held = true;
}

ChangeLock::~ChangeLock()
{
    if (!m_held)
        return;
    HeldChangeLock& held = heldChangeLock();
    if (--held.users == 0)
        held.file.reset(); // unlocks and removes the file
}

} // namespace hourglide::prefs
