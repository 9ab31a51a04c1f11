// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OfflineReverseGeocoder.h"

#include "PlaceTable.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace hourglide {

// Answers a coordinate with at most one place record from a place table and delivers it through a
// completion. The member lookup picks the table and checks the fix, then the static one applies
// the two distance limits. An empty list means nothing was found, and it becomes an error text
// only in reverseGeocode.
OfflineReverseGeocoder::OfflineReverseGeocoder(const PlaceTable* table) : m_table(table) {}

QList<PlaceRecord> OfflineReverseGeocoder::lookup(const PlaceTable& table, double latitude, double longitude)
{
    const std::optional<PlaceTable::Nearest> nearest = table.nearest(latitude, longitude);
    if (!nearest || nearest->distanceMetres > divisionRadiusMetres)
        return {};
    PlaceRecord place;
    // A place 12 km away fills in all three fields, one 120 km away only the last two.
    if (nearest->distanceMetres <= localityRadiusMetres)
        place.locality = table.name(nearest->index);
    place.subAdministrativeArea = table.divisionName(nearest->index);
    place.country = table.countryName(nearest->index);
    return {place};
}

QList<PlaceRecord> OfflineReverseGeocoder::lookup(const QGeoCoordinate& fix) const
{
    const PlaceTable* table = m_table ? m_table : PlaceTable::bundled();
    if (!table || !fix.isValid())
        return {};
    return lookup(*table, fix.latitude(), fix.longitude());
}

void OfflineReverseGeocoder::reverseGeocode(const QGeoCoordinate& fix, Completion completion)
{
    // The search runs here, before the call returns; only the delivery waits.
    QList<PlaceRecord> places = lookup(fix);
    std::optional<QString> error;
    if (places.isEmpty())
        error = QStringLiteral("No place found near this location");
    // Delivered on a later event-loop turn, as a platform geocoder would.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [completion = std::move(completion), places = std::move(places), error = std::move(error)] {
            // Also called when nothing was found, with an empty list and the error text.
            completion(places, error);
        },
        Qt::QueuedConnection);
}

} // namespace hourglide
