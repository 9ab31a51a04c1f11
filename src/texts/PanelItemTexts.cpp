// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItemTexts.h"

#include "CityListTexts.h"
#include "TimeServices.h"

#include <QStringList>

namespace hourglide {

namespace {
const QString today = QStringLiteral("Today");
} // namespace

QString panelMenuCityText(const City& city, const QDateTime& now, const QTimeZone& localZone)
{
    QString text = city.flag + QLatin1Char(' ') + city.name + QStringLiteral("    ") +
                   time::format(now, time::Pattern::Hour24Minute, city.timeZone);
    const QString day = dayText(now, city.timeZone, localZone);
    if (day != today)
        text += QStringLiteral("  ") + day;
    return text;
}

QList<PanelMenuEntry> panelMenuEntries(const QList<City>& cities, const QDateTime& now,
                                       const QTimeZone& localZone)
{
    using Kind = PanelMenuEntry::Kind;
    QList<PanelMenuEntry> entries{{Kind::Open, QStringLiteral("Open Hourglide"), {}},
                                  {Kind::Separator, {}, {}}};
    if (!cities.isEmpty()) {
        for (const City& city : sortedByOffset(cities, now))
            entries.append({Kind::City, panelMenuCityText(city, now, localZone), city.id});
        entries.append({Kind::Separator, {}, {}});
    }
    entries.append({Kind::Welcome, QStringLiteral("Welcome"), {}});
    entries.append({Kind::Quit, QStringLiteral("Quit"), {}});
    return entries;
}

QString cityTimesText(const QList<City>& cities, const QDateTime& now)
{
    QStringList lines;
    for (const City& city : sortedByOffset(cities, now))
        lines.append(city.name + QLatin1Char(' ') +
                     time::format(now, time::Pattern::Hour24Minute, city.timeZone));
    return lines.join(QLatin1Char('\n'));
}

} // namespace hourglide
