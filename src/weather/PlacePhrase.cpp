// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlacePhrase.h"

#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "SearchFold.h"
#include "TimeServices.h"

#include <algorithm>

namespace hourglide {

namespace {

// The search lists places whose names start with the text beside those of a zone, all by
// population; this many leaves room for the names before the first place that matters.
constexpr int candidates = 400;

bool isAbbreviationLike(QStringView text)
{
    return text.size() >= 2 && text.size() <= 5 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
           });
}

// The offset zone gives the abbreviation in one of the seasons from now on, if it uses it.
std::optional<int> offsetUnder(const QTimeZone& zone, QStringView abbreviation, const QDateTime& now)
{
    for (const QDateTime& at : time::seasonInstants(now)) {
        const auto name = time::abbreviation(zone, at);
        if (name && name->compare(abbreviation, Qt::CaseInsensitive) == 0)
            return time::utcOffset(zone, at);
    }
    return std::nullopt;
}

} // namespace

std::optional<NamedZone> phrasePlace(const PlaceSearch& search, QStringView text, const QDateTime& now)
{
    const QString trimmed = text.trimmed().toString();
    if (trimmed.isEmpty())
        return std::nullopt;
    const PlaceTable& table = search.table();
    const QList<int> places = search.find(trimmed, candidates);
    if (isAbbreviationLike(trimmed)) {
        for (const int place : places) {
            const auto zone = time::zoneFromIdentifier(table.timeZoneID(place));
            if (!zone)
                continue;
            if (const auto offset = offsetUnder(*zone, trimmed, now))
                return NamedZone{trimmed.toUpper(), QTimeZone(*offset)};
        }
    }
    const QString key = foldForSearch(trimmed);
    for (const int place : places) {
        if (foldForSearch(table.name(place)) != key)
            continue;
        if (const auto zone = time::zoneFromIdentifier(table.timeZoneID(place)))
            return NamedZone{table.name(place), *zone};
    }
    return std::nullopt;
}

} // namespace hourglide
