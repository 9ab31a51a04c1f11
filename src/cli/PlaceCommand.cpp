// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "MessageText.h"

#include "CoordinateText.h"
#include "OfflineReverseGeocoder.h"
#include "PlaceRecord.h"
#include "WeatherTexts.h"

#include <QTextStream>

namespace hourglide::cli {

int runPlace(const QStringList& arguments)
{
    const QString command = QStringLiteral("place");
    QCommandLineParser parser;
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    const QString text = parser.positionalArguments().constFirst();
    const std::optional<QGeoCoordinate> coordinate = parseCoordinate(text);
    if (!coordinate)
        return usageError(command, QStringLiteral("invalid coordinate %1 (expected LAT,LON in degrees, e.g. "
                                                  "49.8397,24.0297)")
                                       .arg(quoted(text)));

    const QList<PlaceRecord> places = OfflineReverseGeocoder().lookup(*coordinate);
    const QString name = places.isEmpty() ? QString() : placeName(places.constFirst());
    QTextStream(stdout) << placeNameText(name) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
