// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QtGlobal>

namespace hourglide {

// A tick later than this after its whole second means the timer has lost its phase.
inline constexpr qint64 maximumTickLagMs = 200;

// Milliseconds into the wall clock's second at msSinceEpoch (0–999, also before 1970).
constexpr qint64 msIntoSecond(qint64 msSinceEpoch)
{
    return ((msSinceEpoch % 1000) + 1000) % 1000;
}

// Milliseconds from msSinceEpoch to the next whole second (1–1000: on a whole second, the next one).
constexpr int delayToNextWholeSecond(qint64 msSinceEpoch)
{
    return int(1000 - msIntoSecond(msSinceEpoch));
}

// Whether a tick that fires at msSinceEpoch has drifted from the whole seconds (after a suspend, a
// step of the wall clock or a stalled event loop) and the timer should start again from the next one.
constexpr bool tickNeedsRealignment(qint64 msSinceEpoch)
{
    return msIntoSecond(msSinceEpoch) > maximumTickLagMs;
}

} // namespace hourglide
