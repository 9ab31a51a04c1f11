// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CitySearch.h"

#include "CityCatalog.h"

#include <QList>

namespace hourglide {

namespace {

// The catalog's compared texts, lower-cased and composed once, in catalog order.
struct SearchKeys {
    QString city;
    QString country;
    std::optional<QString> region;
};

const QList<SearchKeys>& catalogKeys()
{
    // Built on the first call and then kept. Entry i belongs to row i of cityCatalog(), which
    // searchCatalog relies on to turn a match back into a row.
    static const QList<SearchKeys> keys = [] {
        QList<SearchKeys> list;
        list.reserve(cityCatalog().size());
        for (const CityChoice& choice : cityCatalog()) {
            list.append(
                SearchKeys{searchKey(choice.city), searchKey(choice.country),
                           choice.region ? std::optional<QString>(searchKey(*choice.region)) : std::nullopt});
        }
        return list;
    }();
    return keys;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs are trimmed: a line break typed into the field stays part of the query.
QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

} // namespace

QString searchKey(QStringView text)
{
    return text.toString().toLower().normalized(QString::NormalizationForm_C);
}

QList<CityChoice> searchCatalog(QStringView query)
{
    const QString lowered = query.toString().toLower();
    // The query gets the same lowering and composing as searchKey, with the trim in between; in
    // another form, equal texts could fail to match.
    const QString q = trimmedBlanks(lowered).toString().normalized(QString::NormalizationForm_C);
    // Every text starts with the empty string, so without this return a blank query would list the
    // whole catalog.
    if (q.isEmpty())
        return {};

    const QList<CityChoice>& catalog = cityCatalog();
    const QList<SearchKeys>& keys = catalogKeys();
    QList<qsizetype> starts, contains, elsewhere;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const SearchKeys& key = keys[i];
        // A row joins only the first group it fits, so none is listed twice. For New York, "new"
        // lands in starts, "york" in contains, and "ny", its region, in elsewhere.
        if (key.city.startsWith(q))
            starts.append(i);
        else if (key.city.contains(q))
            contains.append(i);
        else if (key.country.contains(q) || (key.region && key.region->contains(q)))
            elsewhere.append(i);
    }

    QList<CityChoice> result;
    result.reserve(starts.size() + contains.size() + elsewhere.size());
    // The groups hold row numbers in rising order, so catalog order survives inside each.
    for (const QList<qsizetype>* tier : {&starts, &contains, &elsewhere}) {
        for (const qsizetype i : *tier)
            result.append(catalog[i]);
    }
    return result;
}

} // namespace hourglide
