// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CoordinateText.h"

#include <QList>
#include <QStringView>

#include <cmath>

namespace hourglide {

namespace {

std::optional<double> degrees(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<QGeoCoordinate> parseCoordinate(QStringView text)
{
    const QList<QStringView> parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = degrees(parts[0]);
    const std::optional<double> longitude = degrees(parts[1]);
    // The limits themselves are accepted: "90,-180" gives a coordinate, "90.1,0" gives none.
    if (!latitude || !longitude || std::fabs(*latitude) > 90.0 || std::fabs(*longitude) > 180.0)
        return std::nullopt;
    return QGeoCoordinate(*latitude, *longitude);
}

} // namespace hourglide
