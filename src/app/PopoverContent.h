// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QWidget>

namespace hourglide {

class ClockState;
class LocationWeather;
class WorldClockView;

// The popover's content in an ordinary titled window, for desktops without a panel: each time it is
// shown it starts the location model and runs the view's appearance step, and it follows the
// content's height as panels open and close.
class PopoverContent final : public QWidget {
    Q_OBJECT
public:
    // Both models are held through QPointers; a missing one leaves its part of the view empty.
    PopoverContent(ClockState* clock, LocationWeather* weather, QWidget* parent = nullptr);

    // Room kept for the title bar the window manager adds.
    static constexpr int titleBarAllowance = 40;

    WorldClockView* view() const { return m_view; }
    // A line above the content, which the window then owns (the stand-in window's word about the
    // missing panel).
    void setNote(QWidget* note);
    // As tall as the content, or as the screen allows.
    void fit();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<LocationWeather> m_weather;
    WorldClockView* m_view = nullptr;
};

} // namespace hourglide
