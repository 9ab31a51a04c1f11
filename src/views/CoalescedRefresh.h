// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>

#include <functional>

namespace hourglide {

// Runs a refresh once per event-loop turn however many watched signals fired in it: views connect
// every model signal they read to request(), and redraw in the callback.
// Given a widget as its parent, it does no work while that widget's window has been hidden on purpose
// (closed, or made ahead and kept hidden): the requests wait, and one refresh follows when the widget
// is shown again. So a kept popover costs nothing with every clock tick while it is closed.
class CoalescedRefresh final : public QObject {
    Q_OBJECT
public:
    explicit CoalescedRefresh(std::function<void()> refresh, QObject* parent = nullptr);

    // Schedules the refresh for the end of this event-loop turn, unless one is already scheduled.
    void request();
    // Refreshes now and drops a scheduled refresh.
    void flush();

    // Connects sender's signal to request().
    template <typename Sender, typename Signal> void watch(const Sender* sender, Signal signal)
    {
        connect(sender, signal, this, &CoalescedRefresh::request);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isPaused() const;

    std::function<void()> m_refresh;
    bool m_pending = false;
    bool m_stale = false;
};

} // namespace hourglide
