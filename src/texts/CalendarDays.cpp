// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CalendarDays.h"

#include "TimeServices.h"

namespace hourglide::calendar {

// Works out what a month grid shows for a date: its rows of days, week numbers, title, colours and
// spoken texts. The functions keep no state. A caller takes the rows from monthWeeks, asks
// isInMonth about each day, gives that answer to isToday, and passes both on for the colour or the
// spoken text; monthGridLines walks the same path to print the grid. Use one zone throughout,
// since the start of a day in one zone can fall on the previous date in another.
QTimeZone zone()
{
    return time::systemZone();
}

QList<Week> monthWeeks(const QDateTime& date, const QTimeZone& zone)
{
    const auto month = time::monthInterval(date, zone);
    if (!month)
        return {};
    // The first row is the week that holds the first of the month. June 2024 began on a Saturday,
    // so its rows start on 27 May and 3, 10, 17 and 24 June; the next would start on 1 July, where
    // the month has ended, which makes five.
    const auto firstWeek = time::isoWeekInterval(month->start, zone);
    if (!firstWeek)
        return {};

    QList<Week> weeks;
    QDateTime rowStart = firstWeek->start;
    while (rowStart < month->end) {
        Week week;
        week.reserve(7);
        for (int offset = 0; offset < 7; ++offset) {
            // Each day is counted from the row's start in calendar days, as a day with a clock
            // change does not last 24 hours. A day that cannot be computed is left out, so a row
            // can hold fewer than seven.
            if (const auto day = time::addDays(rowStart, offset, zone))
                week.append(*day);
        }
        weeks.append(week);
        const auto next = time::addWeeks(rowStart, 1, zone);
        // Without a later start for the next row the loop would not end.
        if (!next || *next <= rowStart)
            break;
        rowStart = *next;
    }
    return weeks;
}

int weekNumber(const Week& week, const QDateTime& date, const QTimeZone& zone)
{
    // The first day decides for the whole row: one that starts on Monday 30 December 2024 shows
    // week 1, although two of its days are in 2024.
    const QDateTime& first = week.isEmpty() ? date : week.first();
    return time::components(first, zone).weekOfYear;
}

QString monthTitle(const QDateTime& date, const QTimeZone& zone)
{
    return time::format(date, time::Pattern::MonthYear, zone);
}

QDateTime followingMonth(const QDateTime& displayedMonth, const QTimeZone& zone)
{
    return time::addMonths(displayedMonth, 1, zone).value_or(displayedMonth);
}

QDateTime precedingMonth(const QDateTime& displayedMonth, const QTimeZone& zone)
{
    return time::addMonths(displayedMonth, -1, zone).value_or(displayedMonth);
}

QString daySpokenText(const QDateTime& day, bool inMonth, bool isToday, const QDateTime& date,
                      const QTimeZone& zone, bool isPlanned)
{
    // Weekday numbers of the system calendar: 1 is Sunday.
    static const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    const time::Components c = time::components(day, zone);
    // The weekday is held within 1 to 7 before it becomes an index from 0: Wednesday is 4 and
    // reads entry 3.
    QString text = QString::fromLatin1(weekdays[qBound(1, c.weekday, 7) - 1]) + QLatin1Char(' ') +
                   QString::number(c.day) + QLatin1Char(' ') + monthTitle(day, zone);
    if (isToday)
        text += QStringLiteral(", today");
    if (isPlanned)
        text += QStringLiteral(", planned");
    // Names the grid's month, while the text above names the day's own: in the June grid, 27 May
    // reads "Monday 27 May 2024, not in June 2024".
    if (!inMonth)
        text += QStringLiteral(", not in ") + monthTitle(date, zone);
    return text;
}

QDate dateOf(const QDateTime& day, const QTimeZone& zone)
{
    const time::Components c = time::components(day, zone);
    return QDate(c.year, c.month, c.day);
}

QString weekSpokenText(int weekNumber)
{
    return QStringLiteral("week ") + QString::number(weekNumber);
}

bool isInMonth(const QDateTime& day, const QDateTime& date, const QTimeZone& zone)
{
    const time::Components d = time::components(day, zone);
    const time::Components m = time::components(date, zone);
    // The year counts too, or June 2023 would belong to the grid of June 2024.
    return d.year == m.year && d.month == m.month;
}

bool isToday(const QDateTime& day, bool inMonth, const QDateTime& now, const QTimeZone& zone)
{
    // On 27 May the June grid, which also shows that day, leaves it unmarked; only the May grid
    // marks it.
    return inMonth && time::isSameDay(day, now, zone);
}

int dayNumber(const QDateTime& day, const QTimeZone& zone)
{
    return time::components(day, zone).day;
}

bool isWeekend(const QDateTime& day, const QTimeZone& zone)
{
    const int weekday = time::components(day, zone).weekday;
    // 1 is Sunday and 7 is Saturday, although the rows begin on Monday.
    return weekday == 1 || weekday == 7;
}

DayTextColor dayTextColor(const QDateTime& day, bool inMonth, bool isToday, const QTimeZone& zone)
{
    using Role = DayTextColor::Role;
    // Tested first, so today is white at the weekend as well.
    if (isToday)
        return {Role::White, 1.0};
    const bool weekend = isWeekend(day, zone);
    if (inMonth)
        return weekend ? DayTextColor{Role::Secondary, 0.55} : DayTextColor{Role::Primary, 1.0};
    // Weekends are fainter than weekdays here as they are inside the month, and both stay below
    // the 0.55 of a weekend in the month.
    return {Role::Secondary, weekend ? 0.25 : 0.4};
}

QStringList monthGridLines(const QDateTime& date, const QDateTime& now, const QTimeZone& zone)
{
    QStringList lines{monthTitle(date, zone)};
    for (const Week& week : monthWeeks(date, zone)) {
        QStringList days;
        for (const QDateTime& day : week) {
            const bool inMonth = isInMonth(day, date, zone);
            QString text = QString::number(dayNumber(day, zone));
            // Parentheses and the star exclude each other. The first row for June 2024 is 22, a
            // tab, then "(27) (28) (29) (30) (31) 1 2".
            if (!inMonth)
                text = QLatin1Char('(') + text + QLatin1Char(')');
            else if (isToday(day, inMonth, now, zone))
                text += QLatin1Char('*');
            days.append(text);
        }
        lines.append(QString::number(weekNumber(week, date, zone)) + QLatin1Char('\t') +
                     days.join(QLatin1Char(' ')));
    }
    return lines;
}

} // namespace hourglide::calendar
