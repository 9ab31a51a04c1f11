// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "PlanningTime.h"

#include "Clock.h"
#include "ClockState.h"
#include "MeetingCopyText.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {

const QString command = QStringLiteral("meeting");

} // namespace

int runMeeting(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Print the text \"Copy times\" puts on the clipboard: the meeting at HH:MM today (00:00 to 24:00 "
        "in half hours), or now, in seven cities."));
    const QCommandLineOption at = atOption();
    parser.addOption(at);
    // The brackets only mark the argument as optional in the help text; the parser doesn't enforce
    // a count, so the number is checked by hand below.
    parser.addPositionalArgument(QStringLiteral("HH:MM"), QStringLiteral("Start of the meeting today."),
                                 QStringLiteral("[HH:MM]"));
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    const QStringList positionals = parser.positionalArguments();
    // Index 1 is the first argument too many: with "09:00 10:00" the message names '10:00'. Having
    // none is fine and means the meeting is now.
    if (positionals.size() > 1)
        return usageError(QStringLiteral("%1: unexpected argument '%2'").arg(command, positionals.at(1)));
    const auto instant = instantFromOption(parser, at);
    if (!instant)
        return exitUsage;
    // Stays empty without an argument, which leaves the state's slider untouched; a given 00:00 is
    // still a value.
    std::optional<double> sliderHour;
    if (!positionals.isEmpty()) {
        sliderHour = parsePlanningTime(command, positionals.first());
        if (!sliderHour)
            return exitUsage;
    }

    ManualClock clock(*instant);
    ClockState state(clock);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    // meetingDate() is read only after the slider hour is set, so the text is for the requested
    // start.
    QTextStream(stdout) << meetingCopyText(state.meetingDate()) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
