// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ZoneNames.h"

#include <QByteArrayView>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimeZone>

namespace hourglide::time {

namespace {

bool isIdentifierCharacter(char16_t c, bool first)
{
    const bool alphanumeric =
        (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
    return alphanumeric || c == u'_' || c == u'+' || (!first && (c == u'.' || c == u'-'));
}

// IANA names are components of ASCII letters, digits, '.', '_', '+' and '-' joined by '/', none
// starting with '.' or '-'. Anything else is refused before any look-up.
bool isWellFormedIdentifier(QStringView id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    for (const QStringView part : id.split(u'/')) {
        if (part.isEmpty() || part.size() > 32)
            return false;
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (!isIdentifierCharacter(part[i].unicode(), i == 0))
                return false;
        }
    }
    return true;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The fields of one line, as far as needed, split on runs of blanks.
QByteArrayView field(QByteArrayView line, int index)
{
    qsizetype at = 0;
    for (int i = 0;; ++i) {
        while (at < line.size() && isBlank(line[at]))
            ++at;
        qsizetype end = at;
        while (end < line.size() && !isBlank(line[end]))
            ++end;
        if (i == index || end == at)
            return line.sliced(at, end - at);
        at = end;
    }
}

// Only the "Z" and "L" lines name zones, a few hundred of the file's thousands, so each line is
// looked at in place and only those are split.
void addNamesFrom(QByteArrayView listing, QSet<QByteArray>& names)
{
    while (!listing.isEmpty()) {
        const qsizetype end = listing.indexOf('\n');
        const QByteArrayView line = end < 0 ? listing : listing.first(end);
        listing = end < 0 ? QByteArrayView() : listing.sliced(end + 1);
        const QByteArrayView kind = field(line, 0);
        if (kind == "Z") {
            if (const QByteArrayView name = field(line, 1); !name.isEmpty())
                names.insert(name.toByteArray());
        } else if (kind == "L") {
            if (const QByteArrayView name = field(line, 2); !name.isEmpty())
                names.insert(name.toByteArray());
        }
    }
}

// The database's compiled source, installed beside the zone files. Its "Z name …" lines are the
// zones and its "L target name" lines the links, old names such as "Europe/Kiev" among them.
// False when the system has none.
bool addListedNames(QSet<QByteArray>& names)
{
    static constexpr const char* listings[] = {
        "/usr/share/zoneinfo/tzdata.zi",
        "/usr/lib/zoneinfo/tzdata.zi",
        "/usr/share/lib/zoneinfo/tzdata.zi",
    };
    for (const char* path : listings) {
        const QString name = QString::fromLatin1(path);
        if (!QFileInfo(name).isFile())
            continue;
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        addNamesFrom(file.readAll(), names);
        return true;
    }
    return false;
}

const QSet<QByteArray>& databaseNames()
{
    static const QSet<QByteArray> names = [] {
        // The listing names every zone and link; Qt's own list (the zones of zone.tab, and offsets
        // such as "UTC+01:00" that are no identifiers here) is read only on a system without it.
        QSet<QByteArray> all;
        if (!addListedNames(all)) {
            const QList<QByteArray> available = QTimeZone::availableTimeZoneIds();
            all = QSet<QByteArray>(available.cbegin(), available.cend());
        }
        return all;
    }();
    return names;
}

} // namespace

bool isDatabaseZoneName(QStringView identifier)
{
    return isWellFormedIdentifier(identifier) && databaseNames().contains(identifier.toLatin1());
}

} // namespace hourglide::time
