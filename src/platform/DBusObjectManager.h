// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace hourglide::platform {

// a{sa{sv}}: an object's interfaces with their properties; a{oa{sa{sv}}}: every object under a path.
using DBusInterfaceProperties = QMap<QString, QVariantMap>;
using DBusManagedObjects = QMap<QDBusObjectPath, DBusInterfaceProperties>;

// org.freedesktop.DBus.ObjectManager on a plain object: it lists what the given function reports, the
// objects below it with their properties, and tells of objects that go away.
class DBusObjectManager final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.DBus.ObjectManager")

public:
    // parent: the object exported at the manager's path; objects: read at each call.
    DBusObjectManager(QObject* parent, std::function<DBusManagedObjects()> objects);

    static void registerTypes();

public Q_SLOTS:
    hourglide::platform::DBusManagedObjects GetManagedObjects() const;

Q_SIGNALS:
    void InterfacesAdded(const QDBusObjectPath& object,
                         const hourglide::platform::DBusInterfaceProperties& interfaces);
    void InterfacesRemoved(const QDBusObjectPath& object, const QStringList& interfaces);

private:
    std::function<DBusManagedObjects()> m_objects;
};

} // namespace hourglide::platform

Q_DECLARE_METATYPE(hourglide::platform::DBusInterfaceProperties)
Q_DECLARE_METATYPE(hourglide::platform::DBusManagedObjects)
