// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

// The primary, secondary and tertiary text colours, derived from the palette's text colour so they
// follow light and dark desktop themes.
namespace hourglide {

enum class Foreground { Primary, Secondary, Tertiary };

QColor foregroundColor(const QPalette& palette, Foreground style, qreal opacity = 1.0);

// Sets the widget's text colour (WindowText, Text and ButtonText) to that style.
void setForeground(QWidget* widget, Foreground style, qreal opacity = 1.0);
void setTextColor(QWidget* widget, const QColor& color);

} // namespace hourglide
