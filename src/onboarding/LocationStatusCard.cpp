// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LocationStatusCard.h"

#include "ForegroundStyle.h"
#include "SemanticColors.h"

#include "AccessibleRoles.h"

#include "CardFrame.h"
#include "HostRules.h"
#include "Links.h"
#include "LocationWeather.h"
#include "PageElements.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hourglide {

// Shows a location permission as a card with a symbol, a line of text and at most one button.
// locationCardContent() maps the status number to that content, and showStatus() puts it on the
// widgets, once at construction and again on each authorizationStatusChanged. showStatus() also
// stores the action in m_action, which actionPressed() reads on a click to either start the
// weather object or open the desktop's settings through locationSettingsCommand().
std::optional<LocationCardContent> locationCardContent(int authorizationStatus)
{
    using Action = LocationCardContent::Action;
    switch (authorizationStatus) {
    case LocationWeather::NotDetermined:
        return LocationCardContent{QStringLiteral("questionmark.circle.fill"), ui::systemOrange(),
                                   QStringLiteral("Location not yet requested"), Action::EnableLocation};
    case LocationWeather::Restricted:
    case LocationWeather::Denied:
        return LocationCardContent{QStringLiteral("xmark.circle.fill"), ui::systemRed(),
                                   QStringLiteral("Location access denied"), Action::OpenSettings};
    case LocationWeather::AuthorizedAlways:
    case LocationWeather::AuthorizedWhenInUse:
        return LocationCardContent{QStringLiteral("checkmark.circle.fill"), ui::systemGreen(),
                                   QStringLiteral("Location access granted"), Action::None};
    // Also takes the -1 that showStatus() passes when there is no weather object, so a null one
    // ends in a hidden card.
    default:
        return std::nullopt;
    }
}

QStringList locationSettingsCommand(const QString& currentDesktop)
{
    return platform::hosts::locationSettings(platform::hosts::SessionFacts::ofDesktop(currentDesktop));
}

LocationStatusCard::LocationStatusCard(LocationWeather* weather, QWidget* parent)
    : QWidget(parent), m_weather(weather)
{
    setObjectName(QStringLiteral("locationCard"));
    // The space above belongs to the card, so a page without a card has no gap for it.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 4, 0, 0);
    auto* card = new CardFrame(8);
    outer->addWidget(card);
    ui::setAccessibleRole(this, QAccessible::Grouping);
    setAccessibleName(QStringLiteral("Location permission"));

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    m_symbol = new QLabel;
    m_symbol->setObjectName(QStringLiteral("locationCardSymbol"));
    row->addWidget(m_symbol);
    m_text =
        onboarding::plainLabel(QString(), ui::systemFont(12), ui::foregroundColor(ui::Foreground::Primary));
    m_text->setObjectName(QStringLiteral("locationCardText"));
    row->addWidget(m_text);
    row->addStretch(1);
    m_button = new QPushButton;
    m_button->setObjectName(QStringLiteral("locationCardButton"));
    // In a dialog, an auto-default button can be pressed by Enter; this one reacts only when it is
    // used itself.
    m_button->setAutoDefault(false);
    row->addWidget(m_button);
    // Connected once for every state: the slot looks up m_action at the click, so showStatus() can
    // change what the button does without reconnecting.
    connect(m_button, &QPushButton::clicked, this, &LocationStatusCard::actionPressed);

    if (m_weather)
        connect(m_weather, &LocationWeather::authorizationStatusChanged, this,
                &LocationStatusCard::showStatus);
    showStatus();
}

void LocationStatusCard::showStatus()
{
    const auto content = locationCardContent(m_weather ? m_weather->authorizationStatus() : -1);
    if (!content) {
        // An explicit hide() outlasts being added to a layout and the parent being shown, so a
        // card hidden in the constructor stays hidden until a later status has content.
        hide();
        m_action = LocationCardContent::Action::None;
        return;
    }
    // Before the page takes it the card is parentless, and showing it would open a window of its own.
    if (isHidden() && !isWindow())
        show();
    // Stored together with the visible content, so a click does what the button's text says.
    m_action = content->action;
    // Drawn for the application's device pixel ratio at this moment; it is drawn again only when
    // showStatus() next runs.
    m_symbol->setPixmap(
        ui::symbolPixmap(content->symbol, content->symbolColor, 16, QFont::Normal, qApp->devicePixelRatio()));
    // A pixmap does not tell which symbol it came from, so the name is kept beside it as a
    // property.
    m_symbol->setProperty("symbol", content->symbol);
    m_text->setText(content->text);
    setAccessibleDescription(content->text);
    // One button serves both actions, so its text and style are set anew each time. Going from not
    // determined to denied turns "Enable location" in the prominent style into "Open Settings" in
    // the bordered one.
    switch (content->action) {
    case LocationCardContent::Action::EnableLocation:
        m_button->setText(QStringLiteral("Enable location"));
        onboarding::styleProminent(m_button, onboarding::ControlSize::Small);
        break;
    case LocationCardContent::Action::OpenSettings:
        m_button->setText(QStringLiteral("Open Settings"));
        onboarding::styleBordered(m_button, onboarding::ControlSize::Small);
        break;
    // The old text and style may stay, since the button is hidden just below.
    case LocationCardContent::Action::None:
        break;
    }
    m_button->setVisible(content->action != LocationCardContent::Action::None);
}

void LocationStatusCard::actionPressed()
{
    if (m_action == LocationCardContent::Action::EnableLocation) {
        // The QPointer turns null when the weather object is destroyed, which can happen while the
        // card still shows its button.
        if (m_weather)
            m_weather->start();
        return;
    }
    if (m_action == LocationCardContent::Action::OpenSettings) {
        const QStringList command = locationSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
        // first() must not be called on an empty list, which is what a desktop without such
        // settings gives. Otherwise entry 0 is the program and mid(1) its arguments; a list of one
        // entry gives no arguments.
        if (!command.isEmpty())
            platform::startSettingsTool(command.first(), command.mid(1));
    }
}

} // namespace hourglide
