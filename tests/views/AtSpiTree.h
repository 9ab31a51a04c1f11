// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QString>
#include <QStringList>

// One object on the accessibility bus: the application's bus name and the object's path.
struct AccessibleRef {
    QString service;
    QString path;
};

// A node as a screen reader reads it.
struct AccessibleNode {
    AccessibleRef ref;
    QString role;
    QString name;
    QString description;
};

// Reads accessible trees over AT-SPI. Every request for one level of the tree is sent before any
// answer is awaited, so a tree of a few hundred nodes costs a few waits instead of several round
// trips per node.
class AtSpiTree final {
public:
    // The session's accessibility bus (asked of org.a11y.Bus); not connected, with the reason in
    // error, when there is none.
    static QDBusConnection connectToAccessibilityBus(QString* error);

    explicit AtSpiTree(const QDBusConnection& bus);

    // The root objects of the applications registered on the bus.
    QList<AccessibleRef> applications(QString* error) const;
    // The first application whose name contains part and that already shows something; an empty
    // ref when there is none yet.
    AccessibleRef findApplication(const QString& part, QString* error) const;
    // Every node from root down, each parent before its children; empty, with the reason in error,
    // when a request fails (a node that went away while the tree was read, for instance).
    QList<AccessibleNode> read(const AccessibleRef& root, QString* error) const;
    // How many nodes read() would find, asking only for each node's children.
    qsizetype count(const AccessibleRef& root, QString* error) const;
    // Runs the first of the node's actions whose name is one of names.
    bool doAction(const AccessibleRef& node, const QStringList& names, QString* error) const;

private:
    QList<AccessibleNode> walk(const AccessibleRef& root, bool withTexts, QString* error) const;
    QString roleOf(const AccessibleRef& ref, const QDBusMessage& reply, QString* error) const;

    QDBusConnection m_bus;
};
