// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTable.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace hourglide {

namespace {

constexpr char magic[] = "HGPLACE1";
constexpr std::size_t headerBytes = 8 + 4 * 4;
constexpr std::size_t placeBytes = 16;
constexpr std::uint16_t noDivision = 0xFFFF;
// The mean Earth radius, the one great-circle distances are measured on.
constexpr double earthRadiusMetres = 6371008.8;

std::uint32_t readU32(const char* at)
{
    return qFromLittleEndian<quint32>(at);
}

void unitVector(double latitude, double longitude, double out[3])
{
    const double lat = latitude * std::numbers::pi / 180.0;
    const double lon = longitude * std::numbers::pi / 180.0;
    out[0] = std::cos(lat) * std::cos(lon);
    out[1] = std::cos(lat) * std::sin(lon);
    out[2] = std::sin(lat);
}

double haversineMetres(double lat1, double lon1, double lat2, double lon2)
{
    const double toRad = std::numbers::pi / 180.0;
    const double dLat = (lat2 - lat1) * toRad;
    const double dLon = (lon2 - lon1) * toRad;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * toRad) *
                                                                   std::cos(lat2 * toRad) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2.0 * earthRadiusMetres * std::asin(std::min(1.0, std::sqrt(a)));
}

float component(const auto& node, int axis)
{
    return axis == 0 ? node.x : axis == 1 ? node.y : node.z;
}

} // namespace

std::optional<PlaceTable> PlaceTable::fromCompressed(const QByteArray& compressed)
{
    const QByteArray data = qUncompress(compressed);
    if (data.size() < qsizetype(headerBytes) || std::memcmp(data.constData(), magic, 8) != 0)
        return std::nullopt;
    const char* at = data.constData() + 8;
    const std::size_t places = readU32(at), divisions = readU32(at + 4), countries = readU32(at + 8),
                      stringBytes = readU32(at + 12);
    const std::size_t expected =
        headerBytes + places * placeBytes + (divisions + countries) * 4 + stringBytes;
    // Place indices live in 30 bits of a tree node.
    if (std::size_t(data.size()) != expected || places >= (1u << 30) || stringBytes == 0)
        return std::nullopt;

    PlaceTable table;
    at = data.constData() + headerBytes;
    table.m_places.resize(places);
    for (Place& place : table.m_places) {
        place.latitudeE5 = qint32(readU32(at));
        place.longitudeE5 = qint32(readU32(at + 4));
        place.name = readU32(at + 8);
        place.division = qFromLittleEndian<quint16>(at + 12);
        place.country = qFromLittleEndian<quint16>(at + 14);
        at += placeBytes;
    }
    table.m_divisions.resize(divisions);
    for (std::uint32_t& offset : table.m_divisions) {
        offset = readU32(at);
        at += 4;
    }
    table.m_countries.resize(countries);
    for (std::uint32_t& offset : table.m_countries) {
        offset = readU32(at);
        at += 4;
    }
    table.m_strings = QByteArray(at, qsizetype(stringBytes));
    // Every text must end inside the blob, so reading one can never run past it.
    if (table.m_strings.back() != '\0')
        return std::nullopt;
    const auto inBlob = [stringBytes](std::uint32_t offset) { return offset < stringBytes; };
    for (const Place& place : table.m_places) {
        if (!inBlob(place.name) || place.country >= countries ||
            (place.division != noDivision && place.division >= divisions))
            return std::nullopt;
    }
    if (!std::all_of(table.m_divisions.begin(), table.m_divisions.end(), inBlob) ||
        !std::all_of(table.m_countries.begin(), table.m_countries.end(), inBlob))
        return std::nullopt;

    table.m_nodes.resize(places);
    for (std::size_t i = 0; i < places; ++i) {
        double v[3];
        unitVector(table.latitude(int(i)), table.longitude(int(i)), v);
        table.m_nodes[i] = Node{float(v[0]), float(v[1]), float(v[2]), std::uint32_t(i), 0};
    }
    table.buildTree(0, places);
    return table;
}

const PlaceTable* PlaceTable::bundled()
{
    static const std::optional<PlaceTable> table = [] {
        QFile file(QStringLiteral(":/hourglide/geocoder/places.bin"));
        if (!file.open(QIODevice::ReadOnly))
            return std::optional<PlaceTable>();
        return fromCompressed(file.readAll());
    }();
    return table ? &*table : nullptr;
}

void PlaceTable::buildTree(std::size_t lo, std::size_t hi)
{
    if (hi - lo <= 1)
        return;
    // Split on the axis along which the points spread most.
    float minimum[3] = {2, 2, 2}, maximum[3] = {-2, -2, -2};
    for (std::size_t i = lo; i < hi; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            minimum[axis] = std::min(minimum[axis], component(m_nodes[i], axis));
            maximum[axis] = std::max(maximum[axis], component(m_nodes[i], axis));
        }
    }
    int axis = 0;
    for (int candidate = 1; candidate < 3; ++candidate) {
        if (maximum[candidate] - minimum[candidate] > maximum[axis] - minimum[axis])
            axis = candidate;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(
        m_nodes.begin() + lo, m_nodes.begin() + mid, m_nodes.begin() + hi,
        [axis](const Node& a, const Node& b) { return component(a, axis) < component(b, axis); });
    m_nodes[mid].axis = std::uint32_t(axis);
    buildTree(lo, mid);
    buildTree(mid + 1, hi);
}

void PlaceTable::search(std::size_t lo, std::size_t hi, const float query[3], double& bestSquared,
                        int& best) const
{
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const Node& node = m_nodes[mid];
        const double dx = double(node.x) - query[0], dy = double(node.y) - query[1],
                     dz = double(node.z) - query[2];
        const double squared = dx * dx + dy * dy + dz * dz;
        if (squared < bestSquared) {
            bestSquared = squared;
            best = int(node.place);
        }
        if (hi - lo == 1)
            return;
        const int axis = int(node.axis);
        const double delta = double(query[axis]) - double(component(node, axis));
        // The near side first, so the best distance shrinks before the far side is considered; the
        // far side only if the splitting plane is closer than the best so far.
        const bool nearIsLeft = delta < 0;
        if (nearIsLeft)
            search(lo, mid, query, bestSquared, best);
        else
            search(mid + 1, hi, query, bestSquared, best);
        if (!(delta * delta < bestSquared))
            return;
        if (nearIsLeft)
            lo = mid + 1;
        else
            hi = mid;
    }
}

std::optional<PlaceTable::Nearest> PlaceTable::nearest(double latitude, double longitude) const
{
    if (m_nodes.empty() || !std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    double v[3];
    unitVector(latitude, longitude, v);
    const float query[3] = {float(v[0]), float(v[1]), float(v[2])};
    double bestSquared = 16.0; // farther than any two points on the unit sphere
    int best = -1;
    search(0, m_nodes.size(), query, bestSquared, best);
    if (best < 0)
        return std::nullopt;
    return Nearest{best, haversineMetres(latitude, longitude, this->latitude(best), this->longitude(best))};
}

QString PlaceTable::text(std::uint32_t offset) const
{
    return QString::fromUtf8(m_strings.constData() + offset);
}

QString PlaceTable::name(int index) const
{
    return text(m_places[std::size_t(index)].name);
}

std::optional<QString> PlaceTable::divisionName(int index) const
{
    const std::uint16_t division = m_places[std::size_t(index)].division;
    if (division == noDivision)
        return std::nullopt;
    return text(m_divisions[division]);
}

QString PlaceTable::countryName(int index) const
{
    return text(m_countries[m_places[std::size_t(index)].country]);
}

double PlaceTable::latitude(int index) const
{
    return m_places[std::size_t(index)].latitudeE5 / 100000.0;
}

double PlaceTable::longitude(int index) const
{
    return m_places[std::size_t(index)].longitudeE5 / 100000.0;
}

std::size_t PlaceTable::memoryBytes() const
{
    return m_places.capacity() * sizeof(Place) + (m_divisions.capacity() + m_countries.capacity()) * 4 +
           std::size_t(m_strings.capacity()) + m_nodes.capacity() * sizeof(Node);
}

} // namespace hourglide
