// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QSettings>
#include <QString>

#include <memory>

// The per-user preferences store: ~/.config/Hourglide/Hourglide.conf. These are all its keys.
namespace hourglide::prefs {

inline const QString savedCitiesKey = QStringLiteral("savedCities_v1");
// A stored list that could not be read is kept here once before it is replaced; never read back.
inline const QString unreadableSavedCitiesKey = QStringLiteral("savedCities_v1.unreadable");
inline const QString hasCompletedOnboardingKey = QStringLiteral("hasCompletedOnboarding");
// The location the user set by hand (a JSON object); absent while the location service decides.
inline const QString manualLocationKey = QStringLiteral("manualLocation_v1");

std::unique_ptr<QSettings> open();

// Absent reads as false.
bool readBool(const QString& key);
// Writes and syncs; false when the store could not be written.
bool writeBool(const QString& key, bool value);

} // namespace hourglide::prefs
