#pragma once

#include <QPointer>
#include <QWidget>

class QToolButton;

namespace hourglide {

class ClockState;

// The two arrows above the month grids; they move the displayed month back or forward by one.
// Left and Right Arrow press them.
class CalendarHeader final : public QWidget {
    Q_OBJECT
public:
    explicit CalendarHeader(ClockState* clock, QWidget* parent = nullptr);

    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }

private:
    QPointer<ClockState> m_clock;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
};

} // namespace hourglide
