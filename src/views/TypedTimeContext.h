// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "TimePhrase.h"

namespace hourglide {

class ClockState;

// What the planner's typed time is read against: the model's instant and cities, the system zone
// and the bundled place table. A phrase without a day word takes the planned day.
PhraseContext typedTimeContext(const ClockState& clock);

} // namespace hourglide
