// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlasmaWidgetPresence.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace hourglide::platform {

namespace {
// A layout this big is no layout plasmashell wrote; it is not read.
constexpr qint64 maxLayoutBytes = 16 * 1024 * 1024;
// In milliseconds. File events at 0, 100 and 250 lead to one check at about 550, because each
// event restarts the timer.
constexpr int settleMs = 300;
} // namespace

// Three sources lead to check(): file events through the settle timer, plasmashell coming or going
// on the bus, and the call at the end here. That call runs before anyone can connect to
// presenceChanged, so the starting value has to be read from isPresent().
PlasmaWidgetPresence::PlasmaWidgetPresence(QString widgetID, const QDBusConnection& bus, QString layoutFile,
                                           QObject* parent)
    : QObject(parent), m_widgetID(std::move(widgetID)), m_layoutFile(std::move(layoutFile)), m_bus(bus)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &PlasmaWidgetPresence::check);
    // The file is replaced on each write, so its folder is watched too.
    connect(&m_files, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    connect(&m_files, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
    if (m_bus.isConnected()) {
        m_shell = new QDBusServiceWatcher(
            shellService, m_bus,
            QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration, this);
        connect(m_shell, &QDBusServiceWatcher::serviceRegistered, this, &PlasmaWidgetPresence::check);
        connect(m_shell, &QDBusServiceWatcher::serviceUnregistered, this, &PlasmaWidgetPresence::check);
    }
    check();
}

QString PlasmaWidgetPresence::defaultLayoutFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
}

// Compares whole trimmed lines, so for the id "a.b" the line "plugin=a.b" matches and
// "plugin=a.bc" does not.
bool PlasmaWidgetPresence::layoutHolds(QByteArrayView layout, QStringView widgetID)
{
    const QByteArray wanted = QByteArrayLiteral("plugin=") + widgetID.toUtf8();
    qsizetype start = 0;
    // The bound is inclusive: a layout ending in a newline gives one last empty slice at start ==
    // size, and the step past end then stops the loop.
    while (start <= layout.size()) {
        qsizetype end = layout.indexOf('\n', start);
        if (end < 0)
            end = layout.size();
        if (layout.sliced(start, end - start).trimmed() == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

void PlasmaWidgetPresence::watch(bool watching)
{
    if (!watching) {
        // QFileSystemWatcher warns when it is given an empty list to remove.
        if (!m_files.files().isEmpty())
            m_files.removePaths(m_files.files());
        if (!m_files.directories().isEmpty())
            m_files.removePaths(m_files.directories());
        return;
    }
    const QString folder = QFileInfo(m_layoutFile).absolutePath();
    if (!m_files.directories().contains(folder) && QFileInfo(folder).isDir())
        m_files.addPath(folder);
    // The watcher drops a path once its file is deleted or replaced, so each check adds it back if
    // the file exists.
    if (!m_files.files().contains(m_layoutFile) && QFileInfo::exists(m_layoutFile))
        m_files.addPath(m_layoutFile);
}

void PlasmaWidgetPresence::check()
{
    bool present = false;
    const bool shellRuns = m_bus.isConnected() && m_bus.interface() &&
                           m_bus.interface()->isServiceRegistered(shellService).value();
    // Only Plasma's layout matters, and only while Plasma runs: other desktops' sessions leave the
    // files alone.
    watch(shellRuns);
    if (shellRuns) {
        QFile layout(m_layoutFile);
        // A missing file has size 0 and then fails to open, which leaves present false, as does a
        // layout over the limit.
        if (layout.size() <= maxLayoutBytes && layout.open(QIODevice::ReadOnly))
            present = layoutHolds(layout.readAll(), m_widgetID);
    }
    if (present == m_present)
        return;
    // Stored before the signal, so a slot that calls isPresent() gets the new value.
    m_present = present;
    Q_EMIT presenceChanged(present);
}

} // namespace hourglide::platform
