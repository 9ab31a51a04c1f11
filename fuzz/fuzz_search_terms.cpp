// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "PlaceSearch.h"
#include "SearchResults.h"
#include "TimeServices.h"

#include <QDateTime>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace hourglide;
using namespace hourglide::search;

namespace {

const QList<City>& savedCities()
{
    static const QList<City> cities{
        City::make(QStringLiteral("Tokyo"), QTimeZone("Asia/Tokyo"), {}),
        City::make(QStringLiteral("Zagreb"), QTimeZone("Europe/Zagreb"), {}),
        City::make(QStringLiteral("R&D <lab>: 2"), time::fallbackZone(), {}),
        City::make(QStringLiteral("São Paulo"), QTimeZone("America/Sao_Paulo"), {}),
    };
    return cities;
}

} // namespace

// Search terms as GNOME Shell sends them, separated by NUL bytes: whatever they are, the results stay
// within their bounds, every result named resolves and gets its texts, and the terms taken as result
// ids (as a hostile caller might send them) name nothing or something real.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList terms;
    for (const QByteArray& term : bytes.split('\0'))
        terms.append(QString::fromUtf8(term));

    static const QDateTime now = QDateTime::fromSecsSinceEpoch(1797624000, Qt::UTC);
    const PlaceSearch* places = PlaceSearch::bundled();
    const QList<City>& saved = savedCities();

    const QString query = queryFor(terms);
    if (query.size() > maxQueryLength)
        std::abort();
    const QStringList ids = resultIDs(query, saved, now, places);
    if (ids.size() > maxResults)
        std::abort();
    for (const QString& id : ids) {
        if (id.size() > maxIDLength || !resolve(id, saved, places))
            std::abort();
    }
    const QList<ResultMeta> metas = resultMetas(ids, saved, now, time::systemZone(), places);
    if (metas.size() != ids.size())
        std::abort();
    for (qsizetype i = 0; i < metas.size(); ++i) {
        const std::optional<ResultCity> city = resolve(ids[i], saved, places);
        if (metas[i].id != ids[i] || !metas[i].name.startsWith(city->name + QLatin1Char(' ')) ||
            !metas[i].description.endsWith(QStringLiteral(", ") + time::identifierOf(city->zone)))
            std::abort();
    }

    if (resultMetas(terms, saved, now, time::systemZone(), places).size() > maxResults)
        std::abort();
    return 0;
}
