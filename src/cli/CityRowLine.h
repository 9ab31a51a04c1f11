// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityListRows.h"

#include <QString>

// A row of the city list as `cities` prints it, which `city` prints too.
namespace hourglide::cli {

// One TAB-separated line: highlight (*), working-hours dot, flag, name, day, 24hr, 12hr, zone,
// offset. Control characters in a saved name or flag become spaces, so a row stays one line.
QString cityRowLine(const CityRowValues& row);

} // namespace hourglide::cli
