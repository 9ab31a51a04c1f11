// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusMenuAdaptor.h"

#include "DBusMenuExporter.h"

#include <QDBusMessage>

namespace hourglide::platform {

// Answers the menu's D-Bus calls by handing each to the exporter and turning its empty results
// into D-Bus errors or lists of failed ids. The adaptor keeps no menu data, and the exporter is
// also its parent, so the pointer stays valid for the adaptor's life. Calls for a single item
// answer an unknown id with an error; calls for a group carry on with the remaining ids.
DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter* exporter)
    : QDBusAbstractAdaptor(exporter), m_exporter(exporter)
{}

// Sends nothing when a method is called directly in the process, as there is no message to answer.
// Once the error is sent, QtDBus drops the method's normal reply, so callers may return any
// placeholder.
void DBusMenuAdaptor::sendUnknownID(int id)
{
    // QtDBus keeps the call's context on the exported object, not on its adaptor.
    if (m_exporter->calledFromDBus())
        m_exporter->sendErrorReply(QDBusError::InvalidArgs,
                                   QStringLiteral("no menu item with id %1").arg(id));
}

// QtDBus sends the return value first and the reference parameter second, so the reply holds the
// revision, then the layout.
uint DBusMenuAdaptor::GetLayout(int parentID, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout)
{
    const std::optional<DBusMenuLayoutItem> item =
        m_exporter->layout(parentID, recursionDepth, propertyNames);
    if (!item) {
        sendUnknownID(parentID);
        return 0;
    }
    layout = *item;
    return m_exporter->revision();
}

DBusMenuItemPropertiesList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames)
{
    QList<int> wanted = ids;
    // The protocol's "every item": the menu and all its entries.
    if (wanted.isEmpty()) {
        wanted.append(0);
        // Only the child ids are read from this layout, so asking for one property keeps it small.
        // A menu with children 1, 2 and 3 gives 0, 1, 2, 3.
        if (const std::optional<DBusMenuLayoutItem> root =
                m_exporter->layout(0, -1, {QStringLiteral("type")})) {
            for (const DBusMenuLayoutItem& child : root->children)
                wanted.append(child.id);
        }
    }
    DBusMenuItemPropertiesList result;
    for (int id : std::as_const(wanted)) {
        // An unknown id is left out without an error, so the result can be shorter than the
        // request and must be matched by id, not by position.
        if (const std::optional<QVariantMap> properties = m_exporter->properties(id, propertyNames))
            result.append({id, *properties});
    }
    return result;
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name)
{
    const std::optional<QVariantMap> properties = m_exporter->properties(id, {name});
    if (!properties) {
        sendUnknownID(id);
        return {};
    }
    // A property left at its default is not sent, and an empty variant cannot travel: say so.
    if (!properties->contains(name)) {
        if (m_exporter->calledFromDBus())
            m_exporter->sendErrorReply(QDBusError::InvalidArgs,
                                       QStringLiteral("menu item %1 has no property %2").arg(id).arg(name));
        return {};
    }
    return QDBusVariant(properties->value(name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventID, const QDBusVariant& data, uint timestamp)
{
    Q_UNUSED(data);
    Q_UNUSED(timestamp);
    // A false result is answered as an unknown id.
    if (!m_exporter->handleEvent(id, eventID))
        sendUnknownID(id);
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events)
{
    QList<int> idErrors;
    // One failure does not stop the rest: events for 1, 99 and 2, with 99 unknown, are handled for
    // 1 and 2 and return 99.
    for (const DBusMenuEvent& event : events) {
        if (!m_exporter->handleEvent(event.id, event.eventID))
            idErrors.append(event.id);
    }
    // The protocol answers an error only when no event was for a known item.
    if (!events.isEmpty() && idErrors.size() == events.size() && m_exporter->calledFromDBus())
        m_exporter->sendErrorReply(QDBusError::InvalidArgs,
                                   QStringLiteral("no event was for a known menu item"));
    return idErrors;
}

bool DBusMenuAdaptor::AboutToShow(int id)
{
    // An empty optional means an unknown id, while a false value means a known item without
    // changes.
    const std::optional<bool> changed = m_exporter->prepareToShow(id);
    if (!changed) {
        sendUnknownID(id);
        return false;
    }
    return *changed;
}

// Sorts the ids three ways: unknown ones go to idErrors, changed ones are returned, and unchanged
// ones appear in neither list. idErrors must start empty, because its size is compared with the
// number of ids.
QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors)
{
    QList<int> updatesNeeded;
    for (int id : ids) {
        const std::optional<bool> changed = m_exporter->prepareToShow(id);
        if (!changed)
            idErrors.append(id);
        else if (*changed)
            updatesNeeded.append(id);
    }
    // Without the check for an empty request, 0 == 0 would turn it into an error.
    if (!ids.isEmpty() && idErrors.size() == ids.size() && m_exporter->calledFromDBus())
        m_exporter->sendErrorReply(QDBusError::InvalidArgs,
                                   QStringLiteral("no id was for a known menu item"));
    return updatesNeeded;
}

} // namespace hourglide::platform
