// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ApplicationDelegate.h"
#include "ClockState.h"
#include "LabelPlace.h"
#include "LocationWeather.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace hourglide {

// Opens the first-run window: the one ordinary window of the program, shown in the taskbar while it
// exists (the panel item and the popover never are). The process has one delegate;
// ApplicationDelegate::shared() reaches it.
class AppDelegate final : public platform::ApplicationDelegate {
    Q_OBJECT
public:
    static constexpr int firstShowDelayMs = 300;
    static constexpr int retryDelayMs = 200;
    static constexpr int raisedPeriodMs = 600;
    static inline const QString windowTitle = QStringLiteral("Welcome to Hourglide");
    static inline const QSize windowSize{500, 560};
    // Room kept for the title bar the window manager adds above the window.
    static constexpr int titleBarAllowance = 40;
    // The window's size on screen: 500 × 560, less high when the screen has no room for that (the
    // page then scrolls inside).
    static QSize fittedWindowSize(const QRect& availableGeometry);

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The waits above, for this delegate only (the defaults stay those constants).
    struct Delays {
        int firstShowMs = firstShowDelayMs;
        int retryMs = retryDelayMs;
        int raisedMs = raisedPeriodMs;
    };
    void setDelays(const Delays& delays) { m_delays = delays; }
    const Delays& delays() const { return m_delays; }

    void applicationDidFinishLaunching();
    void showOnboarding() override;
    void windowWillClose();

    // The scene's models, held weakly.
    void handOver(ClockState* clock, LocationWeather* weather);
    ClockState* clock() const { return m_clock; }
    LocationWeather* weather() const { return m_weather; }
    // Where the label is on this desktop, for the first-run window's page about it; held weakly.
    void setLabelPlace(platform::LabelPlace* place) { m_labelPlace = place; }

    QWidget* onboardingWindow() const { return m_onboardingWindow.get(); }

Q_SIGNALS:
    // After windowWillClose: the first-run window is gone.
    void onboardingClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleShowOnboarding(int delayMs);
    void complete();
    std::unique_ptr<QWidget> buildWindow();

    // Deleted later, never inside its own close event.
    struct LaterDeleter {
        void operator()(QWidget* window) const;
    };
    std::unique_ptr<QWidget, LaterDeleter> m_onboardingWindow;
    QPointer<ClockState> m_clock;
    QPointer<LocationWeather> m_weather;
    QPointer<platform::LabelPlace> m_labelPlace;
    Delays m_delays;
};

} // namespace hourglide
