// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QList>

namespace hourglide {

// The fourteen cities a first start shows; built once per process.
const QList<City>& defaultCities();

} // namespace hourglide
