// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StartingCitiesPage.h"

#include "Divider.h"
#include "ForegroundStyle.h"

#include "CardFrame.h"
#include "OnboardingView.h"
#include "PageElements.h"
#include "SuggestionRow.h"
#include "TextStyles.h"

#include <QBoxLayout>
#include <QLabel>

namespace hourglide {

namespace {

// Lists the suggested cities as rows that can be checked, and keeps them in step with the view.
// The selection itself belongs to OnboardingView: a toggled row calls toggleSuggestion(), the view
// answers with suggestedSelectionsChanged, and showSelections() sets every row from the view's
// set. The view must have filled that set before it builds this page, and must outlive it.
QWidget* divider()
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("divider"));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(36, 0, 0, 0);
    layout->addWidget(new ui::Divider(box));
    return box;
}

} // namespace

StartingCitiesPage::StartingCitiesPage(OnboardingView* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    setObjectName(QStringLiteral("citiesPage"));
    auto* page = onboarding::pageLayout(this);
    onboarding::addPageHead(
        page, QStringLiteral("checklist"), 36, 16, QStringLiteral("Pick your starting cities"),
        QStringLiteral("These are the cities a typical distributed team covers. Uncheck what "
                       "you do not need or add more after onboarding."));

    auto* list = new CardFrame(8);
    list->setObjectName(QStringLiteral("cityList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 0, 4);
    rows->setSpacing(0);
    const QList<Suggestion>& suggestions = OnboardingView::suggestedCities();
    for (qsizetype i = 0; i < suggestions.size(); ++i) {
        auto* row = new SuggestionRow(suggestions[i]);
        // Toggled by a click, Space, Return or a screen reader's toggle action alike; the page's own
        // setSelected after the change toggles it to the state it already has, which does nothing.
        connect(row, &SuggestionRow::toggled, this, [this, row](bool checked) {
            // If the user unchecks London, checked is false while the set still holds its zone, so
            // the view toggles it. When showSelections() first checks the rows, both sides are
            // true and the view's set is left alone.
            if (checked != m_view->suggestedSelections().contains(row->suggestion().timeZoneID))
                m_view->toggleSuggestion(row->suggestion());
        });
        rows->addWidget(row);
        // The layout makes the list widget the owner of the row; m_rows just keeps pointers for
        // showSelections().
        m_rows.append(row);
        // A divider goes between rows, not after the last: five rows get four.
        if (i + 1 < suggestions.size())
            rows->addWidget(divider());
    }
    page->addWidget(list);

    page->addWidget(onboarding::withSpaceAbove(
        onboarding::plainLabel(
            QStringLiteral("Use the + and - controls in the menu bar popover to add or remove cities later."),
            ui::systemFont(11), ui::foregroundColor(ui::Foreground::Tertiary)),
        4, true));
    page->addStretch(1);

    connect(m_view, &OnboardingView::suggestedSelectionsChanged, this, &StartingCitiesPage::showSelections);
    // The signal reports changes, not the starting state, so the first fill needs a direct call.
    showSelections();
}

void StartingCitiesPage::showSelections()
{
    for (SuggestionRow* row : m_rows)
        row->setSelected(m_view->suggestedSelections().contains(row->suggestion().timeZoneID));
}

} // namespace hourglide
