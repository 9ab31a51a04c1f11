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

// "Meeting at:" and one line per city of copyCities(), west to east at meeting, joined by line
// feeds with none after the last.
QString meetingCopyText(const QDateTime& meeting);

} // namespace hourglide
