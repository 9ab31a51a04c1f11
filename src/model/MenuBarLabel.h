// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace hourglide {

class ClockState;

// "Sat May 23 | 23:41" in the system zone, followed by " [14:41]", the time in the location's zone,
// when that zone is known and its UTC offset at t differs from the system zone's.
QString labelText(const QDateTime& t, const std::optional<QString>& locationZoneID);

// The cities shown in the panel label after its time, each as " · NAME HH:mm": the first
// City::maxPinned pinned ones in stored order, west to east at t. Empty when none is pinned.
QString pinnedCitiesText(const QList<City>& cities, const QDateTime& t);

// labelText followed by pinnedCitiesText.
QString labelText(const QDateTime& t, const std::optional<QString>& locationZoneID,
                  const QList<City>& cities);

// A text that reserves the width of label in a panel: every digit becomes "0" and a one-digit day
// gains one, so the guide stays put while the minutes and days go by.
QString labelGuide(const QString& label);

// The text of the panel label, with the model's pinned cities. It reads the clock model's current
// instant (never the clock itself), so the label turns exactly when the model ticks.
class MenuBarLabel final {
public:
    // Empty when there is no clock model.
    static QString text(const ClockState* clock, const std::optional<QString>& locationZoneID);
};

} // namespace hourglide
