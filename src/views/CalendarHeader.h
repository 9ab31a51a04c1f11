// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QWidget>

namespace hourglide {

class ClockState;
class PlainButton;

// The two arrows above the month grids; they move the displayed month back or forward by one.
// Left and Right Arrow press them.
class CalendarHeader final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarHeader(ClockState* clock, QWidget* parent = nullptr);

    PlainButton* previousButton() const { return m_previous; }
    PlainButton* nextButton() const { return m_next; }

private:
    void nameTargets();

    QPointer<ClockState> m_clock;
    PlainButton* m_previous = nullptr;
    PlainButton* m_next = nullptr;
};

} // namespace hourglide
