// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ZoneNames.h"

#include <QByteArrayList>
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

// The database's compiled source, installed beside the zone files. Its "Z name …" lines are the
// zones and its "L target name" lines the links, old names such as "Europe/Kiev" among them.
void addListedNames(QSet<QByteArray>& names)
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
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QByteArrayList fields = line.simplified().split(' ');
            if (fields.size() >= 2 && fields[0] == "Z")
                names.insert(fields[1]);
            else if (fields.size() >= 3 && fields[0] == "L")
                names.insert(fields[2]);
        }
        return;
    }
}

const QSet<QByteArray>& databaseNames()
{
    static const QSet<QByteArray> names = [] {
        const QList<QByteArray> available = QTimeZone::availableTimeZoneIds();
        QSet<QByteArray> all(available.cbegin(), available.cend());
        addListedNames(all);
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
