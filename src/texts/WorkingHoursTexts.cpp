// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorkingHoursTexts.h"

#include "WorkingHoursFormat.h"

#include <QStringList>

#include <array>

namespace hourglide {

namespace {

// Puts working hours into words from clock times and runs of working days. The spoken and the
// short form both split the days with hoursformat::dayRuns and treat a run alike: a single day
// stands alone, two neighbouring days are listed, and a longer run is named by its two ends. The
// command form takes its times and days from hoursformat as they are. Weekdays count from 1 for
// Sunday to 7 for Saturday.
constexpr std::array<const char*, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// weekday must be from 1 to 7, since the index is not checked.
QString dayName(int weekday)
{
    return QLatin1String(dayNames[size_t(weekday - 1)]);
}

QString shortDayName(int weekday)
{
    return dayName(weekday).left(3);
}

bool neighbours(int first, int last)
{
    // Wraps at the end of the week: 7 % 7 + 1 = 1, so Saturday and Sunday are neighbours.
    return first % 7 + 1 == last;
}

// "A", "A and B", "A, B and C".
QString spokenList(const QStringList& items)
{
    // value(0) gives an empty string for an empty list, where first() would not be allowed.
    if (items.size() < 2)
        return items.value(0);
    return QStringList(items.first(items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ") +
           items.last();
}

} // namespace

QString workDaysSpoken(WorkDays days)
{
    if (days.count() == 7)
        return QStringLiteral("every day");
    QStringList items;
    for (const auto& [first, last] : hoursformat::dayRuns(days)) {
        if (first == last) {
            items.append(dayName(first));
        } else if (neighbours(first, last)) {
            items.append(dayName(first));
            items.append(dayName(last));
        } else {
            items.append(dayName(first) + QStringLiteral(" to ") + dayName(last));
        }
    }
    return spokenList(items);
}

QString workDaysShort(WorkDays days)
{
    if (days.count() == 7)
        return QStringLiteral("Every day");
    QStringList items;
    for (const auto& [first, last] : hoursformat::dayRuns(days)) {
        if (first == last) {
            items.append(shortDayName(first));
        } else if (neighbours(first, last)) {
            // Two items rather than a range: Saturday and Sunday read "Sat, Sun".
            items.append(shortDayName(first));
            items.append(shortDayName(last));
        } else {
            items.append(shortDayName(first) + u'\u2013' + shortDayName(last));
        }
    }
    return items.join(QStringLiteral(", "));
}

QString workingHoursSpoken(const WorkingHours& hours)
{
    return hoursformat::clockText(hours.startMinute) + QStringLiteral(" to ") +
           hoursformat::clockText(hours.endMinute) +
           (hours.isOvernight() ? QStringLiteral(" the next day, ") : QStringLiteral(", ")) +
           workDaysSpoken(hours.days);
}

QString workingHoursShort(const WorkingHours& hours)
{
    return hoursformat::clockText(hours.startMinute) + u'\u2013' + hoursformat::clockText(hours.endMinute) +
           (hours.isOvernight() ? QStringLiteral(" next day, ") : QStringLiteral(", ")) +
           workDaysShort(hours.days);
}

QString workingHoursCommandText(const WorkingHours& hours)
{
    // Adds no words of its own for an overnight range, unlike the two forms above.
    return hoursformat::rangeText(hours.startMinute, hours.endMinute) + u' ' +
           hoursformat::dayListText(hours.days);
}

} // namespace hourglide
