// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ReverseGeocoder.h"

namespace hourglide {

class PlaceTable;

// Reverse geocoding on the bundled GeoNames table, so no coordinate leaves the machine. The nearest
// place within localityRadiusMetres is the locality; one farther away but within divisionRadiusMetres
// gives only its first-level division; beyond that (open sea) there is no place record.
class OfflineReverseGeocoder final : public ReverseGeocoder {
public:
    static constexpr double localityRadiusMetres = 30000.0;
    static constexpr double divisionRadiusMetres = 200000.0;

    // Uses the bundled table unless one is given (which must outlive the geocoder).
    explicit OfflineReverseGeocoder(const PlaceTable* table = nullptr);

    void reverseGeocode(const QGeoCoordinate& fix, Completion completion) override;

    // The same answer, at once; the table is read on first use.
    QList<PlaceRecord> lookup(const QGeoCoordinate& fix) const;
    static QList<PlaceRecord> lookup(const PlaceTable& table, double latitude, double longitude);

private:
    const PlaceTable* m_table;
};

} // namespace hourglide
