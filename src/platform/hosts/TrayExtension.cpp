// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TrayExtension.h"

#include <cmath>

namespace hourglide::platform::hosts {

namespace {
// GNOME Shell's ExtensionState numbers (ENABLED and DISABLED were renamed ACTIVE and INACTIVE in
// later versions, with the same numbers).
constexpr int stateEnabled = 1;
constexpr int stateDisabled = 2;
constexpr int stateError = 3;
constexpr int stateOutOfDate = 4;
constexpr int stateInitialized = 6;
constexpr int stateDeactivating = 7;
constexpr int stateActivating = 8;
// An error longer than this is cut: it is one line beside a button.
constexpr qsizetype maxErrorLength = 200;
} // namespace

const QStringList& appIndicatorExtensionIDs()
{
    static const QStringList ids{QStringLiteral("appindicatorsupport@rgcjonas.gmail.com"),
                                 QStringLiteral("ubuntu-appindicators@ubuntu.com")};
    return ids;
}

TrayExtension trayExtensionState(const QVariantMap& info, bool userExtensionsEnabled)
{
    const QVariant state = info.value(QStringLiteral("state"));
    bool isNumber = false;
    const double number = state.toDouble(&isNumber);
    // A text that happens to read as a number is no state either, nor a number no state could be
    // (which would not even convert to an int).
    if (!isNumber || state.typeId() == QMetaType::QString || !std::isfinite(number) || number < 0 ||
        number > 1000)
        return TrayExtension::Missing;
    switch (static_cast<int>(number)) {
    case stateEnabled:
    case stateActivating:
        // With the user's extensions switched off the shell runs none, whatever its list says.
        return userExtensionsEnabled ? TrayExtension::On : TrayExtension::Off;
    case stateDisabled:
    case stateInitialized:
    case stateDeactivating:
        return TrayExtension::Off;
    case stateError:
    case stateOutOfDate:
        return TrayExtension::Broken;
    default:
        // UNINSTALLED (99), DOWNLOADING (5) and numbers of versions to come.
        return TrayExtension::Missing;
    }
}

QString trayExtensionError(const QVariantMap& info)
{
    const QVariant error = info.value(QStringLiteral("error"));
    if (error.typeId() != QMetaType::QString)
        return {};
    QString text = error.toString().simplified();
    if (text.size() > maxErrorLength)
        text = text.left(maxErrorLength - 1) + QChar(0x2026);
    return text;
}

} // namespace hourglide::platform::hosts
