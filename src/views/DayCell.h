// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CalendarDays.h"

#include <QDateTime>
#include <QWidget>

namespace hourglide {

// One day of a month grid: its number, 32 × 24, on the accent colour when it is today.
class DayCell final : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 32;
    static constexpr int height = 24;

    explicit DayCell(QWidget* parent = nullptr);

    // Repaints only when something shown changes.
    void setDay(const QDateTime& day, bool inMonth, bool isToday, const QTimeZone& zone = calendar::zone());

    QDateTime day() const { return m_day; }
    bool inMonth() const { return m_inMonth; }
    bool isToday() const { return m_isToday; }
    QString text() const { return m_text; }
    calendar::DayTextColor textColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDateTime m_day;
    bool m_inMonth = false;
    bool m_isToday = false;
    QString m_text;
    calendar::DayTextColor m_color{calendar::DayTextColor::Role::Primary, 1.0};
};

} // namespace hourglide
