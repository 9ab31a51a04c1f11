// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StatusColors.h"

#include "OverlapCounts.h"
#include "SemanticColors.h"

namespace hourglide {

// Maps states to colours; the switch has no default, so a compiler can warn when a new StatusDot
// lacks a case.
QColor statusDotColor(StatusDot dot)
{
    switch (dot) {
    case StatusDot::Working:
        return ui::systemGreen();
    case StatusDot::Off:
        return ui::systemRed();
    case StatusDot::Weekend:
        return ui::systemGray();
    }
    Q_UNREACHABLE();
}

QColor overlapCellColor(int count, int scale)
{
    // A count of 0 changes only the hue; its opacity still comes from overlapCellOpacity.
    return ui::withOpacity(count == 0 ? ui::systemGray() : ui::systemGreen(),
                           overlapCellOpacity(count, scale));
}

} // namespace hourglide
