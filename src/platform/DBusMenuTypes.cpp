// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusMenuTypes.h"

#include <QDBusMetaType>

namespace hourglide::platform {

// Converts the menu structures to and from their D-Bus form. Registration ties the stream
// operators below to QtDBus and has to happen before the types are sent or received; the
// exporter's constructor takes care of that. Each writer has a reader that takes the fields in the
// same order, and that order forms the signature hosts expect, so the two must change together.
// The layout item is the recursive one: its children travel inside variants.
void registerDBusMenuTypes()
{
    // The static's initialiser runs once, even with several threads calling, and later calls skip
    // it.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        // A list is a metatype of its own, so registering its element type is not enough.
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        return true;
    }();
    Q_UNUSED(registered);
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is given explicitly because a leaf has no child to derive it from, and an
    // empty array still needs its signature.
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    // A D-Bus signature cannot refer to itself, so each child is wrapped in a variant; marshalling
    // it comes back to this operator for the next level.
    for (const DBusMenuLayoutItem& child : item.children)
        argument << QDBusVariant(QVariant::fromValue(child));
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item)
{
    // Children are appended below, so a reused item would otherwise keep its old ones.
    item = {};
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        DBusMenuLayoutItem childItem;
        // A received child is still marshalled; one sent in-process is already the structure.
        if (child.variant().canConvert<QDBusArgument>())
            child.variant().value<QDBusArgument>() >> childItem;
        else
            childItem = child.variant().value<DBusMenuLayoutItem>();
        item.children.append(childItem);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    // Both fields are overwritten, so this reader needs no reset first.
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    // The data stays a QDBusVariant, so the signature is the same whether it holds a number or a
    // text.
    argument << event.id << event.eventID << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventID >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

} // namespace hourglide::platform
