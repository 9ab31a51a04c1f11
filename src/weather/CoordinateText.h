// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QGeoCoordinate>
#include <QStringView>

#include <optional>

namespace hourglide {

// "LAT,LON" in decimal degrees as typed on the command line ("48.8566,2.3522", blanks allowed after
// the comma); none unless both are finite and within ±90 and ±180.
std::optional<QGeoCoordinate> parseCoordinate(QStringView text);

} // namespace hourglide
