// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "PlanningTime.h"

#include "Clock.h"
#include "ClockState.h"
#include "MeetingCopyText.h"

#include <QTextStream>

namespace hourglide::cli {

int runMeeting(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const QStringList& positionals = arguments.positionals();
    const auto instant = instantFromOption(arguments);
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
    if (!arguments.isSet(Option::Mine)) {
        out << meetingCopyText(state.meetingDate()) << '\n';
    } else if (state.cities().isEmpty()) {
        out << "No cities yet\n";
    } else {
        out << meetingCopyText(state.cities(), state.meetingDate()) << '\n';
    }
    return exitOk;
}

} // namespace hourglide::cli
