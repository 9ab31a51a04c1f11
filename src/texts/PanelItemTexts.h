// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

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

// One line per city west to east at now, e.g. "Tokyo 21:27"; empty without cities.
QString cityTimesText(const QList<City>& cities, const QDateTime& now);

} // namespace hourglide
