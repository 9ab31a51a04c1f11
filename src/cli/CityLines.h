// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>

namespace hourglide {
class ClockState;
struct CityRowValues;
} // namespace hourglide

// The lines `cities`, `convert` and `city` print.
namespace hourglide::cli {

// Control characters (tabs, line breaks, terminal escapes) in text from the saved list become
// spaces, so one row stays one line of TAB-separated fields.
QString singleLineField(QString text);

// Fields joined by TABs, each made one line.
QString tabLine(const QStringList& fields);

// One row of the city list: highlight (*), working-hours dot, flag, name, day, 24hr, 12hr, zone,
// offset, TAB-separated. `city` prints a row it changed so.
QString cityRowLine(const CityRowValues& row);

// Prints the city list as the popover shows it at the model's displayed instant: one line per city
// (highlight, dot, flag, name, day, 24hr, 12hr, zone, offset), or "No cities yet".
void printCityList(const ClockState& state);

} // namespace hourglide::cli
