// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DesktopOpen.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDesktopServices>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace hourglide::platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString openUriInterface = QStringLiteral("org.freedesktop.portal.OpenURI");
// The portal answers at once with a request object; the user's choice of program comes later.
constexpr int portalTimeoutMs = 10000;

// No portal, or one without OpenFile: the desktop services are the way then. A portal that is slow
// to answer may still open the file, so it is not asked twice.
bool portalMissing(const QDBusError& error)
{
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

void openWithDesktopServices(const QString& path, QPointer<QObject> context,
                             const std::function<void(const QString&)>& done)
{
    const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    // Always later, as the portal's answer is.
    QTimer::singleShot(0, context.data(), [context, done, opened] {
        if (context && done)
            done(opened ? QString() : QStringLiteral("No program to open the file with"));
    });
}

} // namespace

void openFileWithDesktop(const QString& path, QObject* context,
                         std::function<void(const QString& error)> done)
{
    QPointer<QObject> guard(context);
    QFile file(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing) ||
        !file.open(QIODevice::ReadOnly)) {
        openWithDesktopServices(path, guard, done);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, openUriInterface,
                                                       QStringLiteral("OpenFile"));
    const QString token = QStringLiteral("hourglide") + QUuid::createUuid().toString(QUuid::Id128);
    // The message keeps its own duplicate of the descriptor; the file closes when this returns.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(file.handle()))
         << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("writable"), false},
                        {QStringLiteral("ask"), false}};
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, portalTimeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, path, guard, done](QDBusPendingCallWatcher*) {
                         watcher->deleteLater();
                         const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
                         if (!reply.isError()) {
                             if (guard && done)
                                 done(QString());
                             return;
                         }
                         if (portalMissing(reply.error())) {
                             openWithDesktopServices(path, guard, done);
                             return;
                         }
                         if (guard && done)
                             done(reply.error().message().isEmpty() ? reply.error().name()
                                                                    : reply.error().message());
                     });
}

} // namespace hourglide::platform
