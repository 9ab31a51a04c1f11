// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"
#include "LocationWeather.h"
#include "Suggestion.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class QPushButton;
class QStackedWidget;

namespace hourglide {

class ProgressDots;
namespace platform {
class LabelPlace;
class LaunchAtLogin;
} // namespace platform

// The first-run window's whole content: brand header, one of five pages, progress dots and the
// Back / Next buttons. The primary button is the window's default button: Return presses it unless
// another button has the focus. On a short screen the page scrolls between header and footer.
class OnboardingView final : public QWidget {
    Q_OBJECT

public:
    static constexpr int totalSteps = 5;
    static constexpr int viewWidth = 500;
    static constexpr int viewHeight = 560;
    // The least height of the page area on a screen too short for the whole window.
    static constexpr int pageMinimumHeight = 160;

    // Every construction starts fresh: step 0, all five suggestions selected. The launch-at-login
    // setting must outlive the view. labelPlace, held through a QPointer, gives the menu bar page its
    // line about this desktop; without it the page has none.
    OnboardingView(ClockState* clock, LocationWeather* weather, platform::LaunchAtLogin& launchAtLogin,
                   std::function<void()> onComplete, platform::LabelPlace* labelPlace = nullptr,
                   QWidget* parent = nullptr);

    int step() const { return m_step; }
    const QSet<QString>& suggestedSelections() const { return m_suggestedSelections; }
    static const QList<Suggestion>& suggestedCities() { return hourglide::suggestedCities(); }

    void toggleSuggestion(const Suggestion& suggestion);
    // The primary button's action for the step shown.
    void next();
    // One page back; only offered from step 1 on.
    void back();

Q_SIGNALS:
    void suggestedSelectionsChanged();

private:
    void pressReturn();
    void addSelectedSuggestions();
    void setStep(int step);
    void showStep();

    QPointer<ClockState> m_clock;
    QPointer<LocationWeather> m_weather;
    std::function<void()> m_onComplete;
    int m_step = 0;
    platform::LaunchAtLogin& m_launchAtLogin;
    QSet<QString> m_suggestedSelections;

    QStackedWidget* m_pages = nullptr;
    ProgressDots* m_dots = nullptr;
    QPushButton* m_backButton = nullptr;
    QPushButton* m_primaryButton = nullptr;
};

// "Get started" on the last page, "Next" before it.
QString primaryButtonText(int step);
// The page shown for a step: any step of 4 or more shows the Ready page.
int pageIndexForStep(int step);

} // namespace hourglide
