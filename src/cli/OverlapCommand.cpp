// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "Clock.h"
#include "ClockState.h"
#include "OverlapCounts.h"
#include "TimeServices.h"

#include <QStringList>
#include <QTextStream>

namespace hourglide::cli {

// Prints the overlap counts for the saved cities as one line of numbers separated by spaces,
// counted from the start of the given day or, without one, from the state's current time.
int runOverlap(const Arguments& arguments)
{
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;

    // Stays null when no day is given; a bad one makes dayFromOption return false.
    QDate day;
    if (!dayFromOption(arguments, day))
        return exitUsage;

    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(arguments.command());
    // The 24 hours from the start of that day, or of today.
    const QDateTime start = day.isNull() ? state.now() : day.startOfDay(time::systemZone());
    QStringList counts;
    for (const int count : overlapCounts(state.cities(), start))
        counts.append(QString::number(count));
    QTextStream(stdout) << counts.join(u' ') << '\n';
    return exitOk;
}

} // namespace hourglide::cli
