// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityChoice.h"

#include "City.h"

namespace hourglide {

QString flagForCountryCode(QStringView countryCode)
{
    if (countryCode.isEmpty() || countryCode == u"ZZ")
        return fallbackFlag;
    // Regional indicator symbol letter A (U+1F1E6) lies this far above "A".
    constexpr char32_t indicatorDistance = 127397;
    QString result;
    for (const char32_t v : countryCode.toString().toUpper().toUcs4()) {
        const char32_t symbol = v + indicatorDistance;
        if ((symbol >= 0xD800 && symbol <= 0xDFFF) || symbol > 0x10FFFF)
            continue;
        result += QString::fromUcs4(&symbol, 1);
    }
    return result;
}

QString flag(const CityChoice& choice)
{
    return flagForCountryCode(choice.countryCode);
}

QString displayName(const CityChoice& choice)
{
    QString name = choice.city;
    if (choice.region)
        name += QStringLiteral(", ") + *choice.region;
    return name + QStringLiteral(", ") + choice.country;
}

} // namespace hourglide
