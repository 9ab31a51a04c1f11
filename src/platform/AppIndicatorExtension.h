// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "TrayExtension.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QTimer>

class QDBusServiceWatcher;

namespace hourglide::platform {

// GNOME Shell's AppIndicator extension, which gives the shell a tray for our item: its state as the
// shell's extensions interface (org.gnome.Shell.Extensions) reports it, followed as the shell comes
// and goes and as the extension changes, and the request to turn it on. Everything the shell
// answers is read as outside data; a shell that does not answer leaves the state Unknown.
class AppIndicatorExtension final : public QObject {
    Q_OBJECT
public:
    static inline const QString shellService = QStringLiteral("org.gnome.Shell");

    explicit AppIndicatorExtension(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                                   QObject* parent = nullptr);

    hosts::TrayExtension state() const { return m_state; }
    // Why the extension cannot run (the shell's words), or why turning it on failed; else empty.
    QString error() const { return m_failure.isEmpty() ? m_shellError : m_failure; }
    // While a request to turn it on waits for the shell's answer.
    bool isTurningOn() const { return m_turningOn; }

    // Turns the extension on where it is Off: the user's extensions too, if the shell runs none of
    // them, then the extension itself. The shell then starts its watcher, and the item registers.
    void turnOn();

public Q_SLOTS:
    // Asks the shell again, at the next pass of the event loop; the answer comes as stateChanged.
    void refresh();

Q_SIGNALS:
    // The state, the error or isTurningOn changed.
    void stateChanged();

private:
    void read();
    void settle(hosts::TrayExtension state, const QString& extensionID, const QString& error);
    void enable();
    void failed(const QString& error);

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_shell = nullptr;
    hosts::TrayExtension m_state = hosts::TrayExtension::Unknown;
    QString m_extensionID;
    QString m_shellError;
    QString m_failure;
    bool m_userExtensionsEnabled = true;
    bool m_turningOn = false;
    QTimer m_readSoon;
    // Each reading counts up; answers to an older one are dropped.
    quint64 m_generation = 0;
};

} // namespace hourglide::platform
