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

inline bool isPlanning(double sliderHour)
{
    return sliderHour >= 0;
}

} // namespace hourglide
