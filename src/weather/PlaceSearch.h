// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

namespace hourglide {

class PlaceTable;

// Finds places of the table for a query as typed, whole places most populous first, then districts
// (parts of a city) most populous first, leaving out those whose city is listed or shown elsewhere:
// - by name or other name, from its start or from the start of any later word, ignoring case,
//   accents and punctuation ("sao" finds São Paulo, "kiev" Kyiv, "johns" St. John's);
// - by a whole IANA zone id ("Asia/Tokyo") or a zone area ending in "/" ("Europe/");
// - by an abbreviation a zone uses under its current rules, summer or winter ("PST", "CEST").
class PlaceSearch final {
public:
    // The table must outlive the search; abbreviations are those in use around now.
    explicit PlaceSearch(const PlaceTable& table, const QDateTime& now = QDateTime::currentDateTimeUtc());

    // The search over the bundled table, made on first use; null if the table cannot be read.
    static const PlaceSearch* bundled();

    const PlaceTable& table() const { return m_table; }

    // At most limit place indices. Places for which shown answers true (shown elsewhere, as the
    // catalog's rows are) are left out, and so are the districts of those places.
    QList<int> find(QStringView query, int limit, const std::function<bool(int)>& shown = {}) const;

private:
    QList<int> zonesFor(const QString& query) const;

    const PlaceTable& m_table;
    // Upper-case abbreviation -> zone indices.
    QHash<QString, QList<int>> m_abbreviations;
};

} // namespace hourglide
