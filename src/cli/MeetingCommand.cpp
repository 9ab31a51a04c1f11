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
#include "MeetingInvitation.h"

#include <QTextStream>

#include <cstdio>

namespace hourglide::cli {

// Plans a meeting from the command line and prints it as text or as a calendar file. The options
// are all checked before a ClockState is built on the chosen instant; the time and day are then
// set on it, and the output is made from its meetingDate().
int runMeeting(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const QStringList& positionals = arguments.positionals();
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;
    std::optional<double> sliderHour;
    if (!positionals.isEmpty()) {
        // A bad time has already been reported by parsePlanningTime, so only the exit code is left
        // to return.
        sliderHour = parsePlanningTime(command, positionals.first());
        if (!sliderHour)
            return exitUsage;
    }
    QDate day;
    if (!dayFromOption(arguments, day))
        return exitUsage;
    // A day alone is refused; a time alone is accepted, and so is neither.
    if (!day.isNull() && !sliderHour)
        return usageError(command,
                          QStringLiteral("%1 needs a meeting time (HH:MM)").arg(typedName(Option::On)));

    // The state gets its time from this clock instead of the system's, so the output follows the
    // chosen instant.
    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    if (!day.isNull())
        state.planDay(day);
    if (arguments.isSet(Option::Ics)) {
        // As "Add to calendar" makes it: described by the text for the user's own cities.
        const QDateTime meeting = state.meetingDate();
        const QString description =
            state.cities().isEmpty() ? meetingCopyText(meeting) : meetingCopyText(state.cities(), meeting);
        const QByteArray file = invitationCalendar(meetingInvitation(meeting, description, state.now()));
        std::fwrite(file.constData(), 1, std::size_t(file.size()), stdout);
        // fwrite may leave bytes in the buffer, so a write error can first show up in this flush
        // and turn into exitFailure.
        return std::fflush(stdout) == 0 ? exitOk : exitFailure;
    }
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
