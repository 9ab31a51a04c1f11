// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "ClockChanges.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// How the city list and `hourglide changes` tell of a coming change of the clocks.
namespace hourglide {

// "Clocks go back 1 h on Sun Oct 25 at 03:00": the day and time as the city's clocks read just
// before the change; amounts that are not whole hours read "30 min" or "1 h 30 min".
QString clockChangeText(const ClockChange& change);

// The offset from UTC: "UTC", "UTC+1", "UTC-3:30", "UTC+5:45".
QString utcOffsetText(int offsetSeconds);

// One city whose clocks change, as `hourglide changes` lists it.
struct CityClockChange {
    City city;
    ClockChange change;
};

// The first change of each city within days after at, ordered by the instant of the change, then
// west to east as at at (equal offsets in the list's order).
QList<CityClockChange> cityClockChanges(const QList<City>& cities, const QDateTime& at, int days);

// The TAB-separated fields of a line: flag, name, the local time just before the change
// ("Sun Oct 25 03:00"), the change ("-1h", "+0:30h") and the new offset ("UTC+1").
QStringList clockChangeFields(const CityClockChange& entry);

} // namespace hourglide
