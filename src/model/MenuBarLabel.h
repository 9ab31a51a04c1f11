// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace hourglide {

class ClockState;

// "Sat May 23 | 23:41" in the system zone, followed by " [14:41]", the time in the location's zone,
// when that zone is known and its UTC offset at t differs from the system zone's.
QString labelText(const QDateTime& t, const std::optional<QString>& locationZoneID);

// A text that reserves the width of label in a panel: every digit becomes "0" and a one-digit day
// gains one, so the guide stays put while the minutes and days go by.
QString labelGuide(const QString& label);

// The text of the panel label. It reads the clock model's current instant (never the clock itself),
// so the label turns exactly when the model ticks.
class MenuBarLabel final {
public:
    // Empty when there is no clock model.
    static QString text(const ClockState* clock, const std::optional<QString>& locationZoneID);
};

} // namespace hourglide
