// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "TimeServices.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>

// How many cities fit a 30-minute meeting at each hour of the current local day.
namespace hourglide {

using HourCounts = std::array<int, 24>;

// Slot h is h hours after the start of now's day in localZone; each city counts by its own hours.
HourCounts overlapCounts(const QList<City>& cities, const QDateTime& now,
                         const QTimeZone& localZone = time::systemZone());

// One cell for screen readers: "15:00, 9 of 14 cities in working hours".
QString overlapCellSpokenText(int hour, int count, int cityCount);

// The largest count, never below 1.
int overlapScale(const HourCounts& counts);

// A cell's fill opacity: 0.15 when nobody fits (drawn gray), else from 0.2 up to 0.8 for the
// busiest hour (drawn green).
qreal overlapCellOpacity(int count, int scale);

} // namespace hourglide
