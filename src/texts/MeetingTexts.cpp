// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingTexts.h"

#include "ClockState.h"

#include <cmath>

namespace hourglide {

// Words the planner's title, prompt and slider position. A negative sliderHour means no time is
// chosen, and the slider then follows the local clock. The functions taking a ClockState build on
// the plain ones and switch on whether the planner covers another day.
double sliderValue(double sliderHour, const QDateTime& now, const QTimeZone& localZone)
{
    if (isPlanning(sliderHour))
        return sliderHour;
    const time::Components local = time::components(now, localZone);
    return local.hour + local.minute / 60.0;
}

QString plannerTimeText(double value)
{
    const double whole = std::trunc(value);
    const long long hour = static_cast<long long>(whole) % 24;
    // Rounding makes up for binary fractions: 14.35 - 14 times 60 comes out just under 21, and
    // truncation would show 14:20.
    const long long minute = std::llround((value - whole) * 60.0);
    return QString::asprintf("%02lld:%02lld", hour, minute);
}

QString plannerModeText(double sliderHour)
{
    return isPlanning(sliderHour) ? QStringLiteral("(planning)") : QStringLiteral("(current)");
}

QString plannedDayText(const ClockState& clock)
{
    if (!clock.isPlanningOtherDay())
        return QString();
    return time::format(clock.planningDayStart(), time::Pattern::WeekdayMonthDay, time::systemZone());
}

QString plannerPromptText(const ClockState& clock)
{
    // An empty day text doubles as the sign for today, so the prompt and the planned day share one
    // condition.
    const QString day = plannedDayText(clock);
    if (day.isEmpty())
        return QStringLiteral("Plan 30-min meeting at:");
    return QStringLiteral("Plan 30-min meeting on %1 at:").arg(day);
}

QString plannerTitleTime(const ClockState& clock)
{
    if (!clock.isPlanningOtherDay())
        return plannerTimeText(sliderValue(clock.sliderHour(), clock.now()));
    return time::format(clock.meetingDate(), time::Pattern::Hour24Minute, time::systemZone());
}

} // namespace hourglide
