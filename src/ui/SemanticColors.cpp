// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SemanticColors.h"

namespace hourglide::ui {

// Supplies fixed status colours and scales alpha: withOpacity multiplies the alpha already there,
// so 0.5 on a half-transparent colour gives about 0.25.
QColor systemGray()
{
    return QColor(142, 142, 147);
}

QColor systemGreen()
{
    return QColor(40, 205, 65);
}

QColor systemRed()
{
    return QColor(255, 59, 48);
}

QColor systemOrange()
{
    return QColor(255, 149, 0);
}

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

} // namespace hourglide::ui
