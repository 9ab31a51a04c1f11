// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>

namespace hourglide::platform {

// The application delegate as the platform layer sees it, reached through the process-wide weak
// reference shared(): the delegate itself lives in the program. Views never call it; they emit
// signals that the program connects.
class ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The one delegate, or null when none exists (or it is gone).
    static ApplicationDelegate* shared();

    virtual void showOnboarding() = 0;

    // The popover's Welcome: logs whether there is a delegate and, when there is, shows the
    // first-run window through it.
    static void welcome();

protected:
    static void setShared(ApplicationDelegate* delegate);
};

} // namespace hourglide::platform
