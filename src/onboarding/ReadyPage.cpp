// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ReadyPage.h"

#include "LaunchAtLoginCard.h"
#include "PageElements.h"

#include <QBoxLayout>

namespace hourglide {

// Lays out the last onboarding page from the shared elements: head, launch-at-login card and tips,
// top to bottom. The page holds no state; the setting goes straight to the card.
ReadyPage::ReadyPage(platform::LaunchAtLogin& launchAtLogin, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("readyPage"));
    auto* page = onboarding::pageLayout(this);
    onboarding::addPageHead(
        page, QStringLiteral("checkmark.circle.fill"), 44, 32, QStringLiteral("You're ready"),
        QStringLiteral("Click Get started below to begin using Hourglide. You can always come "
                       "back to these settings in the menu bar popover."));
    // Full width stretches the card to the page's edges; the 4 adds to the page's spacing of 16.
    page->addWidget(onboarding::withSpaceAbove(new LaunchAtLoginCard(launchAtLogin), 4, true));
    page->addWidget(
        onboarding::bulletList({QStringLiteral("Open the popover with one click on the menu bar label"),
                                QStringLiteral("Cities re-sort automatically when daylight-saving shifts"),
                                QStringLiteral("Tap a city row to set it as the anchor for the meeting "
                                               "slider")},
                               4));
    // Takes up the height left over, so the content stays together at the top.
    page->addStretch(1);
}

} // namespace hourglide
