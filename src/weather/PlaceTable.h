// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace hourglide {

// The bundled table of GeoNames places with a k-d tree over their positions on the unit sphere, so
// the nearest place is found without a scan and without special cases at the antimeridian or poles.
class PlaceTable final {
public:
    struct Nearest {
        int index = -1;
        double distanceMetres = 0.0;
    };

    // Reads the table written by tools/make-geocoder-table.py (zlib-compressed, as qCompress writes).
    // None when the data is damaged.
    static std::optional<PlaceTable> fromCompressed(const QByteArray& compressed);
    // The table compiled into the program, read on first use; null if it cannot be read.
    static const PlaceTable* bundled();

    int size() const { return int(m_places.size()); }
    // The place nearest to the coordinate by great-circle distance; none for an empty table or a
    // coordinate that is not finite.
    std::optional<Nearest> nearest(double latitude, double longitude) const;

    QString name(int index) const;
    // The first-level division ("Bavaria"), if the place has one.
    std::optional<QString> divisionName(int index) const;
    QString countryName(int index) const;
    double latitude(int index) const;
    double longitude(int index) const;

    // Heap bytes held by the loaded table.
    std::size_t memoryBytes() const;

private:
    struct Place {
        std::int32_t latitudeE5;
        std::int32_t longitudeE5;
        std::uint32_t name;
        std::uint16_t division;
        std::uint16_t country;
    };
    // One tree node: the place's point on the unit sphere. The tree is implicit: the node of a
    // range [lo, hi) is at its middle, split on the axis stored with it.
    struct Node {
        float x, y, z;
        std::uint32_t place : 30;
        std::uint32_t axis : 2;
    };

    void buildTree(std::size_t lo, std::size_t hi);
    void search(std::size_t lo, std::size_t hi, const float query[3], double& bestSquared, int& best) const;
    QString text(std::uint32_t offset) const;

    std::vector<Place> m_places;
    std::vector<std::uint32_t> m_divisions;
    std::vector<std::uint32_t> m_countries;
    QByteArray m_strings;
    std::vector<Node> m_nodes;
};

} // namespace hourglide
