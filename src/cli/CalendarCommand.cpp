// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "CalendarDays.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {

const QString command = QStringLiteral("calendar");

} // namespace

int runCalendar(const QStringList& arguments)
{
    const auto parsed = parseAtOnlyArguments(command, arguments);
    if (const int* stop = std::get_if<int>(&parsed))
        return *stop;
    const QDateTime instant = std::get<QDateTime>(parsed);

    // The popover opens on the month of the current instant, beside the month after it.
    QTextStream out(stdout);
    for (const QDateTime& month : {instant, calendar::followingMonth(instant)}) {
        for (const QString& line : calendar::monthGridLines(month, instant))
            out << line << '\n';
    }
    return exitOk;
}

} // namespace hourglide::cli
