// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MenuBarPage.h"

#include "LabelPlaceNote.h"
#include "MenuBarImitation.h"
#include "PageElements.h"

#include <QBoxLayout>

namespace hourglide {

// Stacks a heading, the drawn menu bar, three bullet points and, when a place is given, a
// LabelPlaceNote. The page only creates the note; the note follows the place and refreshes itself.
MenuBarPage::MenuBarPage(platform::LabelPlace* place, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("menuBarPage"));
    auto* page = onboarding::pageLayout(this);
    onboarding::addPageHead(
        page, QStringLiteral("menubar.dock.rectangle"), 36, 16, QStringLiteral("Look in your menu bar"),
        QStringLiteral("Hourglide lives at the top of your screen. The date and time you see "
                       "there is your system clock; bracketed time is your actual local time "
                       "when you travel."));
    page->addWidget(onboarding::withSpaceAbove(new MenuBarImitation, 12, false));
    page->addWidget(
        onboarding::bulletList({QStringLiteral("Click the label to open the popover."),
                                QStringLiteral("Use the Add city button at the bottom to grow your list."),
                                QStringLiteral("Use the meeting slider to find overlap windows.")},
                               12));
    // Without a place m_note stays null, so callers of note() have to check for that.
    if (place) {
        m_note = new LabelPlaceNote(place, LabelPlaceNote::Where::Page, this);
        page->addWidget(m_note);
    }
    // Keeps the content at the top, and absorbs the change in height when the note shows or hides
    // its button or error.
    page->addStretch(1);
}

} // namespace hourglide
