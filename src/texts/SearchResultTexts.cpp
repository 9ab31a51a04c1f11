// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchResultTexts.h"

#include "CityListTexts.h"

namespace hourglide {

// Builds the two texts of a search result for one instant: the name carries the clock time in the
// city's own zone, while the description measures day and offset against localZone.
QString searchResultName(const QString& name, const QDateTime& now, const QTimeZone& zone)
{
    return name + QLatin1Char(' ') + time::format(now, time::Pattern::Hour24Minute, zone);
}

QString searchResultDescription(const QDateTime& now, const QTimeZone& zone, const QTimeZone& localZone,
                                const WorkingHours& hours)
{
    // Both offsets are taken at now, so daylight saving in either zone counts.
    const QString offset =
        offsetText(time::utcOffset(zone, now), time::utcOffset(localZone, now), /*isAnchor=*/false);
    return dayText(now, zone, localZone, isDayOff(now, zone, hours)) + QStringLiteral(", ") + offset +
           QStringLiteral(", ") + time::identifierOf(zone);
}

} // namespace hourglide
