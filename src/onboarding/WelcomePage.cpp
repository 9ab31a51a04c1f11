// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WelcomePage.h"

#include "PageElements.h"

#include <QBoxLayout>

namespace hourglide {

// Holds the welcome page's fixed text and builds the page from it. content() returns the text as
// plain data without needing a widget, and the constructor lays it out from top to bottom with the
// shared onboarding helpers.
OnboardingStep WelcomePage::content()
{
    // The braces fill the step by position, so swapping two strings would still compile and show
    // the wrong text.
    return {
        QStringLiteral("globe.europe.africa.fill"),
        QStringLiteral("Plan locally with global teams"),
        QStringLiteral(
            "Hourglide lives in your menu bar so you can answer \"what time is it for them?\" without "
            "leaving the app you're in."),
        {QStringLiteral("Your cities sorted by current time zone, always"),
         QStringLiteral("Two-month calendar with ISO week numbers"),
         QStringLiteral("Meeting slider with business-hours overlap"),
         QStringLiteral("Local weather for where you actually are")},
    };
}

WelcomePage::WelcomePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("welcomePage"));
    const OnboardingStep step = content();
    auto* page = onboarding::pageLayout(this);
    onboarding::addPageHead(page, step.icon, 44, 32, step.title, step.subtitle);
    page->addWidget(onboarding::bulletList(step.bullets, 4));
    // Unlike the other pages, the space below keeps a minimum length.
    page->addSpacing(8);
    // The stretch takes the leftover height, which keeps the head and the bullets at the top.
    page->addStretch(1);
}

} // namespace hourglide
