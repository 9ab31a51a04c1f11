// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QAbstractButton;
class QAction;
class QMenu;
class QSlider;

namespace hourglide {

class ClockState;
class CoalescedRefresh;
class OverlapBar;

// Picks the start of a 30-minute meeting on the planned day (today unless the calendar chose another)
// in half-hour steps, or at a time typed in words; shows the overlap of working hours above the
// slider; copies the meeting time in a fixed set of cities or the user's own, or opens it as a
// calendar invitation.
class MeetingPlanner final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingPlanner(ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the model at once instead of at the end of this event-loop turn.
    void refreshNow();

    // Empties the typed-time field and its message, as each opening of the popover starts afresh.
    void clearTypedTime();
    // Reads the typed time and moves the planner there, or shows why it cannot.
    void readTypedTime();
    // Writes the meeting as a calendar file and opens it with the desktop's calendar.
    void addToCalendar();

private:
    void refresh();
    void onSliderAction(int action);
    void onSliderValueChanged(int minutes);
    void copyTimes();
    void copyTimesForMyCities();
    void showCopyMenu(const QPoint& globalPosition);
    void showMessage(const QString& message);

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QLabel* m_prompt = nullptr;
    QLabel* m_timeText = nullptr;
    QLabel* m_modeText = nullptr;
    QAbstractButton* m_copyButton = nullptr;
    QAbstractButton* m_copyMenuButton = nullptr;
    QMenu* m_copyMenu = nullptr;
    QAction* m_copyMineAction = nullptr;
    QAbstractButton* m_nowButton = nullptr;
    OverlapBar* m_overlapBar = nullptr;
    QSlider* m_slider = nullptr;
    QLineEdit* m_timeField = nullptr;
    QLabel* m_timeMessage = nullptr;
    bool m_settingSlider = false;
};

} // namespace hourglide
