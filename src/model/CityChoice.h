// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringView>
#include <QUuid>

#include <optional>

namespace hourglide {

// One row of the built-in city catalog. The id is drawn when the catalog is built and only tells
// rows apart within one run.
struct CityChoice {
    QUuid id;
    QString city;
    // A state or province code; only United States and Canada rows have one.
    std::optional<QString> region;
    QString country;
    // Two letters; "ZZ" for the row that belongs to no country.
    QString countryCode;
    QString timeZoneID;

    friend bool operator==(const CityChoice&, const CityChoice&) = default;
};

// The regional-indicator flag for a two-letter country code; the globe for "ZZ" or no code.
QString flagForCountryCode(QStringView countryCode);

QString flag(const CityChoice& choice);

// "New York, NY, United States", "Paris, France".
QString displayName(const CityChoice& choice);

} // namespace hourglide
