// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QDateTime>
#include <QList>
#include <QString>

// The plain-text summary "Copy times" puts on the clipboard.
namespace hourglide {

// The seven cities the summary always lists, made once per process.
const QList<City>& copyCities();

// "Meeting at:" and one line per city, west to east at meeting (cities of equal offset in the given
// order), joined by line feeds with none after the last. Each line is the flag, the name in 16
// columns (a longer one cut to 15), the date and time there, the zone's abbreviation and
// "(weekend)" on the city's day off: a Saturday or Sunday, unless it has work days of its own.
QString meetingCopyText(const QList<City>& cities, const QDateTime& meeting);

// The summary "Copy times" copies: always the seven cities of copyCities().
QString meetingCopyText(const QDateTime& meeting);

} // namespace hourglide
