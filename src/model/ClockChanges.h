// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace hourglide {

// A change of a zone's offset from UTC: clocks go forward or back, for daylight saving or because
// the zone's rules changed.
struct ClockChange {
    QDateTime at;         // the instant of the change
    int offsetBefore = 0; // seconds east of UTC until then
    int offsetAfter = 0;  // and from then on

    int amount() const { return offsetAfter - offsetBefore; }
    friend bool operator==(const ClockChange&, const ClockChange&) = default;
};

// The first change of zone's offset after the instant from, up to and including until, from the
// time-zone database. Transitions that change only a zone's name or its daylight-saving flag are
// not changes of the clocks and are passed over.
std::optional<ClockChange> nextClockChange(const QTimeZone& zone, const QDateTime& from,
                                           const QDateTime& until);

// The days ahead of the shown instant within which a city's row marks a change.
inline constexpr int clockChangeNoticeDays = 14;

} // namespace hourglide
