// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "ConnectCommands.h"
#include "MessageText.h"
#include "SingleInstance.h"

#include "CoordinateText.h"
#include "ManualLocation.h"
#include "OfflineReverseGeocoder.h"
#include "PlaceChoice.h"
#include "PlaceRecord.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"

#include <QTextStream>

// `location`: show, set or clear the location set by hand.
namespace hourglide::cli {

namespace {

// Shows, sets or clears the location kept in the preferences. runLocation picks the action from
// the first positional; for "set", resolve turns the text into a complete ManualLocation, by
// coordinate or by place search. A change is stored first, then announced to the running instance,
// then printed, so a failed write is neither announced nor shown as done.
QString coordinateText(double latitude, double longitude)
{
    // Five decimals are about one metre of latitude; 48.8566 and 2.3522 give "48.85660,2.35220".
    return QString::number(latitude, 'f', 5) + u',' + QString::number(longitude, 'f', 5);
}

void print(const std::optional<ManualLocation>& location)
{
    QTextStream out(stdout);
    if (!location) {
        out << "automatic\tfrom the location service\n";
        return;
    }
    out << "set by hand\t" << location->name << '\t'
        << coordinateText(location->latitude, location->longitude) << '\t' << location->timeZoneID << '\n';
}

// A coordinate is named by the nearest place, as the weather panel names a fix, and takes that
// place's zone; anything else is a place to look up in the table.
std::optional<ManualLocation> resolve(const QString& command, const QString& text, int* exitCode)
{
    const PlaceSearch* search = PlaceSearch::bundled();
    if (!search) {
        printError(command, QStringLiteral("the built-in place table cannot be read"));
        *exitCode = exitFailure;
        return std::nullopt;
    }
    const PlaceTable& table = search->table();
    // Coordinates are tried first, so text that parses as one never reaches the place search.
    if (const std::optional<QGeoCoordinate> coordinate = parseCoordinate(text)) {
        const std::optional<PlaceTable::Nearest> nearest =
            table.nearest(coordinate->latitude(), coordinate->longitude());
        // The zone comes from the nearest place, so without one the location would be incomplete
        // and is refused.
        if (!nearest) {
            printError(command, QStringLiteral("no time zone known near %1").arg(quoted(text)));
            *exitCode = exitFailure;
            return std::nullopt;
        }
        const QList<PlaceRecord> places =
            OfflineReverseGeocoder::lookup(table, coordinate->latitude(), coordinate->longitude());
        QString name = places.isEmpty() ? QString() : placeName(places.constFirst());
        // The lookup can yield no place, or one without a name, even though a nearest entry
        // exists; the coordinate then serves as the name.
        if (name.isEmpty())
            name = coordinateText(coordinate->latitude(), coordinate->longitude());
        // Latitude and longitude stay as given; only the name and the zone are borrowed from the
        // table.
        return ManualLocation{name, coordinate->latitude(), coordinate->longitude(),
                              placeChoice(table, nearest->index).timeZoneID};
    }
    const QList<int> found = search->find(text, 1);
    if (found.isEmpty()) {
        printError(command, QStringLiteral("no place matches %1 (try 'hourglide search %2')")
                                .arg(quoted(text), typedName(Option::Places)));
        *exitCode = exitFailure;
        return std::nullopt;
    }
    // Only the first result is used, so an ambiguous name settles on whichever place the search
    // puts first. The printed line shows which one it was.
    const PlaceChoice place = placeChoice(table, found.constFirst());
    return ManualLocation{place.name + QStringLiteral(", ") + place.country, place.latitude, place.longitude,
                          place.timeZoneID};
}

// The running panel clock reads the preferences again; without one there is nobody to tell.
void tellRunningInstance()
{
    // The result is ignored, so the command still succeeds when nobody receives the message. The
    // call can block for a few seconds, since send keeps retrying while a process holds the lock
    // without listening.
    platform::SingleInstance::send(QString::fromLatin1(build::appID),
                                   platform::InstanceMessage::Verb::Location);
}

} // namespace

int runLocation(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const QStringList& positionals = arguments.positionals();
    // value(0) gives an empty string for a missing entry, so no action at all and an empty one
    // both show the current location.
    const QString action = positionals.value(0);

    if (action.isEmpty()) {
        print(readManualLocation());
        return exitOk;
    }
    if (action == u"clear") {
        if (positionals.size() > 1)
            return usageError(command, QStringLiteral("clear takes no place"));
        if (!removeManualLocation()) {
            printError(command, QStringLiteral("the preferences could not be written"));
            return exitFailure;
        }
        // Must follow the removal: the receiver reads the preferences again and would otherwise
        // find the old location.
        tellRunningInstance();
        print(std::nullopt);
        return exitOk;
    }
    if (action != u"set")
        return usageError(command,
                          QStringLiteral("unknown action %1 (expected set or clear)").arg(quoted(action)));
    if (positionals.size() < 2 || positionals.at(1).trimmed().isEmpty())
        return usageError(command, QStringLiteral("set needs a place or LAT,LON"));

    // resolve overwrites this before each empty return, so it is read only when no location came
    // back.
    int exitCode = exitOk;
    const std::optional<ManualLocation> location = resolve(command, positionals.at(1), &exitCode);
    if (!location)
        return exitCode;
    if (!writeManualLocation(*location)) {
        printError(command, QStringLiteral("the preferences could not be written"));
        return exitFailure;
    }
    tellRunningInstance();
    print(location);
    return exitOk;
}

} // namespace hourglide::cli
