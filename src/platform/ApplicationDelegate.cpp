// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ApplicationDelegate.h"

#include "SystemLog.h"

#include <QPointer>

namespace hourglide::platform {

namespace {
// Keeps one process-wide weak pointer to the delegate, which setShared() stores and shared()
// reads; welcome() logs whether it is set before calling through it.
QPointer<ApplicationDelegate>& sharedDelegate()
{
    // QPointer becomes null when the delegate is destroyed, so nothing has to clear it by hand. It
    // does not own the delegate.
    static QPointer<ApplicationDelegate> delegate;
    return delegate;
}
} // namespace

ApplicationDelegate* ApplicationDelegate::shared()
{
    return sharedDelegate().data();
}

void ApplicationDelegate::welcome()
{
    ApplicationDelegate* delegate = shared();
    systemLog(QStringLiteral("Welcome button tapped. shared=") +
              (delegate ? QStringLiteral("true") : QStringLiteral("false")));
    if (delegate)
        delegate->showOnboarding();
}

void ApplicationDelegate::setShared(ApplicationDelegate* delegate)
{
    sharedDelegate() = delegate;
}

} // namespace hourglide::platform
