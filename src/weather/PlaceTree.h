// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace hourglide {

// A k-d tree over places' points on the unit sphere, as the place table stores it, so the nearest
// place is found without a scan and without special cases at the antimeridian or poles. One node
// per place, little-endian: { f32 x, f32 y, f32 z, u32 place | split axis << 30 }. The tree is
// implicit: the node of a range [lo, hi) is at its middle.
//
// A tree is a view of nodes held elsewhere; it reads them where they are.
class PlaceTree final {
public:
    static constexpr std::size_t nodeBytes = 16;

    PlaceTree(const char* nodes, std::size_t count) : m_nodes(nodes), m_count(count) {}

    // The stored nodes for places at these coordinates (latitude, longitude in degrees), place i
    // being the i-th coordinate.
    static QByteArray build(const std::vector<std::pair<double, double>>& coordinates);

    // Whether the nodes name every place below the count once, on a split axis that exists, each
    // on the unit sphere, and lie as a k-d tree must for a search to find the nearest.
    bool isValid() const;

    // The place nearest to the coordinate by straight-line distance on the unit sphere (which orders
    // places as great-circle distance does); -1 for an empty tree. Only for a valid tree.
    int nearest(double latitude, double longitude) const;

private:
    struct Node {
        float point[3];
        std::uint32_t place;
        int axis;
    };

    Node node(std::size_t index) const;
    bool liesInside(std::size_t lo, std::size_t hi, float lower[3], float upper[3]) const;
    void search(std::size_t lo, std::size_t hi, const float query[3], double& bestSquared, int& best) const;

    const char* m_nodes;
    std::size_t m_count;
};

} // namespace hourglide
