// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceRecord.h"

#include <QStringList>

namespace hourglide {

QString placeName(const PlaceRecord& place)
{
    // A present but empty locality still wins over the division; it is then dropped as empty.
    const QString first = place.locality ? *place.locality : place.subAdministrativeArea.value_or(QString());
    const QString second = place.country.value_or(QString());
    QStringList parts;
    if (!first.isEmpty())
        parts << first;
    if (!second.isEmpty())
        parts << second;
    return parts.join(QStringLiteral(", "));
}

} // namespace hourglide
