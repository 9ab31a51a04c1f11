// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QHash>
#include <QString>
#include <QXmlStreamReader>

namespace hourglide::test {

// From introspection data: "method Name" -> "in-types>out-types", "signal Name" -> "types",
// "property Name" -> "type".
inline QHash<QString, QString> members(const QString& xml, const QString& interface)
{
    QHash<QString, QString> found;
    QXmlStreamReader reader(xml);
    bool inside = false;
    // key, in and out outlive one pass of the loop: the start tag names the member, the arg
    // elements add their types, and the end tag stores the entry.
    QString key;
    QString in;
    QString out;
    // Also ends on malformed XML, as the reader reports its end after an error; the hash then
    // holds the members completed before it.
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.name().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        // Evaluated at each interface start, so elements of the others are skipped by the check
        // below.
        if (reader.isStartElement() && name == QLatin1String("interface"))
            inside = attributes.value(QLatin1String("name")) == interface;
        if (!inside)
            continue;
        if (reader.isStartElement() && (name == QLatin1String("method") || name == QLatin1String("signal"))) {
            key = name + QLatin1Char(' ') + attributes.value(QLatin1String("name")).toString();
            // Cleared so that the previous member's types do not leak into this one. An arg
            // without a direction counts as in.
            in.clear();
            out.clear();
        } else if (reader.isStartElement() && name == QLatin1String("arg")) {
            (attributes.value(QLatin1String("direction")) == u"out" ? out : in) +=
                attributes.value(QLatin1String("type")).toString();
        } else if (reader.isEndElement() && name == QLatin1String("method")) {
            // Two in arguments "s" and "u" and one out argument "b" give "su>b"; a method without
            // arguments gives ">".
            found.insert(key, in + QLatin1Char('>') + out);
        } else if (reader.isEndElement() && name == QLatin1String("signal")) {
            // Qt marks a signal's arguments as out, the protocol texts leave them unmarked.
            found.insert(key, in + out);
        } else if (reader.isStartElement() && name == QLatin1String("property")) {
            // The start tag already carries the type, so a property needs no end tag.
            found.insert(QStringLiteral("property ") + attributes.value(QLatin1String("name")).toString(),
                         attributes.value(QLatin1String("type")).toString());
        } else if (reader.isEndElement() && name == QLatin1String("interface")) {
            inside = false;
        }
    }
    return found;
}

} // namespace hourglide::test
