/*
 * Turns the clock's cities into plain values that a row can show without further calculation. The
 * list function reads the displayed instant, the anchor's offset and its id once, sorts the
 * cities, and passes the same three to the per-city function for each row.
 */
#include "CityListRows.h"

#include "City.h"
#include "ClockState.h"
#include "TimeServices.h"
#include "WorkingHours.h"

namespace hourglide {

CityRowValues cityRowValues(const City& city, const QDateTime& now, int anchorOffset,
                            const QUuid& anchorCityID)
{
    // Computed for this instant rather than kept per zone, since a zone's offset can change during
    // the year.
    const int cityOffset = time::utcOffset(city.timeZone, now);
    const bool anchor = anchorCityID == city.id;
    CityRowValues row;
    row.id = city.id;
    row.flag = city.flag;
    row.name = city.name;
    row.dayText = dayText(now, city.timeZone);
    row.time24 = time::format(now, time::Pattern::Hour24Minute, city.timeZone);
    row.time12 = time::format(now, time::Pattern::Hour12Minute, city.timeZone);
    row.zoneID = time::identifierOf(city.timeZone);
    row.offsetText = offsetText(cityOffset, anchorOffset, anchor);
    row.dot = statusDot(now, city.timeZone);
    row.weekend = isWeekend(now, city.timeZone);
    row.anchor = anchor;
    row.highlighted =
        isHighlighted(city.id, anchorCityID, cityOffset, time::utcOffset(time::systemZone(), now));
    return row;
}

QList<CityRowValues> cityListRows(const ClockState& clock)
{
    QList<CityRowValues> rows;
    // With no cities the clock is asked for nothing more, and the empty result makes CityList show
    // its note.
    if (clock.cities().isEmpty())
        return rows;
    // Sorting and texts share this instant, so a row's place agrees with the offset it shows.
    const QDateTime displayed = clock.meetingDate();
    const int anchorOffset = clock.anchorOffset(displayed);
    const QUuid anchorCityID = clock.anchorCityID();
    const QList<City> sorted = sortedByOffset(clock.cities(), displayed);
    rows.reserve(sorted.size());
    for (const City& city : sorted)
        rows.append(cityRowValues(city, displayed, anchorOffset, anchorCityID));
    return rows;
}

} // namespace hourglide
