// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CalendarDays.h"

#include <QDateTime>
#include <QWidget>

namespace hourglide {

// One day of a month grid: its number, 32 × 24, on the accent colour when it is today and ringed in
// it when the planner covers that day. A click, or Return or Space while it has the focus, asks to
// plan the day; the arrow keys ask the grid to move the focus.
class DayCell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 32;
    static constexpr int height = 24;

    explicit DayCell(QWidget* parent = nullptr);

    // Repaints only when something shown changes.
    void setDay(const QDateTime& day, bool inMonth, bool isToday, const QTimeZone& zone = calendar::zone());
    void setPlanned(bool planned);

    QDateTime day() const { return m_day; }
    bool inMonth() const { return m_inMonth; }
    bool isToday() const { return m_isToday; }
    bool isPlanned() const { return m_planned; }
    QString text() const { return m_text; }
    calendar::DayTextColor textColor() const { return m_color; }

Q_SIGNALS:
    void activated();
    // Days to move the focus by: -1, +1, -7 or +7.
    void focusMoveRequested(int days);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QDateTime m_day;
    bool m_inMonth = false;
    bool m_isToday = false;
    bool m_planned = false;
    QString m_text;
    calendar::DayTextColor m_color{calendar::DayTextColor::Role::Primary, 1.0};
};

} // namespace hourglide
