// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <utility>

// The per-user preferences store: ~/.config/Hourglide/Hourglide.conf. These are all its keys.
namespace hourglide::prefs {

inline const QString savedCitiesKey = QStringLiteral("savedCities_v1");
// A stored list that could not be read is kept here once before it is replaced; never read back.
inline const QString unreadableSavedCitiesKey = QStringLiteral("savedCities_v1.unreadable");
inline const QString hasCompletedOnboardingKey = QStringLiteral("hasCompletedOnboarding");
// The location the user set by hand (a JSON object); absent while the location service decides.
inline const QString manualLocationKey = QStringLiteral("manualLocation_v1");

// The store, or none when its file cannot be used (see unusableReason in SettingsFile.h).
std::unique_ptr<QSettings> open();

// The value under key; invalid when absent or when the store cannot be read.
QVariant read(const QString& key);

// Sets each key to its value and writes the file, under the change lock (SettingsFile.h), never
// waiting long for a lock. False when nothing was written: the file is unusable, a lock stays held,
// or the write failed.
bool write(const QList<std::pair<QString, QVariant>>& values);

// Removes key, on the same terms as write.
bool remove(const QString& key);

// Absent reads as false.
bool readBool(const QString& key);
// Writes and syncs; false when the store could not be written.
bool writeBool(const QString& key, bool value);

// Whether the first-run window is done with: it was completed, or the settings file is there but
// cannot be read, which only an earlier run leaves.
bool hasCompletedOnboarding();

} // namespace hourglide::prefs
