// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OnboardingView.h"

#include "Divider.h"

#include "AccessibleRoles.h"
#include "BrandColors.h"
#include "ClockState.h"
#include "LaunchAtLogin.h"
#include "LocationAccessPage.h"
#include "LocationWeather.h"
#include "MenuBarPage.h"
#include "PageElements.h"
#include "ProgressDots.h"
#include "ReadyPage.h"
#include "ScrollSection.h"
#include "StartingCitiesPage.h"
#include "Symbols.h"
#include "TextStyles.h"
#include "WelcomePage.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>

#include <algorithm>

namespace hourglide {

namespace {

// Builds the first-run view and drives it from m_step. Clicks and the Return shortcuts end in
// next() or back(), which change m_step through setStep(); showStep() then brings page, dots and
// buttons in line with it. The zones picked on the cities page live here in m_suggestedSelections,
// and leaving step 2 hands them to the clock. The order of the pages in the stack is the order of
// the steps, so the step numbers tested in next() depend on it.
QWidget* header()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("header"));
    // A bare QWidget paints no background of its own; auto-fill makes it paint its Window colour,
    // which the palette below turns navy.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, ui::brandNavy());
    bar->setPalette(palette);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 14, 20, 14);
    row->setSpacing(12);
    auto* mark = new QLabel;
    mark->setObjectName(QStringLiteral("brandMark"));
    mark->setPixmap(ui::brandMark(QSize(26, 26), qApp->devicePixelRatio()));
    mark->setFixedSize(26, 26);
    // The mark is a picture without text, so its role and name are what a screen reader has to
    // announce.
    ui::setAccessibleRole(mark, QAccessible::Graphic);
    mark->setAccessibleName(QStringLiteral("Hourglide"));
    row->addWidget(mark);

    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(
        onboarding::plainLabel(QStringLiteral("Hourglide"), ui::systemFont(14, QFont::DemiBold), Qt::white));
    QColor dimmed = Qt::white;
    dimmed.setAlphaF(0.75);
    names->addWidget(onboarding::plainLabel(QStringLiteral("Welcome"), ui::systemFont(11), dimmed));
    row->addLayout(names);
    row->addStretch(1);
    return bar;
}

// A set keyed by time zone, the same key that toggleSuggestion() and suggestionsToAdd() use. Two
// suggestions in one zone would share one selection.
QSet<QString> allSuggestionZones()
{
    QSet<QString> zones;
    for (const Suggestion& suggestion : suggestedCities())
        zones.insert(suggestion.timeZoneID);
    return zones;
}

} // namespace

// With five steps numbered from 0, 4 + 1 == 5 picks the last step's text.
QString primaryButtonText(int step)
{
    return step + 1 == OnboardingView::totalSteps ? QStringLiteral("Get started") : QStringLiteral("Next");
}

// Clamps at both ends: -1 gives page 0 and 7 gives page 4, so the stack gets an index it has.
int pageIndexForStep(int step)
{
    return std::clamp(step, 0, OnboardingView::totalSteps - 1);
}

// The selections are filled in the initialiser list because StartingCitiesPage reads them while it
// is being built in the body below.
OnboardingView::OnboardingView(ClockState* clock, LocationWeather* weather,
                               platform::LaunchAtLogin& launchAtLogin, std::function<void()> onComplete,
                               platform::LabelPlace* labelPlace, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_weather(weather), m_onComplete(std::move(onComplete)),
      m_launchAtLogin(launchAtLogin), m_suggestedSelections(allSuggestionZones())
{
    setObjectName(QStringLiteral("onboardingView"));
    // 500 × 560, or less high on a screen that has no room for it: the page then scrolls.
    setFixedWidth(viewWidth);
    setMaximumHeight(viewHeight);
    resize(viewWidth, viewHeight);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // header() returns a widget without a parent; adding it to this layout makes the view its
    // owner. The same holds for the other widgets created here without one.
    column->addWidget(header());

    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    // Index in the stack equals step number. Moving a page means changing the tests for steps 1
    // and 2 in next() as well.
    m_pages->addWidget(new WelcomePage);
    m_pages->addWidget(new LocationAccessPage(weather));
    m_pages->addWidget(new StartingCitiesPage(this));
    m_pages->addWidget(new MenuBarPage(labelPlace));
    m_pages->addWidget(new ReadyPage(m_launchAtLogin));
    auto* pageArea = new QWidget;
    auto* pageMargins = new QVBoxLayout(pageArea);
    // The side margins lie inside the scrolled area and leave a page at most 500 - 2 × 32 = 436 of
    // width.
    pageMargins->setContentsMargins(32, 0, 32, 0);
    pageMargins->addWidget(m_pages);
    auto* pageScroll = new ui::ScrollSection(pageArea, pageMinimumHeight);
    pageScroll->setObjectName(QStringLiteral("pageScroll"));
    pageScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The stretch of 1 gives the page area the height that header, divider and footer leave over.
    column->addWidget(pageScroll, 1);

    column->addWidget(new ui::Divider);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(24, 16, 24, 16);
    footer->setSpacing(12);
    m_dots = new ProgressDots(totalSteps);
    m_dots->setObjectName(QStringLiteral("progressDots"));
    footer->addWidget(m_dots);
    footer->addStretch(1);
    m_backButton = new QPushButton(QStringLiteral("Back"));
    m_backButton->setObjectName(QStringLiteral("backButton"));
    m_backButton->setAutoDefault(false);
    onboarding::stylePlain(m_backButton);
    footer->addWidget(m_backButton);
    // Created without text; showStep() sets it for the current step.
    m_primaryButton = new QPushButton;
    m_primaryButton->setObjectName(QStringLiteral("primaryButton"));
    m_primaryButton->setDefault(true);
    onboarding::styleProminent(m_primaryButton, onboarding::ControlSize::Large);
    footer->addWidget(m_primaryButton);
    column->addLayout(footer);

    connect(m_backButton, &QPushButton::clicked, this, &OnboardingView::back);
    connect(m_primaryButton, &QPushButton::clicked, this, &OnboardingView::next);
    // The host is a plain window, not a dialog, so Return reaches the buttons through shortcuts.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(key, this);
        // The window context lets the key work wherever the focus is in this window, not just on
        // the view itself.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &OnboardingView::pressReturn);
    }
    // Has to come last: it uses the stack, the dots, both buttons and the layout.
    showStep();
}

void OnboardingView::pressReturn()
{
    // The focused button, whatever it is (Back, a city row, the switch); the default button only
    // when no other button has the focus.
    auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    // The cast gives null when nothing has the focus or the focused widget is no button.
    // isAncestorOf() rules out a button outside this view, such as one in another window.
    if (focused && isAncestorOf(focused) && focused->isVisible() && focused->isEnabled()) {
        // click() sends the same signals as the mouse, so a checkable row toggles and Back goes
        // back.
        focused->click();
        return;
    }
    m_primaryButton->click();
}

void OnboardingView::toggleSuggestion(const Suggestion& suggestion)
{
    // remove() returns false when the zone was not in the set, so one call both tests and takes
    // out. Either way the set has changed by the time the signal goes out.
    if (!m_suggestedSelections.remove(suggestion.timeZoneID))
        m_suggestedSelections.insert(suggestion.timeZoneID);
    Q_EMIT suggestedSelectionsChanged();
}

void OnboardingView::next()
{
    if (m_step == 2) {
        // Runs before the step changes. Coming back to step 2 and going on again runs it again,
        // and suggestionsToAdd() then leaves out zones the clock already lists.
        addSelectedSuggestions();
        setStep(3);
    } else if (m_step == 1) {
        // Weather starts on leaving the location page, not when the view is built. The QPointer is
        // null if no object was given or it has since been destroyed.
        if (m_weather)
            m_weather->start();
        setStep(2);
    } else if (m_step + 1 == totalSteps) {
        // Calling an empty std::function throws, hence the test. The step stays at 4; closing or
        // replacing the view is up to the callback.
        if (m_onComplete)
            m_onComplete();
    } else {
        setStep(m_step + 1);
    }
}

void OnboardingView::back()
{
    // Does nothing at step 0. Going back changes the step alone: cities already added stay, and so
    // does the selection.
    if (m_step >= 1)
        setStep(m_step - 1);
}

void OnboardingView::addSelectedSuggestions()
{
    if (!m_clock)
        return;
    QList<ClockState::NewCity> added;
    // The clock's current cities are read at this moment, so a zone added since the view opened is
    // left out too. The label is not passed on.
    for (const Suggestion& suggestion :
         suggestionsToAdd(suggestedCities(), m_suggestedSelections, m_clock->cities()))
        added.append({suggestion.name, suggestion.timeZoneID, suggestion.flag});
    m_clock->addCities(added);
}

// Every later change of m_step goes through here, so step and display cannot drift apart. The
// range is not checked: next() and back() keep it within 0 to 4.
void OnboardingView::setStep(int step)
{
    m_step = step;
    showStep();
}

void OnboardingView::showStep()
{
    // At step 0 this shows the first page, marks the first dot, hides Back and puts "Next" on the
    // primary button.
    m_pages->setCurrentIndex(pageIndexForStep(m_step));
    m_dots->setCurrent(m_step);
    m_backButton->setVisible(m_step >= 1);
    m_primaryButton->setText(primaryButtonText(m_step));
    // Lay out now, so the button fits its new text before anything is drawn or grabbed.
    layout()->activate();
}

} // namespace hourglide
