// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QTimeZone>
#include <QtGlobal>

// The working-hours rules the city list, the overlap bar and the meeting texts share: the standard
// one (Monday to Friday, 09:00 to 17:00) and a city's own.
namespace hourglide {

// A set of weekdays, numbered as the calendar numbers them: 1 is Sunday, 7 is Saturday.
class WorkDays final {
public:
    constexpr WorkDays() = default;
    static constexpr WorkDays fromMask(quint8 mask) { return WorkDays(quint8(mask & allMask)); }
    // The days from first to last: range(2, 6) is Monday to Friday; range(6, 2) runs over the
    // week's end (Friday to Monday).
    static constexpr WorkDays range(int first, int last)
    {
        WorkDays days;
        for (int day = first;; day = day % 7 + 1) {
            days = days.with(day);
            if (day == last)
                break;
        }
        return days;
    }

    static constexpr WorkDays mondayToFriday() { return range(2, 6); }
    static constexpr WorkDays sundayToThursday() { return range(1, 5); }
    static constexpr WorkDays mondayToThursday() { return range(2, 5); }

    constexpr bool contains(int weekday) const
    {
        return weekday >= 1 && weekday <= 7 && (m_mask & (1u << (weekday - 1))) != 0;
    }
    constexpr WorkDays with(int weekday) const
    {
        return weekday >= 1 && weekday <= 7 ? WorkDays(quint8(m_mask | (1u << (weekday - 1)))) : *this;
    }
    constexpr WorkDays without(int weekday) const
    {
        return weekday >= 1 && weekday <= 7 ? WorkDays(quint8(m_mask & ~(1u << (weekday - 1)))) : *this;
    }
    constexpr bool isEmpty() const { return m_mask == 0; }
    constexpr int count() const
    {
        int n = 0;
        for (int day = 1; day <= 7; ++day)
            n += contains(day) ? 1 : 0;
        return n;
    }
    constexpr quint8 mask() const { return m_mask; }

    friend constexpr bool operator==(WorkDays, WorkDays) = default;

private:
    static constexpr quint8 allMask = 0x7f;
    constexpr explicit WorkDays(quint8 mask) : m_mask(mask) {}
    quint8 m_mask = 0;
};

// A city's working hours in its own zone: from start to end on each work day. When the end is not
// after the start the hours run overnight, into the morning after each work day.
struct WorkingHours {
    static constexpr int minutesPerDay = 24 * 60;
    // Times are whole five-minute steps.
    static constexpr int minuteStep = 5;
    static constexpr int meetingMinutes = 30;

    int startMinute = 9 * 60; // minutes after midnight
    int endMinute = 17 * 60;
    WorkDays days = WorkDays::mondayToFriday();

    // Monday to Friday, 09:00 to 17:00: every city's hours unless it has its own.
    static constexpr WorkingHours standard() { return {}; }

    constexpr bool isOvernight() const { return endMinute <= startMinute; }
    // Both times within the day and on the five-minute grid, and at least one work day.
    constexpr bool isValid() const
    {
        return isValidMinute(startMinute) && isValidMinute(endMinute) && !days.isEmpty();
    }
    static constexpr bool isValidMinute(int minute)
    {
        return minute >= 0 && minute < minutesPerDay && minute % minuteStep == 0;
    }

    friend constexpr bool operator==(const WorkingHours&, const WorkingHours&) = default;
};

// Saturday or Sunday in zone.
bool isWeekend(const QDateTime& t, const QTimeZone& zone);

// Whether a 30-minute meeting starting at t falls on a weekday in zone, starts at 09:00 or later
// and ends by 17:00 there.
bool isWorkingSlot(const QDateTime& t, const QTimeZone& zone);

// Whether a 30-minute meeting starting at t lies inside the hours in zone, on the wall clock there.
// Overnight hours: a meeting from the start on a work day until the hours end the next morning, or
// one from midnight that ends by the end on the day after a work day.
bool isWorkingSlot(const QDateTime& t, const QTimeZone& zone, const WorkingHours& hours);

// A day off at t in zone: not a work day, and not in the morning part of overnight hours that began
// the evening before. With the standard hours this is isWeekend.
bool isDayOff(const QDateTime& t, const QTimeZone& zone, const WorkingHours& hours);

} // namespace hourglide
