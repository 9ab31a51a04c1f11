// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QTimeZone>

// The working-hours rules the city list and the overlap bar share.
namespace hourglide {

// Saturday or Sunday in zone.
bool isWeekend(const QDateTime& t, const QTimeZone& zone);

// Whether a 30-minute meeting starting at t falls on a weekday in zone, starts at 09:00 or later
// and ends by 17:00 there.
bool isWorkingSlot(const QDateTime& t, const QTimeZone& zone);

} // namespace hourglide
