// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>

// What the month grids show, as plain functions so the widgets and `hourglide calendar` agree.
// Rows, week numbers and month membership follow the ISO 8601 calendar (weeks start on Monday, the
// first week has at least four days); day numbers, weekends and "today" follow the system calendar.
// Both work in the system zone; callers that ask many questions at once pass it in, since looking
// the system zone up costs a file-system check each time.
namespace hourglide::calendar {

// The system zone, as every function below uses by default.
QTimeZone zone();

using Week = QList<QDateTime>;

// The week rows of the month that contains date, Monday to Sunday, each day at its start. The first
// row may begin in the previous month and the last may end in the next; four to six rows.
QList<Week> monthWeeks(const QDateTime& date, const QTimeZone& zone = calendar::zone());

// The ISO week number shown at the start of a row: that of its first day (of date for an empty row).
int weekNumber(const Week& week, const QDateTime& date, const QTimeZone& zone = calendar::zone());

// "June 2024".
QString monthTitle(const QDateTime& date, const QTimeZone& zone = calendar::zone());

// The month one after displayedMonth, or displayedMonth itself when that cannot be computed.
QDateTime followingMonth(const QDateTime& displayedMonth, const QTimeZone& zone = calendar::zone());

// The month one before displayedMonth, or displayedMonth itself when that cannot be computed.
QDateTime precedingMonth(const QDateTime& displayedMonth, const QTimeZone& zone = calendar::zone());

// A day cell for screen readers: "Wednesday 12 June 2024", then ", today" when it is marked as
// today, ", planned" when the planner covers it, and ", not in May 2024" when it belongs to another
// month than the grid's (drawn for date).
QString daySpokenText(const QDateTime& day, bool inMonth, bool isToday, const QDateTime& date,
                      const QTimeZone& zone = calendar::zone(), bool isPlanned = false);

// The calendar date of a cell's day.
QDate dateOf(const QDateTime& day, const QTimeZone& zone = calendar::zone());
// A row's week number for screen readers: "week 51".
QString weekSpokenText(int weekNumber);

// Whether day falls in the month of the grid drawn for date.
bool isInMonth(const QDateTime& day, const QDateTime& date, const QTimeZone& zone = calendar::zone());

// Whether a cell is marked as today: it is today's date and belongs to the grid's month.
bool isToday(const QDateTime& day, bool inMonth, const QDateTime& now,
             const QTimeZone& zone = calendar::zone());

// The day-of-month number a cell shows.
int dayNumber(const QDateTime& day, const QTimeZone& zone = calendar::zone());

// Saturday or Sunday in the system calendar.
bool isWeekend(const QDateTime& day, const QTimeZone& zone = calendar::zone());

// The colour of a cell's number: white on today's accent, else the primary or secondary text colour
// at an opacity.
struct DayTextColor {
    enum class Role { White, Primary, Secondary };
    Role role;
    qreal opacity;

    friend bool operator==(const DayTextColor&, const DayTextColor&) = default;
};
DayTextColor dayTextColor(const QDateTime& day, bool inMonth, bool isToday,
                          const QTimeZone& zone = calendar::zone());

// The grid as lines of text: the title, then per week its number, a tab and the seven day numbers
// separated by blanks, a day of another month in parentheses and today followed by "*".
QStringList monthGridLines(const QDateTime& date, const QDateTime& now,
                           const QTimeZone& zone = calendar::zone());

} // namespace hourglide::calendar
