// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityListTexts.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

namespace hourglide {

class ClockState;
struct City;

// Everything one row of the city list shows, computed from the model.
struct CityRowValues {
    QUuid id;
    QString flag;
    QString name;
    QString dayText;
    QString time24;
    QString time12;
    QString zoneID;
    QString offsetText;
    StatusDot dot = StatusDot::Off;
    // The city's day off: Saturday and Sunday unless it has work days of its own.
    bool weekend = false;
    bool anchor = false;
    bool highlighted = false;
    // The city's own working hours in words ("10:00 to 19:00, Sunday to Thursday"); empty for the
    // standard ones.
    QString ownHours;
    // Shown in the panel label.
    bool pinned = false;
    // "Clocks go back 1 h on Sun Oct 25 at 03:00" when the city's clocks change within two weeks
    // after the displayed instant; empty otherwise.
    QString clockChange;

    friend bool operator==(const CityRowValues&, const CityRowValues&) = default;
};

// The row as one sentence for screen readers, from the texts the row shows: "Tokyo, Tomorrow (Sat),
// 21:27, 9:27 PM, Asia/Tokyo, +8h, in working hours", followed by the city's own hours
// (", 10:00 to 19:00, Sunday to Thursday"), ", shown in the panel" where they apply, and a coming
// change of the clocks after it.
QString cityRowSpokenText(const CityRowValues& row);

// What the row's dot means, for its tooltip: statusDotToolTip, and on a second line the city's own
// hours ("Working hours 10:00 to 19:00, Sunday to Thursday").
QString cityRowDotToolTip(const CityRowValues& row);

// The offsets every row of one refresh is measured against, at the displayed instant.
struct RowReference {
    int anchorOffset = 0;
    int systemOffset = 0;
    QUuid anchorCityID;
    // On a planned day other than today, "Today" would mislead: each row names its date instead.
    bool dates = false;
};

// One row for city at the displayed instant now.
CityRowValues cityRowValues(const City& city, const QDateTime& now, const RowReference& reference);

// The rows of the list in display order: west to east at the displayed instant. Empty when the
// model has no cities.
QList<CityRowValues> cityListRows(const ClockState& clock);

} // namespace hourglide
