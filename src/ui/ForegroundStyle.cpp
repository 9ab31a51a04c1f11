// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ForegroundStyle.h"

#include <QApplication>
#include <QWidget>

namespace hourglide::ui {

namespace {

// Makes text colours by taking the palette's text colour and replacing its alpha, then writes them
// into a widget's own palette. A widget keeps the colour it was given until it is set again.
qreal opacityOf(Foreground style)
{
    switch (style) {
    case Foreground::Primary:
        return primaryTextOpacity;
    case Foreground::Secondary:
        return secondaryTextOpacity;
    case Foreground::Tertiary:
        return tertiaryTextOpacity;
    }
    return primaryTextOpacity;
}

} // namespace

QColor foregroundColor(const QPalette& palette, Foreground style, qreal opacity)
{
    QColor color = palette.color(QPalette::Active, QPalette::WindowText);
    // The two opacities multiply: Secondary at 0.5 gives 0.55 × 0.5 = 0.275.
    color.setAlphaF(float(opacityOf(style) * opacity));
    return color;
}

QColor foregroundColor(Foreground style, qreal opacity)
{
    return foregroundColor(QApplication::palette(), style, opacity);
}

void setForeground(QWidget* widget, Foreground style, qreal opacity)
{
    // Starts from the application's palette, not the widget's own, which may already hold a colour
    // set here.
    setTextColor(widget, foregroundColor(QApplication::palette(widget), style, opacity));
}

void setTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    widget->setPalette(palette);
}

} // namespace hourglide::ui
