// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Divider.h"

#include <QPainter>

namespace hourglide::ui {

// Paints a thin line by filling the whole widget with the palette's text colour at 12% opacity, so
// it shows on light and dark backgrounds alike.
Divider::Divider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Divider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = palette().color(QPalette::WindowText);
    color.setAlphaF(0.12f);
    painter.fillRect(rect(), color);
}

} // namespace hourglide::ui
