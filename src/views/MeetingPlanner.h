// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QAbstractButton;
class QAction;
class QMenu;
class QSlider;

namespace hourglide {

class ClockState;
class CoalescedRefresh;
class OverlapBar;

// Picks the start of a 30-minute meeting today in half-hour steps, shows the overlap of working
// hours above the slider, and copies the meeting time in a fixed set of cities or the user's own.
class MeetingPlanner final : public QWidget {
    Q_OBJECT
public:
    explicit MeetingPlanner(ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the model at once instead of at the end of this event-loop turn.
    void refreshNow();

private:
    void refresh();
    void onSliderAction(int action);
    void onSliderValueChanged(int minutes);
    void copyTimes();
    void copyTimesForMyCities();
    void showCopyMenu(const QPoint& globalPosition);

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QLabel* m_timeText = nullptr;
    QLabel* m_modeText = nullptr;
    QAbstractButton* m_copyButton = nullptr;
    QAbstractButton* m_copyMenuButton = nullptr;
    QMenu* m_copyMenu = nullptr;
    QAction* m_copyMineAction = nullptr;
    QAbstractButton* m_nowButton = nullptr;
    OverlapBar* m_overlapBar = nullptr;
    QSlider* m_slider = nullptr;
    bool m_settingSlider = false;
};

} // namespace hourglide
