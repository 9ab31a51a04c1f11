// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DayCell.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "TextStyles.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace hourglide {

// The cell has a fixed size and starts without a day; setDay() supplies the number and colour that
// paintEvent() draws.
DayCell::DayCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dayCell"));
    setFixedSize(width, height);
    setFont(ui::monospacedFont(ui::bodyFont().pixelSize()));
    // Read as a cell of the month's table; the grid names it with its full date.
    ui::setAccessibleRole(this, QAccessible::Cell);
    // The grid gives one cell of each month the Tab stop; a click focuses any.
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::PointingHandCursor);
}

// An unchanged value returns early, so the flag can be set again on any cell without a repaint.
void DayCell::setPlanned(bool planned)
{
    if (planned == m_planned)
        return;
    m_planned = planned;
    update();
}

bool DayCell::event(QEvent* event)
{
    // While a day has the focus the arrow keys move it, instead of turning the month.
    if (event->type() == QEvent::ShortcutOverride) {
        // Qt sends this event before it tries shortcuts. Accepting it makes the key arrive as an
        // ordinary press, which keyPressEvent() turns into a focus move.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys may carry the keypad modifier, so it counts as bare. With Ctrl, Shift or Alt
        // held the key is left to the shortcuts.
        const bool bare = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        if (bare && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
                     key->key() == Qt::Key_Down)) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void DayCell::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, even when the pointer has left it.
    // Pressing here and letting go at x = 40, outside the 32-pixel width, therefore activates
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT activated();
    QWidget::mouseReleaseEvent(event);
}

// The cell only emits a distance in days and leaves the focus move to the receiver: Up on the 15th
// asks for -7, the 8th. Other keys go to the base class, which lets them travel on to the parent.
void DayCell::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        Q_EMIT activated();
        return;
    case Qt::Key_Left:
        Q_EMIT focusMoveRequested(-1);
        return;
    case Qt::Key_Right:
        Q_EMIT focusMoveRequested(1);
        return;
    case Qt::Key_Up:
        Q_EMIT focusMoveRequested(-7);
        return;
    case Qt::Key_Down:
        Q_EMIT focusMoveRequested(7);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DayCell::focusInEvent(QFocusEvent* event)
{
    // The focus ring is drawn from hasFocus(), so gaining or losing focus needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void DayCell::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

void DayCell::setDay(const QDateTime& day, bool inMonth, bool isToday, const QTimeZone& zone)
{
    // The number depends on the zone: one instant can be the 5th in one and the 6th in another.
    const QString text = QString::number(calendar::dayNumber(day, zone));
    const calendar::DayTextColor color = calendar::dayTextColor(day, inMonth, isToday, zone);
    // Compares only what is painted; the month flag counts through the colour. Going from 5 March
    // to 5 April in the same colour skips the repaint, yet the new day is still stored for day().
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
    // Later layers cover earlier ones: today's fill, the planned ring, the focus ring, then the
    // number, which stays readable on top.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_isToday) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(path, ui::brandOrange());
    }
    if (m_planned) {
        painter.setPen(QPen(ui::brandOrange(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen width, 0.75 for 1.5, so the whole stroke falls inside the cell
        // instead of being clipped at its edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    // Resolved from the palette at each paint, so a palette change needs no new setDay().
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
