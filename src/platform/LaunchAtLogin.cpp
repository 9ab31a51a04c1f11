// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LaunchAtLogin.h"

#include "AutostartEntry.h"
#include "BackgroundPortal.h"
#include "Links.h"
#include "ProgramPaths.h"
#include "SystemLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace hourglide::platform {

namespace {

// The entry starts `hourglide` as a user would, not the panel program it hands the clock to.
QString programPath()
{
    return QCoreApplication::instance() ? userProgramPath() : QString();
}

} // namespace

LaunchAtLogin& LaunchAtLogin::shared()
{
    // Lives until the process ends, across closed and reopened onboarding windows.
    static LaunchAtLogin* instance =
        new LaunchAtLogin(autostart::insideFlatpak() ? Store::Portal : Store::AutostartEntry);
    return *instance;
}

LaunchAtLogin::LaunchAtLogin(Store store, Status portalStatus, QObject* parent)
    : QObject(parent), m_sandboxed(store == Store::Portal), m_portalStatus(portalStatus)
{
    refresh();
}

LaunchAtLogin::~LaunchAtLogin() = default;

LaunchAtLogin::Status LaunchAtLogin::status() const
{
    const QString program = programPath();
    if (m_sandboxed)
        return program.isEmpty() ? Status::NotFound : m_portalStatus;
    QFile entry(autostart::entryPath());
    const bool exists = QFileInfo(entry).isFile();
    QString text;
    if (exists && entry.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(entry.readAll());
    return autostart::statusFor(program, exists, text);
}

void LaunchAtLogin::refresh()
{
    // Both fields take their values before either is announced, so no observer sees both true.
    const Status current = status();
    m_isEnabled = current == Status::Enabled;
    m_requiresApproval = current == Status::RequiresApproval;
    Q_EMIT isEnabledChanged();
    Q_EMIT requiresApprovalChanged();
}

bool LaunchAtLogin::set(bool enabled)
{
    QString error;
    bool ok = false;
    if (m_sandboxed)
        ok = requestFromPortal(enabled, error);
    else
        ok = enabled ? registerEntry(error) : unregisterEntry(error);
    if (!ok)
        systemLog(QStringLiteral("LaunchAtLogin set(%1) failed: %2")
                      .arg(enabled ? QStringLiteral("true") : QStringLiteral("false"), error));
    refresh();
    return ok;
}

bool LaunchAtLogin::registerEntry(QString& error)
{
    const QString program = programPath();
    if (autostart::statusFor(program, false, QString()) == Status::NotFound) {
        error = QStringLiteral("the program's own path is not known");
        return false;
    }
    const QString folder = autostart::folder();
    if (!QDir().mkpath(folder)) {
        error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // Written to a temporary file and renamed, so a crash never leaves half an entry behind.
    QSaveFile file(autostart::entryPath());
    if (!file.open(QIODevice::WriteOnly)) {
        error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    file.write(autostart::entryText(program).toUtf8());
    if (!file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool LaunchAtLogin::unregisterEntry(QString& error)
{
    QFile file(autostart::entryPath());
    if (!QFileInfo(file).isFile()) {
        error = QStringLiteral("no autostart entry at %1").arg(file.fileName());
        return false;
    }
    if (!file.remove()) {
        error = QStringLiteral("cannot remove %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool LaunchAtLogin::requestFromPortal(bool enabled, QString& error)
{
    if (!m_portal) {
        m_portal = new BackgroundPortal(this);
        connect(m_portal, &BackgroundPortal::answered, this, &LaunchAtLogin::portalAnswered);
    }
    const QString program = programPath();
    if (program.isEmpty()) {
        error = QStringLiteral("the program's own path is not known");
        return false;
    }
    if (!m_portal->request(enabled, {program}, QStringLiteral("Start Hourglide when you log in"), error))
        return false;
    // Until the portal answers, the user still has to allow it.
    m_portalStatus = enabled ? Status::RequiresApproval : Status::NotRegistered;
    return true;
}

void LaunchAtLogin::portalAnswered(bool enabled, bool granted, const QString& error)
{
    // The answer completes the set() call that asked, so it ends the same way: a line when it failed,
    // then the status read again.
    m_portalStatus = granted ? Status::Enabled : Status::NotRegistered;
    if (!error.isEmpty())
        systemLog(QStringLiteral("LaunchAtLogin set(%1) failed: %2")
                      .arg(enabled ? QStringLiteral("true") : QStringLiteral("false"), error));
    refresh();
}

void LaunchAtLogin::openLoginItemsSettings()
{
    // A desktop without a startup-applications tool gets nothing: the button does nothing else.
    const QStringList command =
        autostart::loginItemsSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    if (!command.isEmpty())
        startSettingsTool(command.first(), command.mid(1));
}

} // namespace hourglide::platform
