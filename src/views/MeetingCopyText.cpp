// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingCopyText.h"

#include "TimeServices.h"
#include "WorkingHours.h"

#include <QStringList>

namespace hourglide {

namespace {

// Builds the text summary of a meeting, one line per city of a fixed list, each with the time,
// zone abbreviation and weekend note of that city's own zone. The list is made on first use and
// shared afterwards.
constexpr int nameWidth = 16;

} // namespace

const QList<City>& copyCities()
{
    static constexpr BuiltInCity rows[] = {
        {u"San Francisco", u"America/Los_Angeles", u"🇺🇸"},
        {u"Chicago", u"America/Chicago", u"🇺🇸"},
        {u"New York", u"America/New_York", u"🇺🇸"},
        {u"London", u"Europe/London", u"🇬🇧"},
        {u"Lviv", u"Europe/Kyiv", u"🇺🇦"},
        {u"Zagreb", u"Europe/Zagreb", u"🇭🇷"},
        {u"Bangalore", u"Asia/Kolkata", u"🇮🇳"},
    };
    static const QList<City> cities = builtInCities(rows);
    return cities;
}

QString meetingCopyText(const QDateTime& meeting)
{
    QStringList lines{QStringLiteral("Meeting at:")};
    for (const City& city : sortedByOffset(copyCities(), meeting)) {
        // Pads or cuts the name to 16 characters so the times line up: "London" gets ten spaces
        // after it.
        QString line = city.flag + QStringLiteral("  ") + city.name.leftJustified(nameWidth, u' ', true) +
                       time::format(meeting, time::Pattern::WeekdayMonthDayTime, city.timeZone) +
                       QStringLiteral("  ") + time::abbreviation(city.timeZone, meeting).value_or(QString());
        // Judged in the city's zone, so one meeting can fall on a weekend in some lines and not in
        // others.
        if (isWeekend(meeting, city.timeZone))
            line += QStringLiteral("  (weekend)");
        lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace hourglide
