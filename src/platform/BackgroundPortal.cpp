// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BackgroundPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

namespace hourglide::platform {

namespace {
// Asks the desktop portal to turn login start on or off and reports its later answer as one
// signal. request() subscribes to the response, makes the call and remembers what was asked;
// handleResponse() compares the answer with that, unsubscribes and emits answered(). One request
// is followed at a time, so a new one ends the subscription of the one before. When request()
// returns false, no signal follows.
const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString backgroundInterface = QStringLiteral("org.freedesktop.portal.Background");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
} // namespace

BackgroundPortal::BackgroundPortal(QObject* parent) : QObject(parent) {}

// Moves the single subscription to another path, or just ends it when the path is empty. The old
// path must stay in m_requestPath until the disconnect, which has to name the same path as the
// connect did.
void BackgroundPortal::listenOn(const QString& path)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_requestPath.isEmpty())
        bus.disconnect(portalService, m_requestPath, requestInterface, QStringLiteral("Response"), this,
                       SLOT(handleResponse(uint, QVariantMap)));
    m_requestPath = path;
    if (path.isEmpty())
        return;
    // QtDBus offers no typed connection for a remote signal without generated proxies.
    bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), this,
                SLOT(handleResponse(uint, QVariantMap)));
}

bool BackgroundPortal::request(bool autostart, const QStringList& commandline, const QString& reason,
                               QString& error)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        error = QStringLiteral("no session bus to reach the desktop portal");
        return false;
    }
    // Listen on the predictable request path before asking, so a quick answer is not missed.
    const QString token = QStringLiteral("hourglide%1").arg(++m_tokenCounter);
    // The portal builds the path from the caller's unique bus name, without its colon and with
    // dots as underscores. For :1.42 and the first token the path ends in
    // /request/1_42/hourglide1.
    QString sender = bus.baseService().mid(1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    listenOn(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token));

    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, backgroundInterface,
                                                       QStringLiteral("RequestBackground"));
    const QVariantMap options{
        {QStringLiteral("handle_token"), token},     {QStringLiteral("reason"), reason},
        {QStringLiteral("autostart"), autostart},    {QStringLiteral("commandline"), commandline},
        {QStringLiteral("dbus-activatable"), false},
    };
    call << QString() << options;
    // Blocks until the portal returns the request's handle; the user's decision comes later, as
    // the Response signal.
    const QDBusReply<QDBusObjectPath> reply = bus.call(call);
    if (!reply.isValid()) {
        // An error can arrive without a message, and then its name is reported, so the caller
        // still has a description.
        error = reply.error().message().isEmpty() ? reply.error().name() : reply.error().message();
        listenOn(QString());
        return false;
    }
    // The portal may answer with another path than the predicted one; the subscription then
    // follows it.
    if (reply.value().path() != m_requestPath)
        listenOn(reply.value().path());
    // The blocking call runs no event loop, so handleResponse() cannot read this before it is set.
    m_requested = autostart;
    return true;
}

void BackgroundPortal::handleResponse(uint response, const QVariantMap& results)
{
    // A missing result reads as false, so a granted request to turn login start on is then
    // reported as not allowed.
    const bool autostart = results.value(QStringLiteral("autostart")).toBool();
    QString error;
    if (response == 1)
        error = QStringLiteral("the request to run in the background was refused");
    else if (response != 0)
        error = QStringLiteral("the request to run in the background was cancelled");
    else if (autostart != m_requested)
        error = m_requested ? QStringLiteral("starting at login was not allowed")
                            : QStringLiteral("starting at login could not be turned off");
    // Unsubscribing comes before the signal, so a receiver that calls request() from its slot
    // keeps the new subscription.
    listenOn(QString());
    Q_EMIT answered(m_requested, autostart && response == 0, error);
}

} // namespace hourglide::platform
