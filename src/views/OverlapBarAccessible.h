// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

namespace hourglide {

// Lets screen readers read the overlap bar as a table of one row and 24 cells, each saying its hour
// and how many cities are in working hours then ("15:00, 9 of 14 cities in working hours").
// Safe to call more than once.
void installOverlapBarAccessibility();

} // namespace hourglide
