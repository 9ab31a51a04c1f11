// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

namespace hourglide {

// The bundled table of GeoNames places that both reverse geocoding and place search read: places in
// order of falling population, each with its division, country, IANA zone and, for a place the
// built-in catalog names, that catalog row; a sorted list of folded names to search; which places
// are districts (parts of a city) and of which city; and a k-d tree over the positions (PlaceTree).
//
// tools/make-place-table.mjs writes the table without the tree, compressed; the build adds the tree
// and installs the result uncompressed, so programs map the file and read it in place instead of
// building anything (PlaceTableFile):
//
//   "HGPLACE5"                                   magic
//   u32 places, divisions, countries, zones, keys, districts, string bytes
//   places    x 24 bytes                         as the builder writes them
//   places    x 16 bytes                         the tree's nodes (PlaceTree)
//   divisions, countries, zones, keys,
//   districts, strings                           as the builder writes them
class PlaceTable final {
public:
    struct Nearest {
        int index = -1;
        double distanceMetres = 0.0;
    };
    // Keys [begin, end) of the sorted key list.
    struct KeyRange {
        int begin = 0;
        int end = 0;
    };

    // Reads the table written by tools/make-place-table.mjs (zlib-compressed, as qCompress writes)
    // and builds its tree. None when the data is damaged.
    static std::optional<PlaceTable> fromCompressed(const QByteArray& compressed);
    // Reads a table with its tree, as data() gives it; the table reads the bytes where they are, so
    // they may be raw data that outlives it. None when the data is damaged.
    static std::optional<PlaceTable> fromIndexed(const QByteArray& data);
    // The table installed with the program, mapped on first use (PlaceTableFile::installed); null
    // when it is missing or damaged.
    static const PlaceTable* bundled();

    // The table with its tree, as fromIndexed reads it.
    const QByteArray& data() const { return m_data; }

    int size() const { return int(m_placeCount); }
    // The place nearest to the coordinate by great-circle distance; none for an empty table or a
    // coordinate that is not finite.
    std::optional<Nearest> nearest(double latitude, double longitude) const;

    QString name(int index) const;
    // The first-level division ("Bavaria"), if the place has one.
    std::optional<QString> divisionName(int index) const;
    QString countryName(int index) const;
    // Two letters, "US".
    QString countryCode(int index) const;
    QString timeZoneID(int index) const;
    int zoneOf(int index) const;
    qint64 population(int index) const;
    // The catalog row (in catalog order) that stands for this place, if any.
    std::optional<int> catalogRow(int index) const;
    double latitude(int index) const;
    double longitude(int index) const;
    // Whether the place is a part of a city ("Zürich (Kreis 3)", "Berlin Köpenick") rather than a
    // whole place, and that city when it is known.
    bool isDistrict(int index) const;
    std::optional<int> cityOf(int index) const;

    int zoneCount() const { return int(m_zoneCount); }
    QString zoneName(int zone) const;

    int keyCount() const { return int(m_keyCount); }
    // The keys whose text starts with prefix (UTF-8 of a folded query).
    KeyRange keysStartingWith(QByteArrayView prefix) const;
    int keyPlace(int key) const;

    // Heap bytes held by the loaded table (none for a table read in place from raw data).
    std::size_t memoryBytes() const;

private:
    const char* placeAt(int index) const;
    const char* keyAt(int key) const;
    // The district entry { u32 place, u32 city } of the place, if it is a district.
    const char* districtEntry(int index) const;
    QString text(std::uint32_t offset) const;

    QByteArray m_data;
    std::uint32_t m_placeCount = 0, m_divisionCount = 0, m_countryCount = 0, m_zoneCount = 0, m_keyCount = 0,
                  m_districtCount = 0;
    // Where each section starts in m_data (offsets, so a copied or moved table stays valid).
    std::size_t m_places = 0, m_tree = 0, m_divisions = 0, m_countries = 0, m_zones = 0, m_keys = 0,
                m_districts = 0, m_strings = 0;
    std::uint32_t m_stringBytes = 0;
};

} // namespace hourglide
