// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "WorkingHours.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTimeZone>
#include <QUuid>

#include <optional>
#include <span>

namespace hourglide {

// Shown where no country applies.
inline const QString fallbackFlag = QStringLiteral("🌐");

// One entry of the user's list. The id is drawn fresh whenever a City is made and never stored.
struct City {
    // At most this many cities are shown in the panel label.
    static constexpr int maxPinned = 3;

    QUuid id;
    QString name;
    QTimeZone timeZone;
    QString flag;
    // The city's own working hours; none: the standard ones. Never the standard hours themselves.
    std::optional<WorkingHours> hours = std::nullopt;
    // Shown in the panel label after the time.
    bool pinned = false;

    static City make(QString name, QTimeZone zone, QString flag);

    WorkingHours workingHours() const { return hours.value_or(WorkingHours::standard()); }

    friend bool operator==(const City&, const City&) = default;
};

size_t qHash(const City& city, size_t seed = 0) noexcept;

// A row of a list built into the program.
struct BuiltInCity {
    const char16_t* name;
    const char16_t* timeZoneID;
    const char16_t* flag;
};

// Cities for built-in rows, each with a fresh id; a zone the database lacks becomes the fallback zone.
QList<City> builtInCities(std::span<const BuiltInCity> rows);

// A copy of cities ordered west to east by UTC offset at t; equal offsets keep their order.
QList<City> sortedByOffset(const QList<City>& cities, const QDateTime& t);

} // namespace hourglide

Q_DECLARE_METATYPE(hourglide::City)
