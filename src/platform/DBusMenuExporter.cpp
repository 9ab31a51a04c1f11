// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DBusMenuExporter.h"

#include "DBusMenuAdaptor.h"

#include <QAction>
#include <QActionEvent>
#include <QMenu>

namespace hourglide::platform {

namespace {
// dbusmenu marks the mnemonic with "_" where Qt uses "&".
QString dbusMenuLabel(QString text)
{
    // Underscores are doubled first, while each one is still literal; after the loop they could
    // not be told from mnemonic marks. "Save_as && &Quit" becomes "Save__as & _Quit".
    text.replace(QLatin1Char('_'), QLatin1String("__"));
    QString label;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
                label += QLatin1Char('&');
                ++i;
            } else {
                label += QLatin1Char('_');
            }
        } else {
            label += text[i];
        }
    }
    return label;
}

// A requested name the item does not have is left out rather than sent as an invalid value, so the
// host falls back on the default.
QVariantMap filtered(const QVariantMap& all, const QStringList& names)
{
    if (names.isEmpty())
        return all;
    QVariantMap wanted;
    for (const QString& name : names) {
        if (all.contains(name))
            wanted.insert(name, all.value(name));
    }
    return wanted;
}
} // namespace

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent)
    : QObject(parent), m_menu(menu), m_adaptor(new DBusMenuAdaptor(this))
{
    registerDBusMenuTypes();
    m_menu->installEventFilter(this);
    // Actions added before the filter was installed sent it no event, so they are taken up here;
    // three of them get ids 1, 2 and 3.
    for (QAction* action : m_menu->actions()) {
        idOf(action);
        connect(action, &QAction::changed, this, &DBusMenuExporter::layoutChanged);
    }
}

DBusMenuExporter::~DBusMenuExporter()
{
    // The path is set only after a successful registration, so an empty one means there is nothing
    // to unregister.
    if (!m_path.isEmpty())
        m_bus.unregisterObject(m_path);
}

bool DBusMenuExporter::exportOn(const QDBusConnection& bus, const QString& path)
{
    if (!bus.isConnected())
        return false;
    // registerObject is not const, so it needs a copy; copies of a QDBusConnection share the same
    // connection.
    QDBusConnection connection = bus;
    if (!connection.registerObject(path, this, QDBusConnection::ExportAdaptors))
        return false;
    m_bus = bus;
    m_path = path;
    return true;
}

int DBusMenuExporter::idOf(QAction* action) const
{
    // A deleted action's address may come back as a new action: only a live entry counts.
    const auto found = m_ids.constFind(action);
    if (found != m_ids.cend() && m_actions.value(*found) == action)
        return *found;
    // For a reused address, the insert replaces the stale m_ids entry. The dead action's id stays
    // in m_actions with a null pointer, so actionOf still rejects it.
    const int id = m_nextID++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    return id;
}

// Returns null for an id never given out, for a deleted action and for one no longer in the menu.
// Id 0 has no entry either, so callers handle the menu itself first.
QAction* DBusMenuExporter::actionOf(int id) const
{
    QAction* action = m_actions.value(id).data();
    if (!action || !m_menu || !m_menu->actions().contains(action))
        return nullptr;
    return action;
}

// An unknown id gives an empty map, which callers rule out beforehand. A plain enabled, visible
// action gives only its label; a disabled one adds enabled=false.
QVariantMap DBusMenuExporter::allProperties(int id) const
{
    QVariantMap map;
    if (id == 0) {
        map.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
        return map;
    }
    const QAction* action = actionOf(id);
    if (!action)
        return map;
    if (action->isSeparator()) {
        map.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        map.insert(QStringLiteral("label"), dbusMenuLabel(action->text()));
    }
    // Only values that differ from the protocol's defaults are sent.
    if (!action->isEnabled())
        map.insert(QStringLiteral("enabled"), false);
    if (!action->isVisible())
        map.insert(QStringLiteral("visible"), false);
    return map;
}

// Actions are the only level below the menu, so depth is tested only against 0: 1, 5 and -1 all
// give the same tree.
std::optional<DBusMenuLayoutItem> DBusMenuExporter::layout(int parentID, int depth,
                                                           const QStringList& names) const
{
    if (parentID != 0 && !actionOf(parentID))
        return std::nullopt;
    DBusMenuLayoutItem item;
    item.id = parentID;
    item.properties = filtered(allProperties(parentID), names);
    if (parentID == 0 && depth != 0 && m_menu) {
        for (QAction* action : m_menu->actions()) {
            DBusMenuLayoutItem child;
            child.id = idOf(action);
            child.properties = filtered(allProperties(child.id), names);
            item.children.append(child);
        }
    }
    return item;
}

// A known item with none of the named properties gives an empty map, which the caller can tell
// from nullopt.
std::optional<QVariantMap> DBusMenuExporter::properties(int id, const QStringList& names) const
{
    if (id != 0 && !actionOf(id))
        return std::nullopt;
    return filtered(allProperties(id), names);
}

bool DBusMenuExporter::handleEvent(int id, const QString& eventID)
{
    if (id == 0) {
        if (eventID == QLatin1String("opened"))
            prepareToShow(0);
        return true;
    }
    QAction* action = actionOf(id);
    if (!action)
        return false;
    // A click on a disabled action, like an event of another name, is accepted without effect.
    // Should the action be destroyed before the queued call runs, Qt drops the call.
    if (eventID == QLatin1String("clicked") && action->isEnabled())
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    return true;
}

std::optional<bool> DBusMenuExporter::prepareToShow(int id)
{
    if (id != 0 && !actionOf(id))
        return std::nullopt;
    // Only the menu itself has children.
    if (id != 0 || !m_menu)
        return false;
    // The first change of a turn raises m_revision at once and queues only the signal, so an
    // update made inside aboutToShow can show here: 4 before and 5 after gives true.
    const uint before = m_revision;
    Q_EMIT m_menu->aboutToShow();
    return m_revision != before;
}

bool DBusMenuExporter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_menu &&
        (event->type() == QEvent::ActionAdded || event->type() == QEvent::ActionRemoved)) {
        QAction* action = static_cast<QActionEvent*>(event)->action();
        if (event->type() == QEvent::ActionAdded) {
            idOf(action);
            // Removal leaves the connection in place, so without UniqueConnection an action added
            // again would call layoutChanged twice for each change.
            connect(action, &QAction::changed, this, &DBusMenuExporter::layoutChanged, Qt::UniqueConnection);
        } else if (const auto found = m_ids.constFind(action); found != m_ids.cend()) {
            // IDs are never reused: a host holding the old one is told it is unknown.
            m_actions.remove(*found);
            m_ids.erase(found);
        }
        layoutChanged();
    }
    // The event is only observed; the menu must still receive it to update itself.
    return QObject::eventFilter(watched, event);
}

void DBusMenuExporter::layoutChanged()
{
    // Nothing answers a host between the changes of one turn, so they share one revision.
    if (m_layoutSignalPending)
        return;
    // Raised now rather than with the signal, so a layout read in between already carries the new
    // number. Five changes in one turn take revision 1 to 2 and send a single LayoutUpdated(2, 0).
    ++m_revision;
    m_layoutSignalPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a change made by a directly connected slot starts a
            // new revision and a new announcement.
            m_layoutSignalPending = false;
            Q_EMIT m_adaptor->LayoutUpdated(m_revision, 0);
        },
        Qt::QueuedConnection);
}

} // namespace hourglide::platform
