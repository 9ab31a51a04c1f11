// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include "TimeServices.h"
#include "WorkingHours.h"

// What a row of the city list derives from its city and the displayed instant.
namespace hourglide {

// The working-hours dot of a row.
enum class StatusDot {
    Working, // a 30-minute meeting at the displayed instant fits the city's working hours
    Off,     // a weekday outside them
    Weekend,
};

// By the standard hours.
StatusDot statusDot(const QDateTime& now, const QTimeZone& cityZone);
// By a city's own: weekend on a day off (isDayOff), else working when the slot fits the hours.
StatusDot statusDot(const QDateTime& now, const QTimeZone& cityZone, const WorkingHours& hours);
// "working", "off" or "weekend", as the command line prints it.
QString statusDotName(StatusDot dot);
// What the dot means, for its tooltip: "In working hours", "Outside working hours" or "Weekend".
QString statusDotToolTip(StatusDot dot);

// "Today", "Yesterday", "Tomorrow" or the city's date, with the weekday appended on a weekend.
QString dayText(const QDateTime& now, const QTimeZone& cityZone,
                const QTimeZone& localZone = time::systemZone());
// The same, with the weekday appended on the city's day off instead.
QString dayText(const QDateTime& now, const QTimeZone& cityZone, const QTimeZone& localZone, bool dayOff);

// "anchor", "local", or the signed distance from the anchor offset such as "+5:30h" or "-8h".
QString offsetText(int cityOffset, int anchorOffset, bool isAnchor);

// A distance in seconds as hours with a sign: "+3h", "-8h", "+5:30h", "+0:30h" (seconds dropped;
// zero reads "-0h", callers say what equal offsets mean).
QString signedHoursText(qint64 seconds);

// The anchor row; with no anchor set, every row whose offset equals the system zone's.
bool isHighlighted(const QUuid& cityID, const QUuid& anchorCityID, int cityOffset, int systemOffset);

} // namespace hourglide
