// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "DBusMenuTypes.h"

#include <QDBusAbstractAdaptor>
#include <QList>

namespace hourglide::platform {

// Puts one menu on the bus by giving QtDBus the slots, properties and signals to publish, while a
// DBusMenuExporter holds the menu's data. The exporter creates the adaptor in its constructor and
// later registers itself with ExportAdaptors, which makes the slots callable by a host. In the
// other direction, the exporter emits LayoutUpdated through its adaptor pointer.
class DBusMenuExporter;

// The com.canonical.dbusmenu face of a DBusMenuExporter; it holds no state of its own.
class DBusMenuAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuAdaptor(DBusMenuExporter* exporter);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    // QtDBus sends the return value first and the non-const reference after it, so the reply is a
    // uint followed by the layout structure.
    uint GetLayout(int parentID, int recursionDepth, const QStringList& propertyNames,
                   hourglide::platform::DBusMenuLayoutItem& layout);
    // The list types are spelt out: QtDBus looks parameter types up by the name written here.
    QList<hourglide::platform::DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                          const QStringList& propertyNames);
    // The wrapper is sent as a D-Bus variant, so one signature serves a text label and a boolean
    // alike.
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventID, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const QList<hourglide::platform::DBusMenuEvent>& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const QList<hourglide::platform::DBusMenuItemProperties>& updatedProps,
                                const QList<hourglide::platform::DBusMenuItemKeys>& removedProps);
    // The exporter passes 0 as parent, meaning the whole menu.
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    void sendUnknownID(int id);

    // Not owned: the exporter creates this adaptor and passes itself in.
    DBusMenuExporter* m_exporter;
};

} // namespace hourglide::platform
