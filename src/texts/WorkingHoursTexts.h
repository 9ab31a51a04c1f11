// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "WorkingHours.h"

#include <QString>

// A city's working hours in words: spoken, short for a line on screen, and as the command line
// takes them.
namespace hourglide {

// "Sunday to Thursday", "Monday, Wednesday and Friday", "Friday to Monday", "every day".
QString workDaysSpoken(WorkDays days);
// "Sun–Thu", "Mon, Wed, Fri", "Fri–Mon", "Every day".
QString workDaysShort(WorkDays days);

// "10:00 to 19:00, Sunday to Thursday"; overnight "22:00 to 06:00 the next day, Monday to Friday".
QString workingHoursSpoken(const WorkingHours& hours);
// "10:00–19:00, Sun–Thu"; overnight "22:00–06:00 next day, Mon–Fri".
QString workingHoursShort(const WorkingHours& hours);
// "10:00-19:00 sun-thu", as `city hours` takes them.
QString workingHoursCommandText(const WorkingHours& hours);

} // namespace hourglide
