// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BrandColors.h"

namespace hourglide::ui {

const QColor& brandNavy()
{
    static const QColor color = QColor::fromRgbF(0.06f, 0.15f, 0.27f, 1.0f);
    return color;
}

const QColor& brandOrange()
{
    static const QColor color = QColor::fromRgbF(1.0f, 0.42f, 0.21f, 1.0f);
    return color;
}

} // namespace hourglide::ui
