// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "Commands.h"
#include "MessageText.h"

#include "CoordinateText.h"
#include "OfflineReverseGeocoder.h"
#include "PlaceRecord.h"
#include "WeatherTexts.h"

#include <QTextStream>

namespace hourglide::cli {

// Names the place at a typed coordinate using the offline geocoder. Text that parseCoordinate
// cannot read ends in a usage error before any lookup.
int runPlace(const Arguments& arguments)
{
    const QString& command = arguments.command();
    // constFirst() relies on the parsed arguments holding at least one positional.
    const QString text = arguments.positionals().constFirst();
    const std::optional<QGeoCoordinate> coordinate = parseCoordinate(text);
    if (!coordinate)
        return usageError(command, QStringLiteral("invalid coordinate %1 (expected LAT,LON in degrees, e.g. "
                                                  "49.8397,24.0297)")
                                       .arg(quoted(text)));

    const QList<PlaceRecord> places = OfflineReverseGeocoder().lookup(*coordinate);
    // Only the first record counts. With no match an empty name goes to placeNameText, and the
    // command still succeeds.
    const QString name = places.isEmpty() ? QString() : placeName(places.constFirst());
    QTextStream(stdout) << placeNameText(name) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
