// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CardFrame.h"

#include "PageElements.h"

#include <QPainter>
#include <QPainterPath>

namespace hourglide {

CardFrame::CardFrame(qreal cornerRadius, Fill fill, QWidget* parent)
    : QWidget(parent), m_cornerRadius(cornerRadius), m_fill(fill)
{}

void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_fill == Fill::ControlBackground ? onboarding::controlBackgroundColor()
                                                          : onboarding::windowBackgroundColor();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, fill);
    // A 0.5 line drawn inside the edge: its centre sits a quarter point in.
    const QRectF edge = QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25);
    painter.setPen(QPen(onboarding::separatorColor(), 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(edge, m_cornerRadius - 0.25, m_cornerRadius - 0.25);
}

} // namespace hourglide
