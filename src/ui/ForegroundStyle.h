// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The primary, secondary and tertiary text colours of every window: the palette's text colour at
// one set of opacities, so they follow light and dark desktop themes.
namespace hourglide::ui {

enum class Foreground { Primary, Secondary, Tertiary };

inline constexpr qreal primaryTextOpacity = 0.88;
inline constexpr qreal secondaryTextOpacity = 0.55;
inline constexpr qreal tertiaryTextOpacity = 0.3;

QColor foregroundColor(const QPalette& palette, Foreground style, qreal opacity = 1.0);
// The same from the application's palette.
QColor foregroundColor(Foreground style, qreal opacity = 1.0);

// Sets the widget's text colour (WindowText, Text and ButtonText) to that style.
void setForeground(QWidget* widget, Foreground style, qreal opacity = 1.0);
void setTextColor(QWidget* widget, const QColor& color);

} // namespace hourglide::ui
