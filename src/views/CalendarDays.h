#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the month grids show, as plain functions so the widgets and `hourglide calendar` agree.
// Rows, week numbers and month membership follow the ISO 8601 calendar (weeks start on Monday, the
// first week has at least four days); day numbers, weekends and "today" follow the system calendar.
// Both work in the system zone.
namespace hourglide::calendar {

using Week = QList<QDateTime>;

// The week rows of the month that contains date, Monday to Sunday, each day at its start. The first
// row may begin in the previous month and the last may end in the next; four to six rows.
QList<Week> monthWeeks(const QDateTime& date);

// The ISO week number shown at the start of a row: that of its first day (of date for an empty row).
int weekNumber(const Week& week, const QDateTime& date);

// "June 2024".
QString monthTitle(const QDateTime& date);

// The month one after displayedMonth, or displayedMonth itself when that cannot be computed.
QDateTime followingMonth(const QDateTime& displayedMonth);

// Whether day falls in the month of the grid drawn for date.
bool isInMonth(const QDateTime& day, const QDateTime& date);

// Whether a cell is marked as today: it is today's date and belongs to the grid's month.
bool isToday(const QDateTime& day, bool inMonth, const QDateTime& now);

// The day-of-month number a cell shows.
int dayNumber(const QDateTime& day);

// Saturday or Sunday in the system calendar.
bool isWeekend(const QDateTime& day);

// The colour of a cell's number: white on today's accent, else the primary or secondary text colour
// at an opacity.
struct DayTextColor {
    enum class Role { White, Primary, Secondary };
    Role role;
    qreal opacity;

    friend bool operator==(const DayTextColor&, const DayTextColor&) = default;
};
DayTextColor dayTextColor(const QDateTime& day, bool inMonth, bool isToday);

// The grid as lines of text: the title, then per week its number, a tab and the seven day numbers
// separated by blanks, a day of another month in parentheses and today followed by "*".
QStringList monthGridLines(const QDateTime& date, const QDateTime& now);

} // namespace hourglide::calendar
