// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusObjectManager.h"

#include <QDBusMetaType>

#include <utility>

namespace hourglide::platform {

// Answers GetManagedObjects by calling a stored function, so no object list is cached here; the
// constructor first registers the types that reply needs.
DBusObjectManager::DBusObjectManager(QObject* parent, std::function<DBusManagedObjects()> objects)
    : QDBusAbstractAdaptor(parent), m_objects(std::move(objects))
{
    registerTypes();
}

void DBusObjectManager::registerTypes()
{
    qRegisterMetaType<QDBusObjectPath>();
    qDBusRegisterMetaType<DBusInterfaceProperties>();
    qDBusRegisterMetaType<DBusManagedObjects>();
}

DBusManagedObjects DBusObjectManager::GetManagedObjects() const
{
    // Calling an empty std::function would throw, so an empty map is returned.
    return m_objects ? m_objects() : DBusManagedObjects();
}

} // namespace hourglide::platform
