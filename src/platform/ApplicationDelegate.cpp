// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ApplicationDelegate.h"

#include <QPointer>

namespace hourglide::platform {

namespace {
QPointer<ApplicationDelegate>& sharedDelegate()
{
    static QPointer<ApplicationDelegate> delegate;
    return delegate;
}
} // namespace

ApplicationDelegate* ApplicationDelegate::shared()
{
    return sharedDelegate().data();
}

void ApplicationDelegate::setShared(ApplicationDelegate* delegate)
{
    sharedDelegate() = delegate;
}

} // namespace hourglide::platform
