// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QList>
#include <QSet>
#include <QString>

namespace hourglide {

// One of the starting cities offered during onboarding; identified by its timeZoneID.
struct Suggestion {
    QString name;
    QString timeZoneID;
    QString flag;
    QString label;

    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};

// The five suggestions, in display and adding order.
const QList<Suggestion>& suggestedCities();

// The selected suggestions that no city already covers, in list order. Zones are compared as exact
// text, so a city under "Europe/Kyiv" does not cover "Europe/Kiev".
QList<Suggestion> suggestionsToAdd(const QList<Suggestion>& suggestions, const QSet<QString>& selected,
                                   const QList<City>& cities);

} // namespace hourglide
