// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LocationAccessPage.h"

#include "LocationStatusCard.h"
#include "PageElements.h"

#include <QBoxLayout>

namespace hourglide {

// Stacks a heading, the permission card and three bullet points from top to bottom. The page keeps
// no pointer to the weather object: it passes it to the card, which follows permission changes by
// itself and accepts null.
LocationAccessPage::LocationAccessPage(LocationWeather* weather, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("locationPage"));
    auto* page = onboarding::pageLayout(this);
    onboarding::addPageHead(
        page, QStringLiteral("location.fill"), 44, 32, QStringLiteral("Allow location access"),
        QStringLiteral("Hourglide uses your current location to show local weather and sunrise "
                       "/ sunset where you actually are, separate from your system time zone."));
    // For a value without a card this widget hides itself and the layout closes the gap.
    page->addWidget(new LocationStatusCard(weather));
    page->addWidget(onboarding::bulletList(
        {QStringLiteral(
             "Coordinates never leave your machine except as part of a public weather API request"),
         QStringLiteral("No analytics, no telemetry, no remote logging"),
         QStringLiteral("Permission can be revoked any time in System Settings")},
        4));
    // Takes up the spare height, so the content stays together at the top.
    page->addStretch(1);
}

} // namespace hourglide
