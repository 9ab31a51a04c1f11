// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "AppIndicatorExtension.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QDBusServiceWatcher;

namespace hourglide::platform {

namespace hosts {
struct DesktopHost;
}

// Where the label is on this desktop, for the first-run page and the window that stands in for a
// missing panel: the session's host, followed as a tray's watcher comes and goes, and the state of
// the extension that brings GNOME Shell's tray, with the offer to turn it on.
class LabelPlace final : public QObject {
    Q_OBJECT
public:
    explicit LabelPlace(const QDBusConnection& bus = QDBusConnection::sessionBus(),
                        QObject* parent = nullptr);

    const hosts::DesktopHost& host() const;
    // One line: where the label is, or what brings it to the panel.
    QString hint() const;
    // "Show in the top bar" is offered: the host's tray is an extension that is installed but off.
    bool offersTurningOn() const;
    // The host's tray would come with an extension that is not running: the stand-in window says so.
    bool lacksTray() const;
    // Why turning the extension on did not work, or why it cannot run; empty otherwise.
    QString error() const;
    bool isTurningOn() const;

    void turnOn();

    AppIndicatorExtension& extension() { return m_extension; }

Q_SIGNALS:
    void changed();

private:
    void detectHost();

    QDBusConnection m_bus;
    AppIndicatorExtension m_extension;
    QDBusServiceWatcher* m_watcher = nullptr;
    const hosts::DesktopHost* m_host = nullptr;
};

} // namespace hourglide::platform
