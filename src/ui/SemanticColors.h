// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>

// Fixed gray, green, red and orange for status marks in the popover and the first-run window: the
// palette has no roles for them.
namespace hourglide::ui {

QColor systemGray();
QColor systemGreen();
QColor systemRed();
QColor systemOrange();

// A colour at an opacity from 0 to 1.
QColor withOpacity(QColor color, qreal opacity);

} // namespace hourglide::ui
