// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorkingHours.h"

#include "TimeServices.h"

namespace hourglide {

namespace {

constexpr int sunday = 1;
constexpr int saturday = 7;
constexpr int dayStartMinute = 9 * 60;
constexpr int dayEndMinute = 17 * 60;
constexpr int meetingMinutes = WorkingHours::meetingMinutes;

int previousWeekday(int weekday)
{
    return weekday == sunday ? saturday : weekday - 1;
}

} // namespace

bool isWeekend(const QDateTime& t, const QTimeZone& zone)
{
    const int weekday = time::components(t, zone).weekday;
    return weekday == sunday || weekday == saturday;
}

bool isWorkingSlot(const QDateTime& t, const QTimeZone& zone)
{
    const time::Components local = time::components(t, zone);
    if (local.weekday == sunday || local.weekday == saturday)
        return false;
    const int minute = local.hour * 60 + local.minute;
    return minute >= dayStartMinute && minute + meetingMinutes <= dayEndMinute;
}

bool isWorkingSlot(const QDateTime& t, const QTimeZone& zone, const WorkingHours& hours)
{
    const time::Components local = time::components(t, zone);
    const int minute = local.hour * 60 + local.minute;
    const bool workDay = hours.days.contains(local.weekday);
    if (!hours.isOvernight())
        return workDay && minute >= hours.startMinute && minute + meetingMinutes <= hours.endMinute;
    // Hours that began on a work day run on past midnight until the end on the next day, so a
    // meeting from the start fits as long as it ends by then (an end at midnight leaves none of
    // the next day).
    if (workDay && minute >= hours.startMinute &&
        minute + meetingMinutes <= WorkingHours::minutesPerDay + hours.endMinute)
        return true;
    return hours.days.contains(previousWeekday(local.weekday)) && minute + meetingMinutes <= hours.endMinute;
}

bool isDayOff(const QDateTime& t, const QTimeZone& zone, const WorkingHours& hours)
{
    const time::Components local = time::components(t, zone);
    if (hours.days.contains(local.weekday))
        return false;
    const int minute = local.hour * 60 + local.minute;
    const bool inOvernightTail = hours.isOvernight() && minute < hours.endMinute &&
                                 hours.days.contains(previousWeekday(local.weekday));
    return !inOvernightTail;
}

} // namespace hourglide
