// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityListTexts.h"

#include <QColor>

// The colours the popover paints the states of the texts library in.
namespace hourglide {

// The working-hours dot: green, red or gray.
QColor statusDotColor(StatusDot dot);

// An overlap cell: gray when nobody fits, else green, at overlapCellOpacity.
QColor overlapCellColor(int count, int scale);

} // namespace hourglide
