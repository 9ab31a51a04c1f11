// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "TimeServices.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// What the meeting planner's title row and slider show.
namespace hourglide {

// The slider's position in hours: sliderHour while planning, else the local time of now
// (hour + minute / 60) in localZone.
double sliderValue(double sliderHour, const QDateTime& now, const QTimeZone& localZone = time::systemZone());

// The slider value as "HH:mm"; 24 reads "00:00".
QString plannerTimeText(double value);

// "(planning)" while a meeting time is chosen, else "(current)".
QString plannerModeText(double sliderHour);

class ClockState;

// The planned day as the planner names it, "Tue Mar 30"; empty while the planner covers today.
QString plannedDayText(const ClockState& clock);

// "Plan 30-min meeting at:" while the planner covers today; "Plan 30-min meeting on Tue Mar 30 at:"
// on another day.
QString plannerPromptText(const ClockState& clock);

// The time the title row shows: the slider value while the planner covers today; on another day
// the meeting's local time as the clocks show it, so a day when they change reads true.
QString plannerTitleTime(const ClockState& clock);

inline bool isPlanning(double sliderHour)
{
    return sliderHour >= 0;
}

} // namespace hourglide
