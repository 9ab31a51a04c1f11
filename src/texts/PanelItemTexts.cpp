// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItemTexts.h"

#include "CityListTexts.h"
#include "TimeServices.h"
#include "WorkingHours.h"

#include <QStringList>

namespace hourglide {

namespace {
// The city list's day text after two spaces (the weekday on the city's own days off), or nothing
// for plain "Today".
QString otherDay(const City& city, const QDateTime& now, const QTimeZone& localZone)
{
    // On a day off the text carries the weekday even for the same date, as in "Today (Sat)". That
    // differs from plain "Today", so the comparison below keeps it.
    const QString day =
        dayText(now, city.timeZone, localZone, isDayOff(now, city.timeZone, city.workingHours()));
    return day == QLatin1String("Today") ? QString() : QStringLiteral("  ") + day;
}
} // namespace

QString panelMenuCityText(const City& city, const QDateTime& now, const QTimeZone& localZone)
{
    return city.flag + QLatin1Char(' ') + city.name + QStringLiteral("    ") +
           time::format(now, time::Pattern::Hour24Minute, city.timeZone) + otherDay(city, now, localZone);
}

QList<PanelMenuEntry> panelMenuEntries(const QList<City>& cities, const QDateTime& now,
                                       const QTimeZone& localZone)
{
    using Kind = PanelMenuEntry::Kind;
    // The empty braces leave cityID null, which tells these entries apart from city entries.
    QList<PanelMenuEntry> entries{{Kind::Open, QStringLiteral("Open Hourglide"), {}},
                                  {Kind::Separator, {}, {}}};
    if (!cities.isEmpty()) {
        for (const City& city : sortedByOffset(cities, now))
            entries.append({Kind::City, panelMenuCityText(city, now, localZone), city.id});
        // Added only along with cities; outside this block an empty list would get two separators
        // in a row.
        entries.append({Kind::Separator, {}, {}});
    }
    entries.append({Kind::Welcome, QStringLiteral("Welcome"), {}});
    entries.append({Kind::Quit, QStringLiteral("Quit"), {}});
    return entries;
}

QString cityTimesText(const QList<City>& cities, const QDateTime& now, const QTimeZone& localZone,
                      int maxLines)
{
    // Sorting comes before the cut, so the cities left out are the easternmost at now.
    const QList<City> sorted = sortedByOffset(cities, now);
    // One line goes to the count when not every city fits.
    const qsizetype shown =
        maxLines > 0 && sorted.size() > maxLines ? qsizetype(maxLines) - 1 : sorted.size();
    QStringList lines;
    // Ten cities with maxLines 8 give 7 city lines and "and 3 more", 8 lines in all, while exactly
    // eight cities are all listed. With maxLines 1 and two cities the loop does not run and only
    // "and 2 more" remains. Zero or a negative maxLines sets no limit.
    for (qsizetype i = 0; i < shown; ++i) {
        const City& city = sorted[i];
        lines.append(city.name + QLatin1Char(' ') +
                     time::format(now, time::Pattern::Hour24Minute, city.timeZone) +
                     otherDay(city, now, localZone));
    }
    if (shown < sorted.size())
        lines.append(QStringLiteral("and %1 more").arg(sorted.size() - shown));
    // Joining puts no line feed after the last line and gives an empty string when there are no
    // cities.
    return lines.join(QLatin1Char('\n'));
}

} // namespace hourglide
