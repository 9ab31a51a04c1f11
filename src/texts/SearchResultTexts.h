// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "TimeServices.h"
#include "WorkingHours.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

// What a city found by the desktop's search (GNOME Shell's Activities) says of itself.
namespace hourglide {

// The name and the time there at now: "Tokyo 04:57".
QString searchResultName(const QString& name, const QDateTime& now, const QTimeZone& zone);

// The day and the offset as the city list says them with no anchor, and the zone:
// "Tomorrow (Sat), +8h, Asia/Tokyo", "Today, local, Europe/Zagreb". The weekday is named on a day
// off by hours (a saved city's own week: "Today (Fri)" where it works Sunday to Thursday).
QString searchResultDescription(const QDateTime& now, const QTimeZone& zone,
                                const QTimeZone& localZone = time::systemZone(),
                                const WorkingHours& hours = WorkingHours::standard());

} // namespace hourglide
