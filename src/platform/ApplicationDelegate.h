// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>

namespace hourglide::platform {

// What the popover needs of the application delegate, reached through the process-wide weak
// reference shared(): the delegate itself lives in the program, above the views.
class ApplicationDelegate : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The one delegate, or null when none exists (or it is gone).
    static ApplicationDelegate* shared();

    virtual void showOnboarding() = 0;

protected:
    static void setShared(ApplicationDelegate* delegate);
};

} // namespace hourglide::platform
