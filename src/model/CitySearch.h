// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityChoice.h"

#include <QList>
#include <QStringView>

namespace hourglide {

// The catalog rows for a query as typed: cities that start with it, then cities that contain it,
// then rows whose country or region contains it; each group in catalog order. Case-insensitive
// (the same for every locale) and blind to how accents were composed, but "sao" does not find
// "São". Empty for a blank query.
QList<CityChoice> searchCatalog(QStringView query);

// The form texts are compared in: lower-cased, then composed (NFC).
QString searchKey(QStringView text);

} // namespace hourglide
