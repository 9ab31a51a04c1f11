// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelPlatform.h"

#include "HostRules.h"

namespace hourglide {

QByteArray panelPlatform(const QProcessEnvironment& environment, const QStringList& arguments)
{
    return platform::hosts::qtPlatform(
        platform::hosts::SessionFacts::fromEnvironment(environment, arguments));
}

} // namespace hourglide
