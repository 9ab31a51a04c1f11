// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ForegroundStyle.h"

#include <QApplication>
#include <QWidget>

namespace hourglide {

// Text colours are the palette's active WindowText with just the alpha replaced; setForeground
// works one out for a widget and setTextColor writes it into that widget's own palette.
QColor foregroundColor(const QPalette& palette, Foreground style, qreal opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    // The two factors multiply: Secondary at opacity 0.5 gives 0.55 * 0.5 = 0.275.
    const qreal alpha = style == Foreground::Primary ? 0.88 : style == Foreground::Secondary ? 0.55 : 0.3;
    color.setAlphaF(float(alpha * opacity));
    return color;
}

void setForeground(QWidget* widget, Foreground style, qreal opacity)
{
    // Starts from the application's palette, so a colour set on the widget earlier does not leak
    // in.
    setTextColor(widget, foregroundColor(QApplication::palette(widget), style, opacity));
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace hourglide
