// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityListTexts.h"

#include "WorkingHours.h"

#include <cmath>
#include <cstdlib>

namespace hourglide {

// Derives the small texts and states of a city row from an instant, zones and offsets, keeping no
// state between calls. The dot and the day text each come in two forms: one judges days off by the
// standard weekend, the other by the caller's hours or flag. Offsets are in seconds throughout,
// and offsetText handles equal ones itself before it leaves the wording of a distance to
// signedHoursText.
StatusDot statusDot(const QDateTime& now, const QTimeZone& cityZone)
{
    if (isWeekend(now, cityZone))
        return StatusDot::Weekend;
    return isWorkingSlot(now, cityZone) ? StatusDot::Working : StatusDot::Off;
}

StatusDot statusDot(const QDateTime& now, const QTimeZone& cityZone, const WorkingHours& hours)
{
    // The day off is tested first, so it wins whatever the time of day.
    if (isDayOff(now, cityZone, hours))
        return StatusDot::Weekend;
    return isWorkingSlot(now, cityZone, hours) ? StatusDot::Working : StatusDot::Off;
}

QString statusDotToolTip(StatusDot dot)
{
    switch (dot) {
    case StatusDot::Working:
        return QStringLiteral("In working hours");
    case StatusDot::Off:
        return QStringLiteral("Outside working hours");
    case StatusDot::Weekend:
        return QStringLiteral("Weekend");
    }
    // Each enumerator returns above. A new StatusDot value needs a case here and in statusDotName,
    // since running into Q_UNREACHABLE is undefined behaviour.
    Q_UNREACHABLE();
}

QString statusDotName(StatusDot dot)
{
    switch (dot) {
    case StatusDot::Working:
        return QStringLiteral("working");
    case StatusDot::Off:
        return QStringLiteral("off");
    case StatusDot::Weekend:
        return QStringLiteral("weekend");
    }
    Q_UNREACHABLE();
}

QString dayText(const QDateTime& now, const QTimeZone& cityZone, const QTimeZone& localZone)
{
    return dayText(now, cityZone, localZone, isWeekend(now, cityZone));
}

QString dayText(const QDateTime& now, const QTimeZone& cityZone, const QTimeZone& localZone, bool dayOff)
{
    // One instant read on two calendars: the dates decide the text, not the hours between the
    // zones.
    const time::Components city = time::components(now, cityZone);
    const time::Components local = time::components(now, localZone);
    QString text;
    if (city.year == local.year && city.month == local.month && city.day == local.day) {
        text = QStringLiteral("Today");
    } else {
        // Both dates as midnight in one zero-offset zone, so their distance is whole days.
        const QTimeZone utc = time::zoneOrFallback(u"UTC");
        const QDateTime cityDate = time::midnight(city.year, city.month, city.day, utc).value_or(now);
        const QDateTime localDate = time::midnight(local.year, local.month, local.day, utc).value_or(now);
        // Positive when the city's date is ahead. March 1 there and February 28 here in a common
        // year are 86400 s apart, giving 1 and "Tomorrow"; subtracting the day numbers would give
        // -27.
        const double days = double(localDate.secsTo(cityDate)) / 86400.0;
        const long rounded = std::lround(days);
        // Zones can lie 26 hours apart (UTC-12 and UTC+14), so the dates can differ by two days;
        // the city's date is written out then.
        if (rounded == -1)
            text = QStringLiteral("Yesterday");
        else if (rounded == 1)
            text = QStringLiteral("Tomorrow");
        else
            text = time::format(now, time::Pattern::WeekdayMonthDay, cityZone);
    }
    if (dayOff)
        text += QStringLiteral(" (") + time::format(now, time::Pattern::Weekday, cityZone) + u')';
    return text;
}

QString offsetText(int cityOffset, int anchorOffset, bool isAnchor)
{
    // Another city that shares the anchor's offset reads "local". This test has to come first,
    // because signedHoursText would turn a distance of zero into "-0h".
    if (cityOffset == anchorOffset)
        return isAnchor ? QStringLiteral("anchor") : QStringLiteral("local");
    return signedHoursText(qint64(cityOffset) - anchorOffset);
}

QString signedHoursText(qint64 seconds)
{
    const QChar sign = seconds > 0 ? u'+' : u'-';
    // The sign is set apart so that the divisions work on a positive number: 19800 gives 5 hours
    // and 330 - 300 = 30 minutes, "+5:30h"; -28800 gives "-8h".
    const qint64 magnitude = std::llabs(seconds);
    const qint64 hours = magnitude / 3600;
    const qint64 minutes = magnitude / 60 - 60 * hours;
    if (minutes == 0)
        return sign + QString::number(hours) + u'h';
    return sign + QString::number(hours) + u':' + QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0')) +
           u'h';
}

bool isHighlighted(const QUuid& cityID, const QUuid& anchorCityID, int cityOffset, int systemOffset)
{
    if (cityID == anchorCityID)
        return true;
    return anchorCityID.isNull() && cityOffset == systemOffset;
}

} // namespace hourglide
