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
constexpr int meetingMinutes = 30;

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

} // namespace hourglide
