// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <Qt>

#include <array>

// The eight columns the city list's header and rows share, so titles stand over their cells.
namespace hourglide::columns {

struct Column {
    int width;
    Qt::Alignment alignment;
};

inline constexpr int spacing = 14;
// Rows pad their cells by this much on the left and right, inside the highlight; the header has no
// such padding, so each cell sits this far right of its title.
inline constexpr int horizontalPadding = 4;

inline constexpr int dot = 0, flag = 1, city = 2, day = 3, time24 = 4, time12 = 5, zone = 6, offset = 7;

inline constexpr std::array<Column, 8> all{{
    {8, Qt::AlignLeft | Qt::AlignVCenter},
    {22, Qt::AlignHCenter | Qt::AlignVCenter},
    {110, Qt::AlignLeft | Qt::AlignVCenter},
    {110, Qt::AlignLeft | Qt::AlignVCenter},
    {60, Qt::AlignRight | Qt::AlignVCenter},
    {90, Qt::AlignLeft | Qt::AlignVCenter},
    {180, Qt::AlignLeft | Qt::AlignVCenter},
    {70, Qt::AlignRight | Qt::AlignVCenter},
}};

} // namespace hourglide::columns
