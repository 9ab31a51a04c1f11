// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "CalendarDays.h"

#include <QTextStream>

namespace hourglide::cli {

int runCalendar(const Arguments& arguments)
{
    const auto given = instantFromOption(arguments);
    if (!given)
        return exitUsage;
    const QDateTime& instant = *given;

    // The popover opens on the month of the current instant, beside the month after it.
    QTextStream out(stdout);
    for (const QDateTime& month : {instant, calendar::followingMonth(instant)}) {
        for (const QString& line : calendar::monthGridLines(month, instant))
            out << line << '\n';
    }
    return exitOk;
}

} // namespace hourglide::cli
