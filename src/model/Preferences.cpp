// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Preferences.h"

namespace hourglide::prefs {

std::unique_ptr<QSettings> open()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Hourglide"), QStringLiteral("Hourglide"));
}

bool readBool(const QString& key)
{
    return open()->value(key, false).toBool();
}

bool writeBool(const QString& key, bool value)
{
    const auto settings = open();
    settings->setValue(key, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

} // namespace hourglide::prefs
