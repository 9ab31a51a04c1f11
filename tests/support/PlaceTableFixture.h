// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "SearchFold.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cmath>

// Builds small place tables in the bundled format, so tests can stand a place anywhere.
namespace hourglide::test {

struct FixturePlace {
    double latitude = 0.0;
    double longitude = 0.0;
    QString name;
    // Zero-based, so the default of 2 divisions allows 0 and 1; a place using 2 needs divisions =
    // 3.
    int division = -1; // -1: none; else "Division N"
    qint64 population = 1000;
    QString zone = QStringLiteral("UTC");
    QString countryCode = QStringLiteral("TL"); // "Testland"; any other code is named after itself
    int catalogRow = -1;
    QStringList otherNames = {};
    // A part of a city; city is that city's index in the list, -1 for none known.
    bool district = false;
    int city = -1;
};

// Fixes the byte order whatever the host's is; the explicit length keeps zero bytes in the output.
inline void appendU32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline void appendU16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

// The uncompressed table; places in the order given (the table's order is its ranking).
inline QByteArray placeTableBytes(const QList<FixturePlace>& places, int divisions = 2)
{
    QByteArray strings;
    QMap<QByteArray, quint32> offsets;
    // Stores each distinct text once, NUL-terminated, and returns its byte offset: if "UTC" goes
    // in first it gets 0, and the next new text gets 4.
    const auto add = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        if (!offsets.contains(utf8)) {
            offsets.insert(utf8, quint32(strings.size()));
            strings += utf8 + '\0';
        }
        return offsets.value(utf8);
    };
    QStringList countries, zones;
    QList<std::pair<QByteArray, std::pair<quint32, quint32>>> keys; // text, offset, place
    QByteArray records;
    for (int i = 0; i < places.size(); ++i) {
        const FixturePlace& place = places[i];
        if (!countries.contains(place.countryCode))
            countries.append(place.countryCode);
        if (!zones.contains(place.zone))
            zones.append(place.zone);
        // Each record takes 24 bytes. Coordinates are rounded to hundred-thousandths of a degree
        // and kept as signed 32-bit values: -0.5 becomes -50000, written as its two's complement
        // bits.
        appendU32(records, quint32(qint32(std::lround(place.latitude * 1e5))));
        appendU32(records, quint32(qint32(std::lround(place.longitude * 1e5))));
        appendU32(records, add(place.name));
        appendU32(records, quint32(place.population));
        // 0xFFFF stands for none, here and for catalogRow, so real values must stay below it.
        appendU16(records, place.division < 0 ? 0xFFFF : quint16(place.division));
        appendU16(records, quint16(countries.indexOf(place.countryCode)));
        appendU16(records, quint16(zones.indexOf(place.zone)));
        appendU16(records, place.catalogRow < 0 ? 0xFFFF : quint16(place.catalogRow));
        for (const QString& name : QStringList{place.name} + place.otherNames) {
            const QByteArray folded = foldForSearch(name).toUtf8();
            if (folded.isEmpty())
                continue;
            const quint32 offset = add(QString::fromUtf8(folded));
            // Makes one key per word start, each running to the end of the name, so a search can
            // match from a later word. With "new york" at offset 10, the keys are "new york" at 10
            // and "york" at 14, both pointing into the one stored text.
            for (qsizetype at = 0; at < folded.size(); ++at) {
                if (at == 0 || folded[at - 1] == ' ')
                    keys.append({folded.mid(at), {offset + quint32(at), quint32(i)}});
            }
        }
    }
    // Orders by text bytes, then offset, then place index. The text itself is not written, only
    // the pairs in this order.
    std::sort(keys.begin(), keys.end());

    QByteArray tail;
    for (int i = 0; i < divisions; ++i)
        appendU32(tail, add(QStringLiteral("Division %1").arg(i)));
    for (const QString& code : countries) {
        appendU32(tail, add(code == u"TL" ? QStringLiteral("Testland") : code + QStringLiteral("land")));
        appendU32(tail, add(code));
    }
    for (const QString& zone : zones)
        appendU32(tail, add(zone));
    for (const auto& key : keys) {
        appendU32(tail, key.second.first);
        appendU32(tail, key.second.second);
    }
    qsizetype districts = 0;
    // Walking the places in order leaves the district entries sorted by place index.
    for (int i = 0; i < places.size(); ++i) {
        if (!places[i].district)
            continue;
        appendU32(tail, quint32(i));
        appendU32(tail, places[i].city < 0 ? 0xFFFFFFFF : quint32(places[i].city));
        ++districts;
    }

    QByteArray table = "HGPLACE4";
    // Read the string size only after the last add(), since building the tail still adds texts.
    // The counts follow the order of the sections: records, divisions, countries, zones, keys,
    // districts, strings.
    for (const qsizetype count : {places.size(), qsizetype(divisions), countries.size(), zones.size(),
                                  keys.size(), districts, strings.size()})
        appendU32(table, quint32(count));
    return table + records + tail + strings;
}

inline QByteArray makePlaceTable(const QList<FixturePlace>& places, int divisions = 2)
{
    // qCompress puts the uncompressed length in four bytes ahead of the zlib data, which
    // qUncompress expects.
    return qCompress(placeTableBytes(places, divisions));
}

} // namespace hourglide::test
