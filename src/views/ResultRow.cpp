// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ResultRow.h"

#include "BrandColors.h"
#include "SemanticColors.h"

#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace hourglide {

// Takes a button's size from the layout set on it and paints it by hand, as QAbstractButton draws
// nothing of its own. A layout has to be in place before a size hint is asked for, since both
// hints go straight through it.
ResultRow::ResultRow(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ResultRow::sizeHint() const
{
    return layout()->sizeHint();
}

QSize ResultRow::minimumSizeHint() const
{
    return layout()->minimumSize();
}

void ResultRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 4, 4);
    painter.fillPath(path, ui::withOpacity(ui::systemGray(), isDown() ? 0.16 : 0.08));
    if (hasFocus()) {
        QPainterPath outline;
        // A stroke is centred on its path, so the inset is half the 1.5 pen; without it the outer
        // half would be clipped.
        outline.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
        painter.strokePath(outline, QPen(ui::brandOrange(), 1.5));
    }
}

} // namespace hourglide
