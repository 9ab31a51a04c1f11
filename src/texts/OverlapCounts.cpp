// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OverlapCounts.h"

#include "WorkingHours.h"

#include <algorithm>

namespace hourglide {

HourCounts overlapCounts(const QList<City>& cities, const QDateTime& now, const QTimeZone& localZone)
{
    HourCounts counts{};
    // Slots are whole hours of absolute time, so on a daylight-saving day they drift from the
    // wall-clock hours after the change.
    const QDateTime dayStart = time::startOfDay(now, localZone);
    for (int hour = 0; hour < int(counts.size()); ++hour) {
        const QDateTime slot = dayStart.addSecs(qint64(hour) * 3600);
        for (const City& city : cities) {
            if (isWorkingSlot(slot, city.timeZone, city.workingHours()))
                ++counts[hour];
        }
    }
    return counts;
}

QString overlapCellSpokenText(int hour, int count, int cityCount)
{
    return QStringLiteral("%1:00, %2 of %3 %4 in working hours")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(count)
        .arg(cityCount)
        .arg(cityCount == 1 ? QStringLiteral("city") : QStringLiteral("cities"));
}

int overlapScale(const HourCounts& counts)
{
    const int largest = *std::max_element(counts.begin(), counts.end());
    return largest < 2 ? 1 : largest;
}

qreal overlapCellOpacity(int count, int scale)
{
    if (count == 0)
        return 0.15;
    return qreal(count) / qreal(scale) * 0.6 + 0.2;
}

} // namespace hourglide
