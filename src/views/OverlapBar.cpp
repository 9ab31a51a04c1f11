// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OverlapBar.h"

#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "MeetingTexts.h"
#include "OverlapBarAccessible.h"
#include "StatusColors.h"
#include "TextStyles.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace hourglide {

namespace {

// Paints one coloured cell per hour with hour labels beneath. A change of the time, the cities or
// the planned day reaches refresh through CoalescedRefresh; refresh stores the counts and their
// scale, and painting, colours and spoken texts read those stored values.
constexpr int cellHeight = 14;
constexpr int cellSpacing = 1;
constexpr int rowSpacing = 2;
constexpr int labelPixelSize = 9;

} // namespace

OverlapBar::OverlapBar(ClockState* clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_labelFont(ui::systemFont(labelPixelSize))
{
    setObjectName(QStringLiteral("overlapBar"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Comes before the accessible name is set, because Qt keeps the first interface it creates for
    // an object and would not ask a factory installed later.
    installOverlapBarAccessibility();
    setAccessibleName(QStringLiteral("Working hours overlap"));
    setAccessibleDescription(QStringLiteral("How many cities are in working hours at each hour of today"));
    m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
    if (m_clock) {
        m_refresh->watch(m_clock.data(), &ClockState::nowChanged);
        m_refresh->watch(m_clock.data(), &ClockState::citiesChanged);
        m_refresh->watch(m_clock.data(), &ClockState::plannedDayChanged);
    }
    refresh();
}

void OverlapBar::refreshNow()
{
    m_refresh->flush();
}

void OverlapBar::refresh()
{
    // The pointer clears itself when the clock state is destroyed; the bar then goes on showing
    // its last counts.
    if (!m_clock)
        return;
    // The hours of the day the planner covers: today, or the day chosen in the calendar.
    const HourCounts counts = overlapCounts(m_clock->cities(), m_clock->planningDayStart());
    // The city count and the description are updated before the early return below, since another
    // day or one more city can leave the hourly counts equal while the spoken text has to change.
    m_cityCount = int(m_clock->cities().size());
    const QString day = plannedDayText(*m_clock);
    const QString description = QStringLiteral("How many cities are in working hours at each hour of ") +
                                (day.isEmpty() ? QStringLiteral("today") : day);
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
    if (counts == m_counts)
        return;
    m_counts = counts;
    m_scale = overlapScale(m_counts);
    update();
}

QColor OverlapBar::cellColor(int hour) const
{
    return overlapCellColor(m_counts.at(hour), m_scale);
}

QRect OverlapBar::cellRect(int hour) const
{
    const int slots = int(m_counts.size());
    // Must stay the same formula as in paintEvent. At width 288 a cell is (288 - 23) / 24, about
    // 11.04 wide; hour 1 spans 12.04 to 23.08 and is widened to the whole pixels 12 to 24.
    const qreal cellWidth = (width() - cellSpacing * (slots - 1)) / qreal(slots);
    return QRectF(hour * (cellWidth + cellSpacing), 0, cellWidth, cellHeight).toAlignedRect();
}

QString OverlapBar::cellSpokenText(int hour) const
{
    return overlapCellSpokenText(hour, m_counts.at(hour), m_cityCount);
}

int OverlapBar::labelHeight() const
{
    return QFontMetrics(m_labelFont).height();
}

QSize OverlapBar::sizeHint() const
{
    // The height is the same sum that paintEvent uses to place the labels, so the fixed vertical
    // policy leaves just enough room for them.
    return QSize(24 * 12, cellHeight + rowSpacing + labelHeight());
}

QSize OverlapBar::minimumSizeHint() const
{
    return QSize(24 * 2, cellHeight + rowSpacing + labelHeight());
}

void OverlapBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) {
        // The font is cached, so it is fetched again here; its height is part of the size hint,
        // which the layout must then ask for anew.
        m_labelFont = ui::systemFont(labelPixelSize);
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void OverlapBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int slots = int(m_counts.size());
    const qreal cellWidth = (width() - cellSpacing * (slots - 1)) / qreal(slots);
    for (int hour = 0; hour < slots; ++hour) {
        const qreal left = hour * (cellWidth + cellSpacing);
        painter.fillRect(QRectF(left, 0, cellWidth, cellHeight), cellColor(hour));
    }

    // Labels at both ends and the quarter points, with equal gaps between them.
    painter.setFont(m_labelFont);
    painter.setPen(ui::foregroundColor(palette(), ui::Foreground::Secondary));
    const QFontMetrics metrics(m_labelFont);
    const QString labels[] = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("12"),
                              QStringLiteral("18"), QStringLiteral("24")};
    int textWidth = 0;
    for (const QString& label : labels)
        textWidth += metrics.horizontalAdvance(label);
    // Five labels leave four gaps: texts 40 wide in all on a 288 wide bar give (288 - 40) / 4 =
    // 62, and the last label ends at the right edge.
    const qreal gap = (width() - textWidth) / 4.0;
    const int top = cellHeight + rowSpacing;
    qreal x = 0;
    for (const QString& label : labels) {
        const int advance = metrics.horizontalAdvance(label);
        painter.drawText(QRectF(x, top, advance, metrics.height()), Qt::AlignCenter, label);
        x += advance + gap;
    }
}

} // namespace hourglide
