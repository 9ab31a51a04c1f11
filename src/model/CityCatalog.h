// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityChoice.h"

#include <QList>

namespace hourglide {

// The 167 built-in cities users add from, in catalog order. Built on first use, then kept.
const QList<CityChoice>& cityCatalog();

} // namespace hourglide
