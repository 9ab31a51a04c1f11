// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListRows.h"

#include "City.h"
#include "ClockChangeTexts.h"
#include "ClockChanges.h"
#include "ClockState.h"
#include "TimeServices.h"
#include "WorkingHours.h"
#include "WorkingHoursTexts.h"

#include <QStringList>

namespace hourglide {

// Builds the rows of the city list from the model and puts finished rows into words. cityListRows
// chooses the displayed instant, works out the anchor and system offsets for it once, sorts the
// cities and has cityRowValues fill a row for each. cityRowSpokenText and cityRowDotToolTip then
// read nothing but that row, so they agree with what it shows. The reference must be made for the
// same instant as the one passed as now, or the offset texts would not match the times beside
// them.
CityRowValues cityRowValues(const City& city, const QDateTime& now, const RowReference& reference)
{
    const QUuid& anchorCityID = reference.anchorCityID;
    const int cityOffset = time::utcOffset(city.timeZone, now);
    const bool anchor = anchorCityID == city.id;
    const WorkingHours hours = city.workingHours();
    const bool dayOff = isDayOff(now, city.timeZone, hours);
    CityRowValues row;
    row.id = city.id;
    row.flag = city.flag;
    row.name = city.name;
    // A date already begins with the weekday, so the day-off suffix that dayText adds is not
    // needed in that mode.
    row.dayText = reference.dates ? time::format(now, time::Pattern::WeekdayMonthDay, city.timeZone)
                                  : dayText(now, city.timeZone, time::systemZone(), dayOff);
    row.time24 = time::format(now, time::Pattern::Hour24Minute, city.timeZone);
    row.time12 = time::format(now, time::Pattern::Hour12Minute, city.timeZone);
    row.zoneID = time::identifierOf(city.timeZone);
    row.offsetText = offsetText(cityOffset, reference.anchorOffset, anchor);
    row.dot = statusDot(now, city.timeZone, hours);
    row.weekend = dayOff;
    row.anchor = anchor;
    row.highlighted = isHighlighted(city.id, anchorCityID, cityOffset, reference.systemOffset);
    // The variable hours above has a value for every city, but the row names only hours the city
    // has of its own; the spoken text and tooltip take an empty ownHours as "nothing to add".
    if (city.hours)
        row.ownHours = workingHoursSpoken(*city.hours);
    row.pinned = city.pinned;
    // The search starts at the displayed instant, so a planned day shows the changes that follow
    // it, not those near today.
    if (const auto change = nextClockChange(city.timeZone, now, now.addDays(clockChangeNoticeDays)))
        row.clockChange = clockChangeText(*change);
    return row;
}

QString cityRowSpokenText(const CityRowValues& row)
{
    QString dot = statusDotToolTip(row.dot);
    // Writing to index 0 needs a non-empty string, which statusDotToolTip gives for each StatusDot
    // value.
    dot[0] = dot[0].toLower();
    QStringList parts{row.name, row.dayText, row.time24, row.time12, row.zoneID, row.offsetText, dot};
    if (!row.ownHours.isEmpty())
        parts.append(row.ownHours);
    if (row.pinned)
        parts.append(QStringLiteral("shown in the panel"));
    // Only the first letter is lowered, for use inside the sentence: "clocks go back 1 h on Sun
    // Oct 25 at 03:00" keeps its day and month names.
    if (!row.clockChange.isEmpty())
        parts.append(row.clockChange.at(0).toLower() + row.clockChange.mid(1));
    return parts.join(QStringLiteral(", "));
}

QString cityRowDotToolTip(const CityRowValues& row)
{
    QString tip = statusDotToolTip(row.dot);
    if (!row.ownHours.isEmpty())
        tip += QStringLiteral("\nWorking hours ") + row.ownHours;
    return tip;
}

QList<CityRowValues> cityListRows(const ClockState& clock)
{
    QList<CityRowValues> rows;
    if (clock.cities().isEmpty())
        return rows;
    const QDateTime displayed = clock.meetingDate();
    // The system zone is read once per refresh, not once per row.
    const RowReference reference{clock.anchorOffset(displayed),
                                 time::utcOffset(time::systemZone(), displayed), clock.anchorCityID(),
                                 clock.isPlanningOtherDay()};
    const QList<City> sorted = sortedByOffset(clock.cities(), displayed);
    rows.reserve(sorted.size());
    for (const City& city : sorted)
        rows.append(cityRowValues(city, displayed, reference));
    return rows;
}

} // namespace hourglide
