// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorkingHoursFormat.h"

#include <QRegularExpression>

#include <array>

namespace hourglide::hoursformat {

namespace {

// Converts working hours to short texts and back. Clock times are minutes after midnight and a
// range is two of them around a dash. A day list is built by grouping the set into runs of
// neighbouring days, and the parser expands such runs into a set again. Weekdays run from 1
// (Sunday) to 7 (Saturday), so both name tables must start with Sunday and are indexed by weekday
// - 1. The parsers return nothing for text they cannot read, never a partial result.
constexpr std::array<const char*, 7> shortNames{"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
constexpr std::array<const char*, 7> fullNames{"sunday",   "monday", "tuesday", "wednesday",
                                               "thursday", "friday", "saturday"};

int next(int weekday)
{
    return weekday % 7 + 1;
}

int previous(int weekday)
{
    return weekday == 1 ? 7 : weekday - 1;
}

} // namespace

QString clockText(int minute)
{
    return QStringLiteral("%1:%2")
        .arg(minute / 60, 2, 10, QLatin1Char('0'))
        .arg(minute % 60, 2, 10, QLatin1Char('0'));
}

// The hour may have one digit but the minute needs two: "9:05" gives 545, while "9:5" and "24:00"
// give none.
std::optional<int> parseClock(QStringView text)
{
    static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.toString());
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.capturedView(1).toInt();
    const int minute = match.capturedView(2).toInt();
    if (hour > 23 || minute > 59)
        return std::nullopt;
    return hour * 60 + minute;
}

QString rangeText(int startMinute, int endMinute)
{
    return clockText(startMinute) + u'-' + clockText(endMinute);
}

// Spaces around the dash are not trimmed, so they make the parse fail. The order of the times is
// not checked: "22:00-06:00" gives {1320, 360}, which WorkingHours treats as overnight.
std::optional<std::pair<int, int>> parseRange(QStringView text)
{
    const qsizetype dash = text.indexOf(u'-');
    if (dash < 0)
        return std::nullopt;
    const auto start = parseClock(text.first(dash));
    const auto end = parseClock(text.sliced(dash + 1));
    if (!start || !end)
        return std::nullopt;
    return std::pair{*start, *end};
}

QString dayKey(int weekday)
{
    if (weekday < 1 || weekday > 7)
        return {};
    return QLatin1String(shortNames[size_t(weekday - 1)]);
}

std::optional<int> parseDay(QStringView text)
{
    for (int day = 1; day <= 7; ++day) {
        if (text.compare(QLatin1String(shortNames[size_t(day - 1)]), Qt::CaseInsensitive) == 0 ||
            text.compare(QLatin1String(fullNames[size_t(day - 1)]), Qt::CaseInsensitive) == 0)
            return day;
    }
    return std::nullopt;
}

QStringList dayKeys(WorkDays days)
{
    QStringList keys;
    for (int day = 1; day <= 7; ++day) {
        if (days.contains(day))
            keys.append(dayKey(day));
    }
    return keys;
}

QList<std::pair<int, int>> dayRuns(WorkDays days)
{
    if (days.isEmpty())
        return {};
    // With all seven days set no day starts a run, so the search below would never end; nor would
    // it for an empty set.
    if (days.count() == 7)
        return {{1, 7}};
    // Some day is off, so every run ends.
    int day = 1;
    // Starts at a day whose predecessor is off, so a run over the week's end stays whole: for
    // Saturday, Sunday and Monday it skips 1 and 2, stops at 7 and yields {7, 2}.
    while (!days.contains(day) || days.contains(previous(day)))
        ++day;
    QList<std::pair<int, int>> runs;
    // Counts the days examined, not the weekday, because day wraps past 7.
    for (int looked = 0; looked < 7;) {
        if (!days.contains(day)) {
            day = next(day);
            ++looked;
            continue;
        }
        const int start = day;
        int end = day;
        for (++looked; days.contains(next(end)); ++looked)
            end = next(end);
        runs.append({start, end});
        day = next(end);
    }
    return runs;
}

QString dayListText(WorkDays days)
{
    QStringList parts;
    for (const auto& [first, last] : dayRuns(days)) {
        // Two neighbouring days are listed ("sat,sun"); three or more become a range ("mon-fri").
        if (first == last)
            parts.append(dayKey(first));
        else if (next(first) == last)
            parts.append(dayKey(first) + u',' + dayKey(last));
        else
            parts.append(dayKey(first) + u'-' + dayKey(last));
    }
    return parts.join(u',');
}

std::optional<WorkDays> parseDayList(QStringView text)
{
    WorkDays days;
    // Empty items are kept, so "mon,,tue" is refused.
    const QList<QStringView> items = text.split(u',');
    for (const QStringView raw : items) {
        const QStringView item = raw.trimmed();
        const qsizetype dash = item.indexOf(u'-');
        if (dash < 0) {
            const auto day = parseDay(item);
            if (!day)
                return std::nullopt;
            days = days.with(*day);
            continue;
        }
        const auto first = parseDay(item.first(dash).trimmed());
        const auto last = parseDay(item.sliced(dash + 1).trimmed());
        if (!first || !last)
            return std::nullopt;
        // Tests for the last day after adding it, so "fri-mon" wraps through 6, 7, 1, 2 and
        // "mon-mon" gives one day.
        for (int day = *first;; day = next(day)) {
            days = days.with(day);
            if (day == *last)
                break;
        }
    }
    if (days.isEmpty())
        return std::nullopt;
    return days;
}

} // namespace hourglide::hoursformat
