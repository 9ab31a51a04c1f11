// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "SearchProvider.h"

#include "BusCall.h"
#include <QDBusArgument>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantList>

namespace hourglide::test {

// Puts the search provider's service file, as the package installs it but starting program with
// arguments, where this test's session bus finds it, and has the bus read it. False when either
// fails.
inline bool installActivatableProvider(const QString& serviceFile, const QString& program,
                                       const QStringList& arguments)
{
    QFile generated(serviceFile);
    if (!generated.open(QIODevice::ReadOnly))
        return false;
    QStringList lines;
    for (const QString& line : QString::fromUtf8(generated.readAll()).split(u'\n')) {
        if (line.startsWith(QLatin1String("Exec=")))
            lines.append(QStringLiteral("Exec=") + QStringList(QStringList{program} + arguments).join(u' '));
        else
            lines.append(line);
    }
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/dbus-1/services");
    QFile installed(folder + u'/' + QFileInfo(serviceFile).fileName());
    if (!QDir().mkpath(folder) || !installed.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        installed.write(lines.join(u'\n').toUtf8()) < 0)
        return false;
    installed.close();
    const QDBusMessage reload = QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ReloadConfig")));
    return reload.type() == QDBusMessage::ReplyMessage;
}

// A caller of the search provider on a connection of its own, as GNOME Shell is: its calls wait with
// the event loop running, so a provider in this process answers them.
class SearchCaller final {
public:
    explicit SearchCaller(const QString& connectionName)
        : m_name(connectionName),
          m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connectionName))
    {}
    ~SearchCaller() { QDBusConnection::disconnectFromBus(m_name); }
    SearchCaller(const SearchCaller&) = delete;
    SearchCaller& operator=(const SearchCaller&) = delete;

    QDBusConnection bus() const { return m_bus; }

    static QDBusMessage message(const QString& method, const QVariantList& arguments)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            search::SearchProvider::busName(), search::SearchProvider::objectPath(),
            QStringLiteral("org.gnome.Shell.SearchProvider2"), method);
        call.setArguments(arguments);
        return call;
    }

    QDBusMessage call(const QString& method, const QVariantList& arguments, int timeoutMs = 5000)
    {
        return callAndWait(m_bus, message(method, arguments), timeoutMs);
    }

    QStringList results(const QStringList& terms)
    {
        const QDBusMessage reply = call(QStringLiteral("GetInitialResultSet"), {terms});
        return reply.type() == QDBusMessage::ReplyMessage
                   ? reply.arguments().value(0).toStringList()
                   : QStringList{QStringLiteral("error: ") + reply.errorName()};
    }

    // The texts of GetResultMetas, each as "id|name|description"; one "error: NAME" line on an error.
    QStringList metas(const QStringList& ids)
    {
        const QDBusMessage reply = call(QStringLiteral("GetResultMetas"), {ids});
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {QStringLiteral("error: ") + reply.errorName()};
        QStringList lines;
        for (const QVariantMap& meta : qdbus_cast<QList<QVariantMap>>(reply.arguments().value(0))) {
            lines.append(meta.value(QStringLiteral("id")).toString() + u'|' +
                         meta.value(QStringLiteral("name")).toString() + u'|' +
                         meta.value(QStringLiteral("description")).toString());
        }
        return lines;
    }

private:
    QString m_name;
    QDBusConnection m_bus;
};

} // namespace hourglide::test
