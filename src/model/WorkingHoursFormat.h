// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "WorkingHours.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

// Working hours written as text, the same in the saved list and on the command line: times as
// "10:00", hours as "10:00-19:00", days as "sun".."sat" and lists such as "sun-thu" or "mon,wed,fri".
namespace hourglide::hoursformat {

// "09:05" for 545.
QString clockText(int minute);
// "9:05" or "09:05" as minutes after midnight (00:00 to 23:59); none for anything else.
std::optional<int> parseClock(QStringView text);

// "10:00-19:00".
QString rangeText(int startMinute, int endMinute);
// Two times parted by "-"; none unless both parse.
std::optional<std::pair<int, int>> parseRange(QStringView text);

// "sun" … "sat" for weekday 1 … 7.
QString dayKey(int weekday);
// A day by its three-letter or full English name in any case ("Sun", "sunday"); none otherwise.
std::optional<int> parseDay(QStringView text);

// The days as keys, Sunday first: {"sun", "mon", "tue", "wed", "thu"}.
QStringList dayKeys(WorkDays days);

// The days as runs of neighbours (first, last), a run over the week's end (Friday to Monday) kept
// whole; listed from the first run, Sunday first, that does not carry on from the day before. One
// day alone is a run from itself to itself; every day is the one run (1, 7).
QList<std::pair<int, int>> dayRuns(WorkDays days);

// The shortest list that names the days: "mon-fri", "sun-thu", "mon,wed,fri", "fri-mon" (over the
// week's end), "mon-wed,fri"; "sun-sat" for every day; empty for none.
QString dayListText(WorkDays days);
// Days, and ranges of days from one to another (running on over the week's end), parted by commas;
// none for an empty list, an unknown day or a stray separator.
std::optional<WorkDays> parseDayList(QStringView text);

} // namespace hourglide::hoursformat
