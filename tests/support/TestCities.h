// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"

#include <QList>
#include <QString>

#include <utility>

namespace hourglide::test {

// Replaces the model's list with the given (name, zone) pairs, in that stored order.
inline void setCities(ClockState& state, const QList<std::pair<QString, QString>>& cities)
{
    const QList<City> old = state.cities();
    for (const City& city : old)
        state.removeCity(city.id);
    for (const auto& [name, zone] : cities)
        state.addCity(name, zone, QString());
}

} // namespace hourglide::test
