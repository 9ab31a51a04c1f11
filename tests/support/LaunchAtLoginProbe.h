// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "LaunchAtLogin.h"

namespace hourglide::platform {

// Puts the one LaunchAtLogin into the states it has inside a Flatpak sandbox, which a test machine is not.
struct LaunchAtLoginProbe {
    static void sandbox(LaunchAtLogin& login,
                        LaunchAtLogin::Status portalStatus = LaunchAtLogin::Status::NotRegistered)
    {
        login.m_sandboxed = true;
        login.m_portalStatus = portalStatus;
        login.refresh();
    }
    static void leaveSandbox(LaunchAtLogin& login)
    {
        login.m_sandboxed = false;
        login.refresh();
    }
};

} // namespace hourglide::platform
