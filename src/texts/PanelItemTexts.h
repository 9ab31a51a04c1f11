// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "TimeServices.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUuid>

// What the panel item shows besides its label: the entries of its menu and the lines of its tooltip,
// both a world clock at a glance.
namespace hourglide {

struct PanelMenuEntry {
    enum class Kind { Open, Separator, City, Welcome, Quit };

    Kind kind = Kind::Separator;
    // Plain text as the user reads it (no mnemonics).
    QString text;
    // The city of a City entry; null otherwise.
    QUuid cityID;

    friend bool operator==(const PanelMenuEntry&, const PanelMenuEntry&) = default;
};

// One city at now, e.g. "🇯🇵 Tokyo    21:27  Tomorrow (Sat)": flag, name, 24-hour time, and the city
// list's day text unless it is plain "Today".
QString panelMenuCityText(const City& city, const QDateTime& now, const QTimeZone& localZone);

// "Open Hourglide", a separator, one entry per city west to east at now, a separator, "Welcome",
// "Quit". With no cities there is one separator only.
QList<PanelMenuEntry> panelMenuEntries(const QList<City>& cities, const QDateTime& now,
                                       const QTimeZone& localZone);

// The most lines a panel's tooltip shows below its title: KDE Plasma's shows eight and drops the
// rest without a sign.
inline constexpr int panelToolTipLines = 8;

// One line per city west to east at now, e.g. "Tokyo 21:27", with the day as the menu says it
// where it is not plain "Today" ("Bangalore 01:47  Tomorrow"); empty without cities. With maxLines
// above 0 and more cities than that, the last line says how many are left out: "and 3 more".
QString cityTimesText(const QList<City>& cities, const QDateTime& now,
                      const QTimeZone& localZone = time::systemZone(), int maxLines = 0);

} // namespace hourglide
