// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Preferences.h"

#include "SettingsFile.h"

namespace hourglide::prefs {

std::unique_ptr<QSettings> open()
{
    if (openingProblem())
        return nullptr;
    // The user's own file only: the same file and format as the native user-scope store, without
    // the organisation-wide and system fallbacks, which nothing here uses.
    auto settings = std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
    if (readingProblem(*settings))
        return nullptr;
    return settings;
}

QVariant read(const QString& key)
{
    const auto settings = open();
    return settings ? settings->value(key) : QVariant();
}

bool write(const QList<std::pair<QString, QVariant>>& values)
{
    // The file is read again under the lock, so what another process wrote before it is kept.
    const ChangeLock lock;
    // Checked before anything is set: QSettings writes pending values when it goes, and would then
    // wait on its own lock after all.
    if (!lock.isHeld() || !makeWayForSave())
        return false;
    const auto settings = open();
    if (!settings)
        return false;
    for (const auto& [key, value] : values)
        settings->setValue(key, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool remove(const QString& key)
{
    const ChangeLock lock;
    if (!lock.isHeld() || !makeWayForSave())
        return false;
    const auto settings = open();
    if (!settings)
        return false;
    settings->remove(key);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool readBool(const QString& key)
{
    const auto settings = open();
    return settings && settings->value(key, false).toBool();
}

bool writeBool(const QString& key, bool value)
{
    return write({{key, value}});
}

bool hasCompletedOnboarding()
{
    // Only a file that is there can be unusable, and it was left by an earlier run; a completion
    // could not be stored in it either, so the window would come back at every start.
    const auto settings = open();
    return !settings || settings->value(hasCompletedOnboardingKey, false).toBool();
}

} // namespace hourglide::prefs
