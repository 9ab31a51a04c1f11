// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// What a name the user gives a city may be, and how a typed name finds its city.
namespace hourglide {

// In characters (code points), after trimming.
inline constexpr int maxCityNameLength = 64;

enum class CityNameProblem {
    Empty,
    TooLong,
    ControlCharacter, // a tab, a line break, a terminal escape…
};

// The name as it is kept: without white space at either end.
QString tidyCityName(const QString& name);

// Why the name, once tidied, cannot be a city's; none when it can.
std::optional<CityNameProblem> cityNameProblem(const QString& name);

// The length cityNameProblem measures: code points of the tidied name.
int cityNameLength(const QString& name);

// The text on one line, as a panel label or a line of a list shows it: control characters and line
// or paragraph separators (from a list edited by hand) become spaces.
QString singleLineText(QString text);

// The form names are matched in: without accents, case folded, composed; "Zürich", "zurich" and
// "ZU\u0308RICH" have the same key.
QString cityNameKey(QStringView name);

// The first city, in stored order, whose name matches name by its key; none when no city does.
std::optional<qsizetype> findCityByName(const QList<City>& cities, const QString& name);

} // namespace hourglide
