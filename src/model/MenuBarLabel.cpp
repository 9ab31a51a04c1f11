// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MenuBarLabel.h"

#include "CityName.h"
#include "ClockState.h"
#include "TimeServices.h"

#include <QRegularExpression>

namespace hourglide {

// Builds the panel label and a same-shaped guide text for its width. MenuBarLabel::text takes one
// instant from the clock model and passes it down, so the system, location and pinned city times
// agree. The guide is derived from a finished label and relies on its leading weekday, month and
// day.
QString labelText(const QDateTime& t, const std::optional<QString>& locationZoneID)
{
    const QTimeZone system = time::systemZone();
    QString text = time::format(t, time::Pattern::WeekdayMonthDay, system) + QStringLiteral(" | ") +
                   time::format(t, time::Pattern::Hour24Minute, system);
    if (!locationZoneID)
        return text;
    const auto location = time::zoneFromIdentifier(*locationZoneID);
    if (location && time::utcOffset(*location, t) != time::utcOffset(system, t))
        text += QStringLiteral(" [") + time::format(t, time::Pattern::Hour24Minute, *location) + u']';
    return text;
}

QString pinnedCitiesText(const QList<City>& cities, const QDateTime& t)
{
    QList<City> pinned;
    for (const City& city : cities) {
        // The cap applies in stored order, before sorting, so a change of offsets can reorder the
        // cities but not swap which are shown.
        if (city.pinned && pinned.size() < City::maxPinned)
            pinned.append(city);
    }
    QString text;
    for (const City& city : sortedByOffset(pinned, t))
        text += QStringLiteral(" \u00B7 ") + singleLineText(city.name) + u' ' +
                time::format(t, time::Pattern::Hour24Minute, city.timeZone);
    return text;
}

QString labelText(const QDateTime& t, const std::optional<QString>& locationZoneID, const QList<City>& cities)
{
    return labelText(t, locationZoneID) + pinnedCitiesText(cities, t);
}

QString MenuBarLabel::text(const ClockState* clock, const std::optional<QString>& locationZoneID)
{
    if (!clock)
        return {};
    return labelText(clock->now(), locationZoneID, clock->cities());
}

QString labelGuide(const QString& label)
{
    // Matches only a single digit followed by a space: "Sat May 3 | 09:05" first becomes "Sat May
    // 33 | 09:05", then "Sat May 00 | 00:00", just as May 23 would.
    static const QRegularExpression oneDigitDay(QStringLiteral("^(\\S+ \\S+ )(\\d)( )"));
    QString guide = label;
    guide.replace(oneDigitDay, QStringLiteral("\\1\\2\\2\\3"));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    guide.replace(digit, QStringLiteral("0"));
    return guide;
}

} // namespace hourglide
