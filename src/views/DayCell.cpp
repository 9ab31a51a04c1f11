// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DayCell.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "TextStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace hourglide {

DayCell::DayCell(QWidget* parent) : QWidget(parent)
{
    setFixedSize(width, height);
    setFont(ui::monospacedFont(ui::bodyFont().pixelSize()));
    // Read as a cell of the month's table; the grid names it with its full date.
    ui::setAccessibleRole(this, QAccessible::Cell);
}

void DayCell::setDay(const QDateTime& day, bool inMonth, bool isToday, const QTimeZone& zone)
{
    const QString text = QString::number(calendar::dayNumber(day, zone));
    const calendar::DayTextColor color = calendar::dayTextColor(day, inMonth, isToday, zone);
    const bool changed = text != m_text || color != m_color || isToday != m_isToday;
    m_day = day;
    m_inMonth = inMonth;
    m_isToday = isToday;
    m_text = text;
    m_color = color;
    if (changed)
        update();
}

void DayCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isToday) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(path, ui::brandOrange());
    }
    QColor color;
    switch (m_color.role) {
    case calendar::DayTextColor::Role::White:
        color = Qt::white;
        break;
    case calendar::DayTextColor::Role::Primary:
        color = ui::foregroundColor(palette(), ui::Foreground::Primary, m_color.opacity);
        break;
    case calendar::DayTextColor::Role::Secondary:
        color = ui::foregroundColor(palette(), ui::Foreground::Secondary, m_color.opacity);
        break;
    }
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}

} // namespace hourglide
