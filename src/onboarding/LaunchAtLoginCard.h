// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

namespace hourglide {

class ToggleSwitch;
namespace platform {
class LaunchAtLogin;
}

// The status line under "Launch at login": approval pending first, then enabled, else the hint.
QString launchAtLoginStatusText(bool requiresApproval, bool isEnabled);

// The start-at-login card of the Ready page: a switch, or "Open Settings" while approval is pending.
class LaunchAtLoginCard final : public QWidget {
    Q_OBJECT

public:
    explicit LaunchAtLoginCard(platform::LaunchAtLogin& launchAtLogin, QWidget* parent = nullptr);

private:
    void showStatus();

    platform::LaunchAtLogin& m_launchAtLogin;
    QLabel* m_status = nullptr;
    ToggleSwitch* m_switch = nullptr;
    QPushButton* m_settingsButton = nullptr;
};

} // namespace hourglide
