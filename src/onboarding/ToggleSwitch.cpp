// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ToggleSwitch.h"

#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "PageElements.h"

#include <QPainter>
#include <QPainterPath>

namespace hourglide {

// Paints a checkable button as a rounded track with a sliding knob, keeping no state beyond what
// QAbstractButton holds. The base class handles clicks and the space bar, flips the checked flag
// and asks for a repaint; painting then takes the track colour and the knob's side from that flag.
ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

QSize ToggleSwitch::sizeHint() const
{
    // The track is 38 × 22; the rest is room for the focus ring around it.
    return QSize(44, 28);
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centres the track in whatever size the widget has. At the hinted 44 × 28 it starts at (3,
    // 3).
    const QRectF track = QRectF(0, 0, 38, 22).translated((width() - 38) / 2.0, (height() - 22) / 2.0);
    QColor off = ui::foregroundColor(ui::Foreground::Primary);
    off.setAlphaF(0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? ui::brandOrange() : off);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal knob = track.height() - 4;
    // The knob is 18 wide and keeps 2 from the track's end: at the hinted size x is 5 when off and
    // 21 when on.
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    // The shadow goes first and half a pixel lower, so the white knob covers all but its bottom
    // edge.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QRectF(x, track.top() + 2.5, knob, knob));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    if (hasFocus()) {
        painter.setPen(QPen(onboarding::focusRingColor(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-2, -2, 2, 2), track.height() / 2 + 2, track.height() / 2 + 2);
    }
}

} // namespace hourglide
