// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "NamedZone.h"

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace hourglide {

class PlaceSearch;

// What a place word of a typed time names in the place table:
// - a zone abbreviation, as the place search reads them (in use in a season from now on): the
//   fixed offset it stands for in the zone of the most populous place that uses it, so "IST" is
//   India's and "PST" Los Angeles's;
// - else the zone of the most populous place whose name is the whole text, ignoring case and accents.
std::optional<NamedZone> phrasePlace(const PlaceSearch& search, QStringView text,
                                     const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace hourglide
