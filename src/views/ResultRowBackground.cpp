// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ResultRowBackground.h"

#include "BrandColors.h"
#include "SemanticColors.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>

namespace hourglide {

// Paints straight onto the button it is given, so it has to run inside that button's paintEvent,
// the plate first and the focus outline over it.
void paintResultBackground(QAbstractButton* row)
{
    QPainter painter(row);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(row->rect()), 4, 4);
    painter.fillPath(path, platform::withOpacity(platform::systemGray(), row->isDown() ? 0.16 : 0.08));
    if (row->hasFocus()) {
        QPainterPath outline;
        // Half of the 1.5 pen, 0.75, keeps the whole stroke inside the widget.
        outline.addRoundedRect(QRectF(row->rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
        painter.strokePath(outline, QPen(platform::brandOrange(), 1.5));
    }
}

} // namespace hourglide
