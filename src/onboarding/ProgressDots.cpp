// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ProgressDots.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "PageElements.h"

#include <QPainter>

namespace hourglide {

// Shows progress as a row of dots and, for screen readers, as text. The count is fixed at
// construction and sets the widget's size; setCurrent() changes the current index, the spoken text
// and, through a repaint, the colours that paintEvent() gets from dotColor().
ProgressDots::ProgressDots(int count, QWidget* parent) : QWidget(parent), m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    ui::setAccessibleRole(this, QAccessible::StaticText);
    setCurrent(0);
}

// Counts from 0 but speaks from 1: index 2 of 5 reads "Step 3 of 5".
void ProgressDots::setCurrent(int index)
{
    m_current = index;
    setAccessibleName(QStringLiteral("Step %1 of %2").arg(index + 1).arg(m_count));
    update();
}

QColor ProgressDots::dotColor(int index) const
{
    if (index == m_current)
        return ui::brandOrange();
    QColor color = ui::foregroundColor(ui::Foreground::Secondary);
    // Scales the colour's own alpha instead of replacing it: 0.5 would become 0.15.
    color.setAlphaF(color.alphaF() * 0.3);
    return color;
}

QSize ProgressDots::sizeHint() const
{
    // Five dots need 5 × 6 + 4 × 6 = 54; max() keeps the gap count from going negative at zero
    // dots.
    return QSize(m_count * diameter + std::max(0, m_count - 1) * spacing, diameter);
}

void ProgressDots::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal top = (height() - diameter) / 2.0;
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(dotColor(i));
        painter.drawEllipse(QRectF(i * (diameter + spacing), top, diameter, diameter));
    }
}

} // namespace hourglide
