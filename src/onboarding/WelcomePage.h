// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "OnboardingStep.h"

#include <QWidget>

namespace hourglide {

// Page 0: what Hourglide is for.
class WelcomePage final : public QWidget {
    Q_OBJECT

public:
    static OnboardingStep content();

    explicit WelcomePage(QWidget* parent = nullptr);
};

} // namespace hourglide
