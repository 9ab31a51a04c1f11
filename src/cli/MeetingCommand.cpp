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
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    const QStringList positionals = parser.positionalArguments();
    const auto instant = instantFromOption(parser, command);
    if (!instant)
        return exitUsage;
    std::optional<double> sliderHour;
    if (!positionals.isEmpty()) {
        sliderHour = parsePlanningTime(command, positionals.first());
        if (!sliderHour)
            return exitUsage;
    }

    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    QTextStream out(stdout);
    if (!parser.isSet(QStringLiteral("mine"))) {
        out << meetingCopyText(state.meetingDate()) << '\n';
    } else if (state.cities().isEmpty()) {
        out << "No cities yet\n";
    } else {
        out << meetingCopyText(state.cities(), state.meetingDate()) << '\n';
    }
    return exitOk;
}

} // namespace hourglide::cli
