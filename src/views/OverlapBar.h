// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "OverlapCounts.h"

#include <QPointer>
#include <QWidget>

namespace hourglide {

class ClockState;
class CoalescedRefresh;

// 24 hourly cells of the day the planner covers (the current local day unless another is planned), greener
// where more cities are in working hours, with the hours 0, 6, 12, 18 and 24 beneath.
class OverlapBar final : public QWidget {
    Q_OBJECT
public:
    explicit OverlapBar(ClockState* clock, QWidget* parent = nullptr);

    const HourCounts& counts() const { return m_counts; }
    // The fill of slot h as drawn.
    QColor cellColor(int hour) const;
    // Where slot h is drawn, and what a screen reader says for it.
    QRect cellRect(int hour) const;
    QString cellSpokenText(int hour) const;

    void refreshNow();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    int labelHeight() const;

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    HourCounts m_counts{};
    int m_scale = 1;
    int m_cityCount = 0;
    QFont m_labelFont;
};

} // namespace hourglide
