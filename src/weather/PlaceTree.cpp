// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTree.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace hourglide {

namespace {

constexpr std::uint32_t placeMask = (1u << 30) - 1;

void unitVector(double latitude, double longitude, double out[3])
{
    const double lat = latitude * std::numbers::pi / 180.0;
    const double lon = longitude * std::numbers::pi / 180.0;
    out[0] = std::cos(lat) * std::cos(lon);
    out[1] = std::cos(lat) * std::sin(lon);
    out[2] = std::sin(lat);
}

struct BuildNode {
    float point[3];
    std::uint32_t place;
    int axis;
};

void buildTree(std::vector<BuildNode>& nodes, std::size_t lo, std::size_t hi)
{
    if (hi - lo <= 1)
        return;
    // Split on the axis along which the points spread most.
    float minimum[3] = {2, 2, 2}, maximum[3] = {-2, -2, -2};
    for (std::size_t i = lo; i < hi; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            minimum[axis] = std::min(minimum[axis], nodes[i].point[axis]);
            maximum[axis] = std::max(maximum[axis], nodes[i].point[axis]);
        }
    }
    int axis = 0;
    for (int candidate = 1; candidate < 3; ++candidate) {
        if (maximum[candidate] - minimum[candidate] > maximum[axis] - minimum[axis])
            axis = candidate;
    }
    const std::size_t mid = lo + (hi - lo) / 2;
    std::nth_element(
        nodes.begin() + lo, nodes.begin() + mid, nodes.begin() + hi,
        [axis](const BuildNode& a, const BuildNode& b) { return a.point[axis] < b.point[axis]; });
    nodes[mid].axis = axis;
    buildTree(nodes, lo, mid);
    buildTree(nodes, mid + 1, hi);
}

} // namespace

QByteArray PlaceTree::build(const std::vector<std::pair<double, double>>& coordinates)
{
    std::vector<BuildNode> nodes(coordinates.size());
    for (std::size_t i = 0; i < coordinates.size(); ++i) {
        double v[3];
        unitVector(coordinates[i].first, coordinates[i].second, v);
        nodes[i] = BuildNode{{float(v[0]), float(v[1]), float(v[2])}, std::uint32_t(i), 0};
    }
    buildTree(nodes, 0, nodes.size());

    QByteArray out(qsizetype(nodes.size() * nodeBytes), Qt::Uninitialized);
    char* at = out.data();
    for (const BuildNode& node : nodes) {
        for (int axis = 0; axis < 3; ++axis)
            qToLittleEndian(std::bit_cast<quint32>(node.point[axis]), at + 4 * axis);
        qToLittleEndian(quint32(node.place | std::uint32_t(node.axis) << 30), at + 12);
        at += nodeBytes;
    }
    return out;
}

// Inline: every check and every search step reads nodes.
inline PlaceTree::Node PlaceTree::node(std::size_t index) const
{
    const char* at = m_nodes + index * nodeBytes;
    Node node;
    for (int axis = 0; axis < 3; ++axis)
        node.point[axis] = std::bit_cast<float>(qFromLittleEndian<quint32>(at + 4 * axis));
    const std::uint32_t word = qFromLittleEndian<quint32>(at + 12);
    node.place = word & placeMask;
    node.axis = int(word >> 30);
    return node;
}

bool PlaceTree::isValid() const
{
    std::vector<bool> seen(m_count);
    for (std::size_t i = 0; i < m_count; ++i) {
        const Node n = node(i);
        const double length = double(n.point[0]) * n.point[0] + double(n.point[1]) * n.point[1] +
                              double(n.point[2]) * n.point[2];
        // Written so that a component that is not a number fails it too.
        if (n.place >= m_count || seen[n.place] || n.axis > 2 || !(std::abs(length - 1.0) < 1e-5))
            return false;
        seen[n.place] = true;
    }
    float lower[3] = {-2, -2, -2}, upper[3] = {2, 2, 2};
    return liesInside(0, m_count, lower, upper);
}

// Whether the nodes of [lo, hi) lie inside the box the splits above them leave: the lower side of
// a split holds no point beyond it, the upper side none before it.
bool PlaceTree::liesInside(std::size_t lo, std::size_t hi, float lower[3], float upper[3]) const
{
    if (lo >= hi)
        return true;
    const std::size_t mid = lo + (hi - lo) / 2;
    const Node n = node(mid);
    for (int axis = 0; axis < 3; ++axis) {
        if (n.point[axis] < lower[axis] || n.point[axis] > upper[axis])
            return false;
    }
    const int axis = n.axis;
    const float oldUpper = std::exchange(upper[axis], n.point[axis]);
    const bool lowerSide = liesInside(lo, mid, lower, upper);
    upper[axis] = oldUpper;
    if (!lowerSide)
        return false;
    const float oldLower = std::exchange(lower[axis], n.point[axis]);
    const bool upperSide = liesInside(mid + 1, hi, lower, upper);
    lower[axis] = oldLower;
    return upperSide;
}

void PlaceTree::search(std::size_t lo, std::size_t hi, const float query[3], double& bestSquared,
                       int& best) const
{
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const Node n = node(mid);
        const double dx = double(n.point[0]) - query[0], dy = double(n.point[1]) - query[1],
                     dz = double(n.point[2]) - query[2];
        const double squared = dx * dx + dy * dy + dz * dz;
        if (squared < bestSquared) {
            bestSquared = squared;
            best = int(n.place);
        }
        if (hi - lo == 1)
            return;
        const double delta = double(query[n.axis]) - double(n.point[n.axis]);
        // The near side first, so the best distance shrinks before the far side is considered; the
        // far side only if the splitting plane is closer than the best so far.
        const bool nearIsLower = delta < 0;
        if (nearIsLower)
            search(lo, mid, query, bestSquared, best);
        else
            search(mid + 1, hi, query, bestSquared, best);
        if (!(delta * delta < bestSquared))
            return;
        if (nearIsLower)
            lo = mid + 1;
        else
            hi = mid;
    }
}

int PlaceTree::nearest(double latitude, double longitude) const
{
    double v[3];
    unitVector(latitude, longitude, v);
    const float query[3] = {float(v[0]), float(v[1]), float(v[2])};
    double bestSquared = 16.0; // farther than any two points on the unit sphere
    int best = -1;
    search(0, m_count, query, bestSquared, best);
    return best;
}

} // namespace hourglide
