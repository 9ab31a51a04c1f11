// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Preferences.h"

#include "SettingsFile.h"

namespace hourglide::prefs {

std::unique_ptr<QSettings> open()
{
    if (unusableReason())
        return nullptr;
    // The user's own file only: the same file and format as the native user-scope store, without
    // the organisation-wide and system fallbacks, which nothing here uses.
    return std::make_unique<QSettings>(filePath(), QSettings::IniFormat);
}

QVariant read(const QString& key)
{
    const auto settings = open();
    return settings ? settings->value(key) : QVariant();
}

bool write(const QList<std::pair<QString, QVariant>>& values)
{
    // Checked before anything is set: QSettings writes pending values when it goes, and would then
    // wait on the lock after all.
    if (!makeWayForSave())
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
    if (!makeWayForSave())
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

} // namespace hourglide::prefs
