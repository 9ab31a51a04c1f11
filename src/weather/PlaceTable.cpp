// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTable.h"

#include "PlaceTree.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>
#include <vector>

namespace hourglide {

namespace {

// Reads a place table held in one byte array and answers lookups straight from those bytes.
// fromCompressed unpacks the builder's form, inserts a tree behind the places and passes the
// result to fromIndexed, which works out where each section starts and checks counts, text offsets
// and cross-references once. The accessors rely on those checks and on callers passing indices in
// range, so a new field that holds an offset or index needs its own check in fromIndexed.
// Positions are looked up through the tree, key texts and districts by binary search in sorted
// lists.
constexpr char builderMagic[] = "HGPLACE4";
constexpr char indexedMagic[] = "HGPLACE5";
constexpr std::size_t headerBytes = 8 + 7 * 4;
// Byte offsets in a place: latitude 0, longitude 4, name 8 and population 12, four bytes each;
// then division 16, country 18, zone 20 and catalog row 22, two bytes each.
constexpr std::size_t placeBytes = 24;
constexpr std::size_t keyBytes = 8;
constexpr std::size_t districtBytes = 8;
// Marks a missing division or catalog row in a 16-bit field, so a real index has to stay below it.
constexpr std::uint16_t none = 0xFFFF;
constexpr std::uint32_t noCity = 0xFFFFFFFF;
// Counts are checked against this one by one first, so the sums of section sizes cannot overflow.
constexpr std::uint32_t countLimit = 1u << 28;
// The mean Earth radius, the one great-circle distances are measured on.
constexpr double earthRadiusMetres = 6371008.8;

// Works at any alignment and on hosts of either byte order; signed fields are cast to qint32 by
// the caller.
std::uint32_t readU32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

std::uint16_t readU16(const char* at)
{
    return qFromLittleEndian<quint16>(at);
}

double haversineMetres(double lat1, double lon1, double lat2, double lon2)
{
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * toRad;
    const double dLon = (lon2 - lon1) * toRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * toRad) *
                                                                   std::cos(lat2 * toRad) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can push the root just above 1 for opposite points, where asin would give NaN.
    return 2.0 * earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace

std::optional<PlaceTable> PlaceTable::fromCompressed(const QByteArray& compressed)
{
    // Damaged input unpacks to an empty array, which the size test below turns away.
    const QByteArray data = qUncompress(compressed);
    if (data.size() < qsizetype(headerBytes) || std::memcmp(data.constData(), builderMagic, 8) != 0)
        return std::nullopt;
    const std::uint32_t count = readU32(data.constData() + 8);
    const std::size_t placesEnd = headerBytes + std::size_t(count) * placeBytes;
    if (count >= countLimit || std::size_t(data.size()) < placesEnd)
        return std::nullopt;
    std::vector<std::pair<double, double>> coordinates(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* place = data.constData() + headerBytes + std::size_t(i) * placeBytes;
        // Coordinates are stored as signed hundred-thousandths of a degree: 5250000 is 52.5.
        // Without the cast, southern and western values would turn into huge positive ones.
        coordinates[i] = {qint32(readU32(place)) / 100000.0, qint32(readU32(place + 4)) / 100000.0};
    }
    // The tree goes right after the places; fromIndexed checks all the rest.
    const auto treeAt = qsizetype(placesEnd);
    const QByteArray tree = PlaceTree::build(coordinates);
    QByteArray indexed;
    indexed.reserve(data.size() + tree.size());
    // Exactly 8 bytes, which leaves out the literal's terminating zero. The counts and places
    // follow unchanged, since the tree adds no count of its own: its size follows from the number
    // of places.
    indexed.append(indexedMagic, 8)
        .append(data.sliced(8, treeAt - 8))
        .append(tree)
        .append(data.sliced(treeAt));
    return fromIndexed(indexed);
}

std::optional<PlaceTable> PlaceTable::fromIndexed(const QByteArray& bytes)
{
    PlaceTable table;
    // Shares the caller's bytes instead of copying them, so a table over raw data is valid only as
    // long as that data.
    table.m_data = bytes;
    const QByteArray& data = table.m_data;
    if (data.size() < qsizetype(headerBytes) || std::memcmp(data.constData(), indexedMagic, 8) != 0)
        return std::nullopt;
    const char* at = data.constData() + 8;
    table.m_placeCount = readU32(at);
    table.m_divisionCount = readU32(at + 4);
    table.m_countryCount = readU32(at + 8);
    table.m_zoneCount = readU32(at + 12);
    table.m_keyCount = readU32(at + 16);
    table.m_districtCount = readU32(at + 20);
    table.m_stringBytes = readU32(at + 24);
    // Divisions, countries and zones are referred to by 16-bit fields, hence the lower limit. The
    // text blob may not be empty, so that the last byte of the data is certain to belong to it.
    if (table.m_placeCount >= countLimit || table.m_divisionCount >= none || table.m_countryCount >= none ||
        table.m_zoneCount >= none || table.m_keyCount >= countLimit || table.m_districtCount >= countLimit ||
        table.m_stringBytes == 0 || table.m_stringBytes >= countLimit)
        return std::nullopt;
    table.m_places = headerBytes;
    table.m_tree = table.m_places + std::size_t(table.m_placeCount) * placeBytes;
    table.m_divisions = table.m_tree + std::size_t(table.m_placeCount) * PlaceTree::nodeBytes;
    table.m_countries = table.m_divisions + std::size_t(table.m_divisionCount) * 4;
    table.m_zones = table.m_countries + std::size_t(table.m_countryCount) * 8;
    table.m_keys = table.m_zones + std::size_t(table.m_zoneCount) * 4;
    table.m_districts = table.m_keys + std::size_t(table.m_keyCount) * keyBytes;
    table.m_strings = table.m_districts + std::size_t(table.m_districtCount) * districtBytes;
    // The sections must fill the data exactly; a surplus byte is refused just as a missing one is.
    if (std::size_t(data.size()) != table.m_strings + table.m_stringBytes)
        return std::nullopt;

    // Every text must end inside the blob, so reading one can never run past it.
    if (data.back() != '\0')
        return std::nullopt;
    const std::uint32_t stringBytes = table.m_stringBytes;
    const auto inBlob = [stringBytes](std::uint32_t offset) { return offset < stringBytes; };
    // Checks the text offset at the start of each record. Countries hold two offsets, name and
    // code, so they are checked twice, the second time starting 4 bytes later.
    const auto allTexts = [&](std::size_t start, std::uint32_t count, std::size_t stride) {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (!inBlob(readU32(data.constData() + start + i * stride)))
                return false;
        }
        return true;
    };
    if (!allTexts(table.m_divisions, table.m_divisionCount, 4) ||
        !allTexts(table.m_countries, table.m_countryCount, 8) ||
        !allTexts(table.m_countries + 4, table.m_countryCount, 8) ||
        !allTexts(table.m_zones, table.m_zoneCount, 4) || !allTexts(table.m_keys, table.m_keyCount, keyBytes))
        return std::nullopt;
    for (int i = 0; i < table.size(); ++i) {
        const char* place = table.placeAt(i);
        const std::uint16_t division = readU16(place + 16);
        // Only the division may be missing. Country and zone must exist, so a table with places
        // needs at least one of each. The limits are 90 and 180 degrees in stored units.
        if (!inBlob(readU32(place + 8)) || (division != none && division >= table.m_divisionCount) ||
            readU16(place + 18) >= table.m_countryCount || readU16(place + 20) >= table.m_zoneCount ||
            std::abs(qint32(readU32(place))) > 9000000 || std::abs(qint32(readU32(place + 4))) > 18000000)
            return std::nullopt;
    }
    for (int key = 0; key < table.keyCount(); ++key) {
        if (readU32(table.keyAt(key) + 4) >= table.m_placeCount)
            return std::nullopt;
    }
    // Districts in place order, each a place of the table, and each city a whole place of it.
    for (std::uint32_t i = 0; i < table.m_districtCount; ++i) {
        const char* entry = data.constData() + table.m_districts + std::size_t(i) * districtBytes;
        const std::uint32_t place = readU32(entry);
        // Strictly rising places also rule out duplicates; the binary search in districtEntry
        // depends on this order.
        if (place >= table.m_placeCount || (i > 0 && place <= readU32(entry - districtBytes)))
            return std::nullopt;
    }
    // A second pass, because isDistrict searches the whole list and needs its order to be proved
    // first. Refusing a district as a city keeps cityOf to a single step.
    for (std::uint32_t i = 0; i < table.m_districtCount; ++i) {
        const std::uint32_t city =
            readU32(data.constData() + table.m_districts + std::size_t(i) * districtBytes + 4);
        if (city != noCity && (city >= table.m_placeCount || table.isDistrict(int(city))))
            return std::nullopt;
    }
    if (!PlaceTree(data.constData() + table.m_tree, table.m_placeCount).isValid())
        return std::nullopt;
    return table;
}

std::optional<PlaceTable::Nearest> PlaceTable::nearest(double latitude, double longitude) const
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    const int best = PlaceTree(m_data.constData() + m_tree, m_placeCount).nearest(latitude, longitude);
    if (best < 0)
        return std::nullopt;
    // The distance is worked out afresh from the stored position, in metres.
    return Nearest{best, haversineMetres(latitude, longitude, this->latitude(best), this->longitude(best))};
}

const char* PlaceTable::placeAt(int index) const
{
    return m_data.constData() + m_places + std::size_t(index) * placeBytes;
}

const char* PlaceTable::keyAt(int key) const
{
    return m_data.constData() + m_keys + std::size_t(key) * keyBytes;
}

QString PlaceTable::text(std::uint32_t offset) const
{
    // Reads up to the terminating zero and converts, so the string stays valid after the table is
    // gone.
    return QString::fromUtf8(m_data.constData() + m_strings + offset);
}

QString PlaceTable::name(int index) const
{
    return text(readU32(placeAt(index) + 8));
}

qint64 PlaceTable::population(int index) const
{
    return readU32(placeAt(index) + 12);
}

std::optional<QString> PlaceTable::divisionName(int index) const
{
    const std::uint16_t division = readU16(placeAt(index) + 16);
    // Has to come before the lookup, since the marker is not an index into the divisions.
    if (division == none)
        return std::nullopt;
    return text(readU32(m_data.constData() + m_divisions + division * 4));
}

QString PlaceTable::countryName(int index) const
{
    return text(readU32(m_data.constData() + m_countries + readU16(placeAt(index) + 18) * 8));
}

QString PlaceTable::countryCode(int index) const
{
    // The code's offset is the second half of the 8-byte country record.
    return text(readU32(m_data.constData() + m_countries + readU16(placeAt(index) + 18) * 8 + 4));
}

int PlaceTable::zoneOf(int index) const
{
    return readU16(placeAt(index) + 20);
}

QString PlaceTable::zoneName(int zone) const
{
    return text(readU32(m_data.constData() + m_zones + std::size_t(zone) * 4));
}

QString PlaceTable::timeZoneID(int index) const
{
    return zoneName(zoneOf(index));
}

std::optional<int> PlaceTable::catalogRow(int index) const
{
    const std::uint16_t row = readU16(placeAt(index) + 22);
    // The marker is 65535, so 65534 is the highest row a place can name.
    if (row == none)
        return std::nullopt;
    return int(row);
}

double PlaceTable::latitude(int index) const
{
    return qint32(readU32(placeAt(index))) / 100000.0;
}

double PlaceTable::longitude(int index) const
{
    return qint32(readU32(placeAt(index) + 4)) / 100000.0;
}

// Binary search over the districts. With entries for places 4, 9 and 15, looking for 10 goes from
// 9 to 15, leaves the range empty and returns null: a whole place.
const char* PlaceTable::districtEntry(int index) const
{
    std::uint32_t lo = 0, hi = m_districtCount;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        const char* entry = m_data.constData() + m_districts + std::size_t(mid) * districtBytes;
        const std::uint32_t place = readU32(entry);
        if (place == std::uint32_t(index))
            return entry;
        if (place < std::uint32_t(index))
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

bool PlaceTable::isDistrict(int index) const
{
    return districtEntry(index) != nullptr;
}

std::optional<int> PlaceTable::cityOf(int index) const
{
    const char* entry = districtEntry(index);
    // A whole place and a district of unknown city both give none; isDistrict tells them apart.
    if (!entry || readU32(entry + 4) == noCity)
        return std::nullopt;
    return int(readU32(entry + 4));
}

int PlaceTable::keyPlace(int key) const
{
    return int(readU32(keyAt(key) + 4));
}

PlaceTable::KeyRange PlaceTable::keysStartingWith(QByteArrayView prefix) const
{
    // Compares a key with the prefix on the prefix's length only: keys that start with it are equal.
    const auto compare = [this, prefix](int key) {
        const char* text = m_data.constData() + m_strings + readU32(keyAt(key));
        // Stops at the key's end, so memcmp stays inside the key even when it is shorter than the
        // prefix.
        const std::size_t length = strnlen(text, std::size_t(prefix.size()));
        const int order = std::memcmp(text, prefix.data(), length);
        if (order != 0)
            return order;
        // A key that ends within the prefix sorts before it: "sa" comes before "sao".
        return length < std::size_t(prefix.size()) ? -1 : 0;
    };
    // Finds the first key not below the prefix. The keys must be sorted by their UTF-8 bytes as
    // memcmp orders them. For "sao" among "san", "sao paulo", "sao tome", "sap", begin becomes 1.
    int lo = 0, hi = keyCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compare(mid) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int begin = lo;
    // The second search starts at begin and finds the first key above the prefix, 3 in that
    // example, giving [1, 3). Without a match both ends are equal.
    hi = keyCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (compare(mid) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return KeyRange{begin, lo};
}

std::size_t PlaceTable::memoryBytes() const
{
    // QByteArray reports no capacity for raw data, so a mapped table counts as zero.
    return std::size_t(m_data.capacity());
}

} // namespace hourglide
