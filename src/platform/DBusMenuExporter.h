// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "DBusMenuTypes.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QHash>
#include <QObject>
#include <QPointer>

#include <optional>

class QAction;
class QMenu;

namespace hourglide::platform {

class DBusMenuAdaptor;

// Publishes a QMenu as a com.canonical.dbusmenu object, so that panel hosts draw our menu themselves.
// Item 0 is the menu; its actions get ids from 1 in the order they were first seen. A click on an
// item triggers its action on the next event-loop turn, after the call has been answered. The
// changes of one event-loop turn take one new revision at once and are announced together.
class DBusMenuExporter final : public QObject, public QDBusContext {
    Q_OBJECT
public:
    // The menu must outlive the exporter.
    explicit DBusMenuExporter(QMenu* menu, QObject* parent = nullptr);
    ~DBusMenuExporter() override;

    // Exports the menu at path; false when that path is taken or the bus is unusable.
    bool exportOn(const QDBusConnection& bus, const QString& path);

    uint revision() const { return m_revision; }
    // The item and its descendants up to depth levels (negative: all), with the named properties
    // (empty: all); nullopt for an unknown id.
    std::optional<DBusMenuLayoutItem> layout(int parentID, int depth, const QStringList& names) const;
    // nullopt for an unknown id.
    std::optional<QVariantMap> properties(int id, const QStringList& names) const;
    // A host's event on an item; false for an unknown id. "opened" on the menu prepares it as
    // prepareToShow does.
    bool handleEvent(int id, const QString& eventID);
    // A host is about to show the item's children: the menu's aboutToShow runs, so its owner can
    // bring the entries up to date. True when the layout changed; nullopt for an unknown id.
    std::optional<bool> prepareToShow(int id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action) const;
    QAction* actionOf(int id) const;
    QVariantMap allProperties(int id) const;
    void layoutChanged();

    QPointer<QMenu> m_menu;
    DBusMenuAdaptor* m_adaptor = nullptr;
    mutable QHash<const QAction*, int> m_ids;
    mutable QHash<int, QPointer<QAction>> m_actions;
    mutable int m_nextID = 1;
    uint m_revision = 1;
    bool m_layoutSignalPending = false;
    QDBusConnection m_bus{QString()};
    QString m_path;
};

} // namespace hourglide::platform
