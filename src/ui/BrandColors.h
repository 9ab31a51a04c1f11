// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>

namespace hourglide::ui {

// Header backgrounds and text on light accents.
const QColor& brandNavy();
// The accent: icons, today's date, highlights at reduced opacity, tinted buttons.
const QColor& brandOrange();

} // namespace hourglide::ui
