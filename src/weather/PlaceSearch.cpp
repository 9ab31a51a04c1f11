// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceSearch.h"

#include "PlaceTable.h"
#include "SearchFold.h"
#include "TimeServices.h"

#include <algorithm>
#include <vector>

namespace hourglide {

namespace {

bool isAbbreviationLike(QStringView text)
{
    if (text.size() < 2 || text.size() > 5)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

} // namespace

PlaceSearch::PlaceSearch(const PlaceTable& table, const QDateTime& now) : m_table(table)
{
    // A quarter of a year apart, so a zone with summer time gives both of its abbreviations.
    const QList<QDateTime> instants = time::seasonInstants(now);
    for (int zone = 0; zone < table.zoneCount(); ++zone) {
        const std::optional<QTimeZone> timeZone = time::zoneFromIdentifier(table.zoneName(zone));
        if (!timeZone)
            continue;
        for (const QDateTime& at : instants) {
            const std::optional<QString> abbreviation = time::abbreviation(*timeZone, at);
            // Numeric ones ("+07") are not names anybody searches for.
            if (!abbreviation || !isAbbreviationLike(*abbreviation))
                continue;
            QList<int>& zones = m_abbreviations[abbreviation->toUpper()];
            if (!zones.contains(zone))
                zones.append(zone);
        }
    }
}

const PlaceSearch* PlaceSearch::bundled()
{
    static const PlaceSearch* search = [] {
        const PlaceTable* table = PlaceTable::bundled();
        return table ? new PlaceSearch(*table) : nullptr;
    }();
    return search;
}

QList<int> PlaceSearch::zonesFor(const QString& query) const
{
    QList<int> zones;
    if (query.contains(u'/')) {
        const bool area = query.endsWith(u'/');
        for (int zone = 0; zone < m_table.zoneCount(); ++zone) {
            const QString name = m_table.zoneName(zone);
            if (area ? name.startsWith(query, Qt::CaseInsensitive)
                     : name.compare(query, Qt::CaseInsensitive) == 0)
                zones.append(zone);
        }
    } else if (isAbbreviationLike(query)) {
        zones = m_abbreviations.value(query.toUpper());
    }
    return zones;
}

QList<int> PlaceSearch::find(QStringView query, int limit, const std::function<bool(int)>& shown) const
{
    const QString trimmed = query.trimmed().toString();
    if (trimmed.isEmpty() || limit <= 0)
        return {};
    const auto wanted = [&shown](int place) { return !shown || !shown(place); };

    // Candidates in population order: indices are ranks, so the smallest index is the largest place.
    std::vector<int> candidates;
    const QByteArray key = foldForSearch(trimmed).toUtf8();
    if (!key.isEmpty()) {
        const PlaceTable::KeyRange range = m_table.keysStartingWith(key);
        candidates.reserve(std::size_t(range.end - range.begin));
        for (int k = range.begin; k < range.end; ++k)
            candidates.push_back(m_table.keyPlace(k));
    }

    const QList<int> zones = zonesFor(trimmed);
    if (!zones.isEmpty()) {
        // Zone matches can be most of the table ("America/"); stop at the first limit wanted whole
        // places, keeping the districts met on the way.
        std::vector<bool> inZone(std::size_t(m_table.zoneCount()), false);
        for (const int zone : zones)
            inZone[std::size_t(zone)] = true;
        int wholes = 0;
        for (int place = 0; place < m_table.size() && wholes < limit; ++place) {
            if (!inZone[std::size_t(m_table.zoneOf(place))] || !wanted(place))
                continue;
            candidates.push_back(place);
            if (!m_table.isDistrict(place))
                ++wholes;
        }
    }

    // Whole places first, then the districts whose city is neither shown elsewhere nor listed above.
    // Only the few largest matter; more than limit are kept because some are left out or repeated (a
    // place found by two of its names). Districts can only be placed once every whole place is known.
    std::size_t keep = std::size_t(limit) * 4 + 16;
    for (;;) {
        const std::size_t take = std::min(keep, candidates.size());
        std::partial_sort(candidates.begin(), candidates.begin() + std::ptrdiff_t(take), candidates.end());
        QList<int> wholes;
        QList<int> districts;
        int previous = -1;
        for (std::size_t i = 0; i < take && wholes.size() < limit; ++i) {
            const int place = candidates[i];
            if (place != previous && wanted(place))
                (m_table.isDistrict(place) ? districts : wholes).append(place);
            previous = place;
        }
        if (wholes.size() < limit && take < candidates.size()) {
            keep *= 4;
            continue;
        }
        QList<int> result = wholes;
        for (const int district : std::as_const(districts)) {
            if (result.size() >= limit)
                break;
            const std::optional<int> city = m_table.cityOf(district);
            if (!city || (wanted(*city) && !wholes.contains(*city)))
                result.append(district);
        }
        return result;
    }
}

} // namespace hourglide
