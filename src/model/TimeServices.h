// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>
#include <QTimeZone>

#include <optional>

// The one place that knows about time zones, calendars and date formats. Every date text is made
// here with the C locale (English names, AM/PM, Western digits), a fixed pattern and an explicit zone.
namespace hourglide::time {

// The fixed patterns, named once. Comments give the pattern in UTS #35 symbols.
enum class Pattern {
    WeekdayMonthDay,           // "EEE MMM d"         Sat May 23
    Hour24Minute,              // "HH:mm"             09:05
    Hour12Minute,              // "h:mm a"            2:05 PM
    Weekday,                   // "EEE"               Sat
    WeekdayMonthDayTime,       // "EEE MMM d  HH:mm" Mon Mar 4  17:00
    MonthYear,                 // "MMMM yyyy"         June 2024
    WeekdayMonthDayHourMinute, // "EEE MMM d HH:mm" Sun Oct 25 03:00
    BasicUtc,                  // "yyyyMMdd'T'HHmmss'Z'" 20261025T010000Z, in UTC whatever the zone
};

// Formats the instant t as seen in zone.
QString format(const QDateTime& t, Pattern pattern, const QTimeZone& zone);

// Formats the instant t as clocks at offsetSeconds east of UTC show it: at a change of offset, how
// the clocks read just before it.
QString formatAtOffset(const QDateTime& t, Pattern pattern, int offsetSeconds);

// Parses "yyyy-MM-dd'T'HH:mm" as a wall-clock time in zone. The whole text must match.
std::optional<QDateTime> parseLocalMinute(QStringView text, const QTimeZone& zone);

// Looks an identifier up in the time-zone database. Only names the database lists are looked up
// (zones and links, "Europe/Kiev" as well as "Europe/Kyiv"), so text from outside never names a
// file and a POSIX rule such as "ABC-3" is no zone.
std::optional<QTimeZone> zoneFromIdentifier(QStringView identifier);

// The zone with a fixed offset of 0 seconds; it reports "UTC", which resolves again.
QTimeZone fallbackZone();

// The zone for the identifier, else the fallback zone.
QTimeZone zoneOrFallback(QStringView identifier);

// The identifier a zone reports.
QString identifierOf(const QTimeZone& zone);

// The process's system zone (TZ or /etc/localtime), read at each call.
QTimeZone systemZone();

// Signed seconds east of UTC that zone observes at t (daylight-saving aware).
int utcOffset(const QTimeZone& zone, const QDateTime& t);

// The zone's abbreviation at t ("CEST"), if it has one.
std::optional<QString> abbreviation(const QTimeZone& zone, const QDateTime& t);

// Instants a quarter of a year apart from now on, one in each season: a zone's abbreviations are
// those it shows at one of them. (Two half a year apart can both fall in a long summer time, as late
// March and late September do in North America.)
QList<QDateTime> seasonInstants(const QDateTime& now);

// Calendar fields of an instant in a zone (Gregorian). weekday: 1 = Sunday … 7 = Saturday;
// weekOfYear: ISO 8601 week (weeks start on Monday, the first week has at least 4 days).
struct Components {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int weekday = 0;
    int weekOfYear = 0;
};
Components components(const QDateTime& t, const QTimeZone& zone);

// Converts QDate::dayOfWeek (1 = Monday … 7 = Sunday) to the calendar's numbering (1 = Sunday).
int weekdayNumber(const QDate& date);

// The first instant of the day that contains t in zone.
QDateTime startOfDay(const QDateTime& t, const QTimeZone& zone);

// Whether t falls on the same calendar day as now, in zone.
bool isSameDay(const QDateTime& t, const QDateTime& now, const QTimeZone& zone);

// t plus n days, weeks or months in zone, keeping the wall-clock time. A day the target month lacks
// becomes its last day (31 January + 1 month = the last day of February). None when the result
// cannot be represented.
std::optional<QDateTime> addDays(const QDateTime& t, int n, const QTimeZone& zone);
std::optional<QDateTime> addWeeks(const QDateTime& t, int n, const QTimeZone& zone);
std::optional<QDateTime> addMonths(const QDateTime& t, int n, const QTimeZone& zone);

// A half-open interval [start, end).
struct Interval {
    QDateTime start;
    QDateTime end;
};
// The month that contains t in zone.
std::optional<Interval> monthInterval(const QDateTime& t, const QTimeZone& zone);
// The ISO week (Monday to Sunday) that contains t in zone.
std::optional<Interval> isoWeekInterval(const QDateTime& t, const QTimeZone& zone);

// Midnight at the start of the given date in zone; none for a date that does not exist.
std::optional<QDateTime> midnight(int year, int month, int day, const QTimeZone& zone);

// The instants at which clocks in zone show time on date: one, none when the time falls into a gap
// where clocks go forward, two (earlier first) when it comes twice as clocks go back.
QList<QDateTime> instantsAtWallClock(QDate date, QTime time, const QTimeZone& zone);

// A calendar date written "yyyy-MM-dd"; none when the text has another shape or the date does not
// exist (2027-02-30).
std::optional<QDate> parseIsoDate(QStringView text);

// An ISO 8601 instant with "Z" or an offset, as typed on the command line.
std::optional<QDateTime> parseIsoInstant(QStringView text);

} // namespace hourglide::time
