// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArrayView>
#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringView>
#include <QTimer>

class QDBusServiceWatcher;

namespace hourglide::platform {

// Whether Plasma shows a widget of ours in one of its panels (or on its desktop): plasmashell runs
// on the bus and its layout file lists the widget. Followed as the user adds and removes it.
class PlasmaWidgetPresence final : public QObject {
    Q_OBJECT
public:
    static inline const QString shellService = QStringLiteral("org.kde.plasmashell");

    // widgetID: the widget's plugin id; layoutFile: plasmashell's layout, by default where Plasma's
    // desktop shell keeps it.
    PlasmaWidgetPresence(QString widgetID, const QDBusConnection& bus = QDBusConnection::sessionBus(),
                         QString layoutFile = defaultLayoutFile(), QObject* parent = nullptr);

    static QString defaultLayoutFile();
    // Whether a layout (as plasmashell writes it) holds a widget with this plugin id.
    static bool layoutHolds(QByteArrayView layout, QStringView widgetID);

    bool isPresent() const { return m_present; }

Q_SIGNALS:
    void presenceChanged(bool present);

private:
    void check();
    void watch(bool watching);

    QString m_widgetID;
    QString m_layoutFile;
    QDBusConnection m_bus;
    QDBusServiceWatcher* m_shell = nullptr;
    QFileSystemWatcher m_files;
    // plasmashell writes its layout in bursts: one reading after the last write.
    QTimer m_settle;
    bool m_present = false;
};

} // namespace hourglide::platform
