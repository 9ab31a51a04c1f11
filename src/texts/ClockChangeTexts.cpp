// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockChangeTexts.h"

#include "CityListTexts.h"
#include "TimeServices.h"

#include <algorithm>
#include <cstdlib>

namespace hourglide {

namespace {

// Finds coming clock changes for a list of cities and words them, as a sentence or as separate
// fields. Both wordings read the moment of change at the offset that held before it and take the
// direction from the sign of the amount. cityClockChanges supplies the entries that
// clockChangeFields splits up.
QString amountText(int seconds)
{
    const int minutes = std::abs(seconds) / 60;
    const int hours = minutes / 60;
    // 5400 s is 90 minutes, so 1 hour with 30 left over: "1 h 30 min".
    const int rest = minutes % 60;
    if (rest == 0)
        return QString::number(hours) + QStringLiteral(" h");
    if (hours == 0)
        return QString::number(rest) + QStringLiteral(" min");
    return QString::number(hours) + QStringLiteral(" h ") + QString::number(rest) + QStringLiteral(" min");
}

} // namespace

QString clockChangeText(const ClockChange& change)
{
    const QString direction = change.amount() > 0 ? QStringLiteral("forward") : QStringLiteral("back");
    // At the instant of change the zone itself is already on its new offset, so formatting by zone
    // would give 02:00 for clocks that go back from 03:00.
    return QStringLiteral("Clocks go %1 %2 on %3 at %4")
        .arg(direction, amountText(change.amount()),
             time::formatAtOffset(change.at, time::Pattern::WeekdayMonthDay, change.offsetBefore),
             time::formatAtOffset(change.at, time::Pattern::Hour24Minute, change.offsetBefore));
}

QString utcOffsetText(int offsetSeconds)
{
    // Division truncates toward zero, so less than a minute either way counts as none;
    // signedHoursText would otherwise yield "UTC-0".
    if (offsetSeconds / 60 == 0)
        return QStringLiteral("UTC");
    QString text = QStringLiteral("UTC") + signedHoursText(offsetSeconds);
    text.chop(1); // "UTC+1", not "UTC+1h"
    return text;
}

QList<CityClockChange> cityClockChanges(const QList<City>& cities, const QDateTime& at, int days)
{
    QList<CityClockChange> found;
    const QDateTime until = at.addDays(days);
    for (const City& city : sortedByOffset(cities, at)) {
        if (const auto change = nextClockChange(city.timeZone, at, until))
            found.append({city, *change});
    }
    // The sort must be stable to keep the west-to-east order among changes at one instant: London
    // and Zagreb change together, and London stays first.
    std::stable_sort(found.begin(), found.end(), [](const CityClockChange& a, const CityClockChange& b) {
        return a.change.at < b.change.at;
    });
    return found;
}

QStringList clockChangeFields(const CityClockChange& entry)
{
    const ClockChange& change = entry.change;
    return {entry.city.flag, entry.city.name,
            time::formatAtOffset(change.at, time::Pattern::WeekdayMonthDayHourMinute, change.offsetBefore),
            signedHoursText(change.amount()), utcOffsetText(change.offsetAfter)};
}

} // namespace hourglide
