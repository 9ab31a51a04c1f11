// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ApplicationDelegate.h"
#include "ClockState.h"
#include "LocationWeather.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace hourglide {

// Opens the first-run window and switches the application between its two activation policies
// while that window exists. The process has one; ApplicationDelegate::shared() reaches it.
class AppDelegate final : public platform::ApplicationDelegate {
    Q_OBJECT
public:
    // On Linux the policy is what shows in the taskbar: regular while the onboarding window (a normal
    // window) is open, accessory otherwise (panel item and popover only, neither a taskbar window).
    enum class ActivationPolicy { Regular, Accessory };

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

    QWidget* onboardingWindow() const { return m_onboardingWindow.get(); }
    ActivationPolicy activationPolicy() const { return m_policy; }

Q_SIGNALS:
    // After windowWillClose: the first-run window is gone.
    void onboardingClosed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleShowOnboarding(int delayMs);
    void complete();
    void setActivationPolicy(ActivationPolicy policy) { m_policy = policy; }
    std::unique_ptr<QWidget> buildWindow();

    // Deleted later, never inside its own close event.
    struct LaterDeleter {
        void operator()(QWidget* window) const;
    };
    std::unique_ptr<QWidget, LaterDeleter> m_onboardingWindow;
    QPointer<ClockState> m_clock;
    QPointer<LocationWeather> m_weather;
    ActivationPolicy m_policy = ActivationPolicy::Accessory;
    Delays m_delays;
};

} // namespace hourglide
