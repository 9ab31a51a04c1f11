// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AtSpiTree.h"

#include "AtSpiRoles.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QSet>

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
// The same path serves for the registry, whose children are the running applications.
const QString rootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString nullPath = QStringLiteral("/org/a11y/atspi/null");
// Ten seconds for each call. Calls sent together wait side by side, so a group of them does not
// add up its timeouts.
constexpr int callTimeoutMs = 10000;
// Deeper than any real window; ends the read should a tree ever loop back on itself.
constexpr int maxDepth = 60;

// Only builds the message; nothing is sent until a caller passes it to the bus.
QDBusMessage method(const AccessibleRef& ref, const QString& interface, const QString& member,
                    const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path, interface, member);
    message.setArguments(arguments);
    return message;
}

// Qt's bridge answers Properties.Get but not GetAll, so each property is asked for by itself.
QDBusMessage property(const AccessibleRef& ref, const QString& name)
{
    return method(ref, propertiesInterface, QStringLiteral("Get"), {accessibleInterface, name});
}

// The reply of a finished call, or an empty message with the error's text in error.
QDBusMessage replyOf(QDBusPendingCall& call, QString* error)
{
    // Blocks until the reply, an error or the timeout arrives. The other calls already sent go on
    // meanwhile.
    call.waitForFinished();
    const QDBusMessage reply = call.reply();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        return reply;
    // Keeps the first failure, since later ones often follow from it. Callers must therefore pass
    // a valid pointer to a string that starts out empty.
    if (error->isEmpty()) {
        *error = reply.type() == QDBusMessage::ErrorMessage
                     ? reply.errorName() + QStringLiteral(": ") + reply.errorMessage()
                     : QStringLiteral("empty reply");
    }
    // A message without arguments, which stringOf turns into an empty string and referencesOf into
    // an empty list, so callers can chain them without a check.
    return {};
}

QString stringOf(const QDBusMessage& reply)
{
    if (reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().constFirst();
    // Properties.Get wraps its value in a variant, while GetRoleName and GetAddress answer with a
    // bare string; both forms end up here.
    if (value.canConvert<QDBusVariant>())
        return qvariant_cast<QDBusVariant>(value).variant().toString();
    return value.toString();
}

// An a(so) reply: references to objects, the null object left out.
QList<AccessibleRef> referencesOf(const QDBusMessage& reply)
{
    QList<AccessibleRef> refs;
    if (reply.arguments().isEmpty())
        return refs;
    // The const matters: on a non-const QDBusArgument, beginStructure would pick the overload for
    // writing.
    const auto argument = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    argument.beginArray();
    while (!argument.atEnd()) {
        AccessibleRef ref;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> ref.service >> path;
        argument.endStructure();
        ref.path = path.path();
        // Tested after the structure is closed, so a null reference is dropped without losing the
        // place in the array.
        if (ref.path != nullPath)
            refs.append(ref);
    }
    argument.endArray();
    return refs;
}

} // namespace

// Asks the session bus for the address of the separate accessibility bus, then connects there. On
// failure error is set and the returned connection is not connected.
QDBusConnection AtSpiTree::connectToAccessibilityBus(QString* error)
{
    const QDBusMessage reply = QDBusConnection::sessionBus().call(
        QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                       QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
        QDBus::Block, callTimeoutMs);
    const QString address = stringOf(reply);
    // The type is checked as well because an error reply can carry its text as an argument, which
    // would pass for an address.
    if (reply.type() != QDBusMessage::ReplyMessage || address.isEmpty()) {
        *error = QStringLiteral("no accessibility bus: ") + reply.errorMessage();
        return QDBusConnection(QString());
    }
    // Qt keeps connections by name: a second call in the same process gets the connection already
    // open under this one.
    QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("accessibility"));
    if (!bus.isConnected())
        *error = QStringLiteral("cannot connect to the accessibility bus: ") + bus.lastError().message();
    return bus;
}

AtSpiTree::AtSpiTree(const QDBusConnection& bus) : m_bus(bus) {}

QList<AccessibleRef> AtSpiTree::applications(QString* error) const
{
    QDBusPendingCall call = m_bus.asyncCall(method({QStringLiteral("org.a11y.atspi.Registry"), rootPath},
                                                   accessibleInterface, QStringLiteral("GetChildren")),
                                            callTimeoutMs);
    return referencesOf(replyOf(call, error));
}

// Returns the first application whose name contains part, ignoring case, so "hour" finds
// "Hourglide". If none fits, the reference is empty and error stays empty too, unless the registry
// itself failed; callers have to look at the reference.
AccessibleRef AtSpiTree::findApplication(const QString& part, QString* error) const
{
    const QList<AccessibleRef> apps = applications(error);
    QList<QDBusPendingCall> names;
    QList<QDBusPendingCall> children;
    // Both questions go out to all applications before any answer is awaited, so the cost is near
    // one round trip instead of two for each application. Entry i of both lists belongs to
    // apps[i].
    for (const AccessibleRef& app : apps) {
        names.append(m_bus.asyncCall(property(app, QStringLiteral("Name")), callTimeoutMs));
        children.append(
            m_bus.asyncCall(method(app, accessibleInterface, QStringLiteral("GetChildren")), callTimeoutMs));
    }
    for (qsizetype i = 0; i < apps.size(); ++i) {
        // An application still starting up may not answer yet: only a full answer counts.
        QString ignored;
        // Failures go to a string of their own: one silent application must not spoil the search
        // for another.
        const QString name = stringOf(replyOf(names[i], &ignored));
        if (name.contains(part, Qt::CaseInsensitive) &&
            !referencesOf(replyOf(children[i], &ignored)).isEmpty())
            return apps[i];
    }
    return {};
}

// The role's name as a screen reader shows it: from the role number, as the AT-SPI library names
// it, or, for a role without a fixed name, as the application names it.
QString AtSpiTree::roleOf(const AccessibleRef& ref, const QDBusMessage& reply, QString* error) const
{
    // GetRole failed; replyOf has already recorded why.
    if (reply.arguments().isEmpty())
        return {};
    // Role 43 gives "push button" from the table. Role 70, "extended", gives an empty name and
    // leads to the second call below.
    const QString name = atSpiRoleName(reply.arguments().constFirst().toUInt());
    if (!name.isEmpty())
        return name;
    QDBusPendingCall call =
        m_bus.asyncCall(method(ref, accessibleInterface, QStringLiteral("GetRoleName")), callTimeoutMs);
    return stringOf(replyOf(call, error));
}

QList<AccessibleNode> AtSpiTree::read(const AccessibleRef& root, QString* error) const
{
    return walk(root, true, error);
}

qsizetype AtSpiTree::count(const AccessibleRef& root, QString* error) const
{
    // The same walk without the three text calls per node. A failure gives 0, so error tells it
    // from a real count.
    return walk(root, false, error).size();
}

// Goes breadth first: sends the calls for a whole level, then collects the replies and gathers the
// next level from them. Waiting thus grows mainly with the depth of the tree, not with its number
// of nodes. Parents come before their children in the result.
QList<AccessibleNode> AtSpiTree::walk(const AccessibleRef& root, bool withTexts, QString* error) const
{
    auto ask = [this](const QDBusMessage& message) { return m_bus.asyncCall(message, callTimeoutMs); };
    QList<AccessibleNode> nodes;
    // Paths are unique only within one application, so the service is part of the key. The root is
    // entered at once, so a child pointing back to it is not read again.
    QSet<QString> seen{root.service + root.path};
    QList<AccessibleRef> level{root};
    // Depth 0 to 60 makes 61 levels; what lies deeper is left out without an error.
    for (int depth = 0; !level.isEmpty() && depth <= maxDepth; ++depth) {
        QList<QDBusPendingCall> children;
        QList<QDBusPendingCall> texts; // role, name and description of each node
        children.reserve(level.size());
        for (const AccessibleRef& ref : std::as_const(level)) {
            children.append(ask(method(ref, accessibleInterface, QStringLiteral("GetChildren"))));
            if (withTexts) {
                texts.append(ask(method(ref, accessibleInterface, QStringLiteral("GetRole"))));
                texts.append(ask(property(ref, QStringLiteral("Name"))));
                texts.append(ask(property(ref, QStringLiteral("Description"))));
            }
        }
        QList<AccessibleRef> next;
        for (qsizetype i = 0; i < level.size(); ++i) {
            AccessibleNode node{level[i], {}, {}, {}};
            if (withTexts) {
                // Three entries per node, in the order they were sent: node 2 has its role at 6,
                // name at 7 and description at 8.
                node.role = roleOf(level[i], replyOf(texts[3 * i], error), error);
                node.name = stringOf(replyOf(texts[3 * i + 1], error));
                node.description = stringOf(replyOf(texts[3 * i + 2], error));
            }
            nodes.append(node);
            for (const AccessibleRef& child : referencesOf(replyOf(children[i], error))) {
                // An object reached by two parents is listed once, where it was met first.
                if (!seen.contains(child.service + child.path)) {
                    seen.insert(child.service + child.path);
                    next.append(child);
                }
            }
        }
        // A failure anywhere in the level discards the nodes gathered so far, so callers get the
        // whole walk or nothing. Text left in error from an earlier call has the same effect.
        if (!error->isEmpty())
            return {};
        level = next;
    }
    return nodes;
}

// Runs the first of the node's own actions whose name is in names; the order within names does not
// count. False with an empty error means that the application itself answered no.
bool AtSpiTree::doAction(const AccessibleRef& node, const QStringList& names, QString* error) const
{
    QDBusPendingCall actions = m_bus.asyncCall(
        method(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions")), callTimeoutMs);
    const QDBusMessage reply = replyOf(actions, error);
    // Only a failed call ends here. A node without actions answers with an empty array and gets
    // the error text further down.
    if (reply.arguments().isEmpty())
        return false;
    // a(sss): each action's name, description and key binding.
    const auto argument = qvariant_cast<QDBusArgument>(reply.arguments().constFirst());
    int index = -1;
    argument.beginArray();
    // Reads on after a match so that the array is at its end when closed. The index counts each
    // action, matching or not, because DoAction takes the position: for "SetFocus", "Press" and
    // the wanted name "Press" it is 1.
    for (int i = 0; !argument.atEnd(); ++i) {
        QString name, description, keyBinding;
        argument.beginStructure();
        argument >> name >> description >> keyBinding;
        argument.endStructure();
        if (index < 0 && names.contains(name))
            index = i;
    }
    argument.endArray();
    if (index < 0) {
        *error = QStringLiteral("none of the actions ") + names.join(QStringLiteral(", "));
        return false;
    }
    QDBusPendingCall done = m_bus.asyncCall(
        method(node, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {index}),
        callTimeoutMs);
    const QDBusMessage result = replyOf(done, error);
    return !result.arguments().isEmpty() && result.arguments().constFirst().toBool();
}
