// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "CityLines.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "MessageText.h"

#include "Clock.h"
#include "ClockChangeTexts.h"
#include "ClockChanges.h"
#include "ClockState.h"

#include <QRegularExpression>
#include <QTextStream>

namespace hourglide::cli {

namespace {

// The largest number of days accepted, also quoted in the error message. It must stay within three
// digits, or the pattern below would turn away allowed numbers.
constexpr int mostDays = 366;

} // namespace

int runChanges(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;
    // Used as it stands when the option for the days is not given.
    int days = clockChangeNoticeDays;
    if (arguments.isSet(Option::DaysAhead)) {
        const QString text = arguments.value(Option::DaysAhead);
        static const QRegularExpression digits(
            QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,3}")));
        // Text that is not one to three digits becomes 0, which the range check below rejects, so
        // both kinds of mistake share one message: "-5" and "1000" turn into 0, while "400" is
        // read and fails against mostDays.
        days = digits.match(text).hasMatch() ? text.toInt() : 0;
        if (days < 1 || days > mostDays)
            return usageError(command, QStringLiteral("invalid number of days %1 for %2 (expected 1 to %3)")
                                           .arg(quoted(text), typedName(Option::DaysAhead))
                                           .arg(mostDays));
    }

    // The model stands at the same instant that the search for changes starts from.
    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    QTextStream out(stdout);
    for (const CityClockChange& entry : cityClockChanges(state.cities(), *instant, days))
        out << tabLine(clockChangeFields(entry)) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
