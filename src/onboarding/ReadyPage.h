// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

namespace platform {
class LaunchAtLogin;
}

// Page 4: done, with the start-at-login switch.
class ReadyPage final : public QWidget {
    Q_OBJECT

public:
    explicit ReadyPage(platform::LaunchAtLogin& launchAtLogin, QWidget* parent = nullptr);
};

} // namespace hourglide
