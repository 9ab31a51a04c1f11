// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

// Whether a 30-minute meeting is in a city's working hours, worked out from the clocks the
// time-zone database shows there, without the code under test.
#include <QDateTime>
#include <QList>
#include <QTimeZone>

namespace hourglide::test {

struct HoursByDatabase {
    int start = 9 * 60; // minutes after midnight on the city's clocks
    int end = 17 * 60;  // not after start: the hours run overnight
    QList<int> days{Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday, Qt::Friday};
};

// The meeting starting at t, on the clocks in zone: from the start to the end on a work day; with
// overnight hours from the start on a work day, or until the end on the morning after one.
inline bool workingByDatabase(const QDateTime& t, const QTimeZone& zone,
                              const HoursByDatabase& hours = HoursByDatabase())
{
    const QDateTime local = t.toTimeZone(zone);
    const int minute = local.time().hour() * 60 + local.time().minute();
    const int weekday = local.date().dayOfWeek();
    const bool workDay = hours.days.contains(weekday);
    if (hours.end > hours.start)
        return workDay && minute >= hours.start && minute + 30 <= hours.end;
    const bool dayBeforeWorked = hours.days.contains(weekday == Qt::Monday ? Qt::Sunday : weekday - 1);
    return (workDay && minute >= hours.start && minute + 30 <= 24 * 60 + hours.end) ||
           (dayBeforeWorked && minute + 30 <= hours.end);
}

// A day off on the clocks in zone at t: not a work day, and not the morning of overnight hours
// that began the evening before.
inline bool dayOffByDatabase(const QDateTime& t, const QTimeZone& zone,
                             const HoursByDatabase& hours = HoursByDatabase())
{
    const QDateTime local = t.toTimeZone(zone);
    const int minute = local.time().hour() * 60 + local.time().minute();
    const int weekday = local.date().dayOfWeek();
    if (hours.days.contains(weekday))
        return false;
    const bool dayBeforeWorked = hours.days.contains(weekday == Qt::Monday ? Qt::Sunday : weekday - 1);
    return !(hours.end <= hours.start && minute < hours.end && dayBeforeWorked);
}

} // namespace hourglide::test
