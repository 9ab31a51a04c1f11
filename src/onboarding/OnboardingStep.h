// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>

namespace hourglide {

// What a page introduces: a symbol name, a title, the explanation and its bullet points.
struct OnboardingStep {
    QString icon;
    QString title;
    QString subtitle;
    QStringList bullets;
};

} // namespace hourglide
