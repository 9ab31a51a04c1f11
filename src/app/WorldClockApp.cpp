// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorldClockApp.h"

#include "AddCityView.h"
#include "AppDelegate.h"
#include "ClockState.h"
#include "DefaultLocationWeather.h"
#include "LabelPlaceNote.h"
#include "LocationWeather.h"
#include "PanelLabel.h"
#include "PopoverContent.h"
#include "PopoverWindow.h"
#include "Preferences.h"
#include "SearchProvider.h"
#include "SettingsFile.h"
#include "SystemLog.h"
#include "TimeServices.h"
#include "WorldClockView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QTimer>

#include <algorithm>

namespace hourglide {

WorldClockApp::WorldClockApp(const Clock& clock, std::unique_ptr<LocationWeather> weather,
                             const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_network(std::make_unique<QNetworkAccessManager>()),
      m_clock(std::make_unique<ClockState>(clock)), m_weather(std::move(weather)),
      m_delegate(std::make_unique<AppDelegate>()), m_bus(bus)
{
    if (!m_weather)
        m_weather = createDefaultLocationWeather(m_network.get());
    m_label = std::make_unique<PanelLabel>(m_clock.get(), m_weather.get());
    m_panelItem = std::make_unique<PanelItem>(m_clock.get(), bus);
    m_panelItem->setLabel(m_label->text(), m_label->guide());
    connect(m_label.get(), &PanelLabel::changed, m_panelItem.get(), &PanelItem::setLabel);
    connect(m_panelItem.get(), &PanelItem::activated, this, &WorldClockApp::activate);
    connect(m_panelItem.get(), &PanelItem::secondaryActivated, this, &WorldClockApp::secondaryActivate);
    connect(m_panelItem.get(), &PanelItem::activationTokenProvided, this, &WorldClockApp::setActivationToken);
    // Where a click on the item would put it, not at the height of the menu entry.
    connect(m_panelItem.get(), &PanelItem::openRequested, this, [this] { openPopover(); });
    connect(m_panelItem.get(), &PanelItem::cityChosen, this, &WorldClockApp::openAnchoredAt);
    connect(m_panelItem.get(), &PanelItem::welcomeRequested, m_delegate.get(), &AppDelegate::showOnboarding);
    connect(m_panelItem.get(), &PanelItem::quitRequested, qApp, &QCoreApplication::quit,
            Qt::QueuedConnection);
    connect(m_panelItem.get(), &PanelItem::hostChanged, this, &WorldClockApp::hostChanged);

    m_search = std::make_unique<search::SearchProvider>(
        [model = QPointer<ClockState>(m_clock.get())] { return model ? model->cities() : QList<City>(); },
        clock);
    connect(m_search.get(), &search::SearchProvider::requested, this, &WorldClockApp::openFromSearch);

    m_labelPlace = std::make_unique<platform::LabelPlace>(bus);
    m_delegate->setLabelPlace(m_labelPlace.get());
}

WorldClockApp::~WorldClockApp()
{
    // The views watch the models: they go first.
    m_window.reset();
    m_popover.reset();
}

void WorldClockApp::launch()
{
    // Said once, here: what reads or writes the file then does without it and stays quiet.
    if (const auto reason = prefs::unusableReason())
        platform::systemLog(QStringLiteral("cannot read the settings file '%1': %2; using the default "
                                           "cities, and changes are not saved")
                                .arg(prefs::filePath(), *reason));
    m_panelItem->start();
    // A provider the bus started while no panel clock ran hands its name over and ends.
    m_search->publish(m_bus, search::SearchProvider::Ownership::TakeOver);
    m_delegate->applicationDidFinishLaunching();
    // The popover's content appears only when the user opens it; handing the models over now lets
    // the first-run window come up on a first launch without waiting for a click.
    m_delegate->handOver(m_clock.get(), m_weather.get());
    // Someone who has been through the first run has been asked about location already: follow it
    // from launch, so the label's bracketed local time does not wait for the popover's first opening.
    if (prefs::readBool(prefs::hasCompletedOnboardingKey))
        m_weather->start();
}

PopoverWindow* WorldClockApp::ensurePopover()
{
    if (!m_popover) {
        m_popover = std::make_unique<PopoverWindow>([this] {
            m_view = new WorldClockView(m_clock.get(), m_weather.get());
            connectView(m_view);
            connect(m_view, &WorldClockView::contentResized, m_popover.get(), [this] {
                if (m_popover->isVisible())
                    m_popover->refit();
            });
            return m_view.data();
        });
        connect(m_popover.get(), &PopoverWindow::appeared, this, &WorldClockApp::appear);
        connect(m_popover.get(), &PopoverWindow::quitRequested, qApp, &QCoreApplication::quit,
                Qt::QueuedConnection);
    }
    return m_popover.get();
}

void WorldClockApp::connectView(WorldClockView* view)
{
    connect(view, &WorldClockView::quitRequested, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    connect(view, &WorldClockView::welcomeRequested, this, [] { platform::ApplicationDelegate::welcome(); });
}

void WorldClockApp::appear()
{
    m_weather->start();
    m_delegate->handOver(m_clock.get(), m_weather.get());
    if (m_view)
        m_view->appear();
}

void WorldClockApp::remember(const QPoint& click)
{
    if (!click.isNull())
        m_lastClick = click;
}

void WorldClockApp::openPopover(const QPoint& at)
{
    if (m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return;
    }
    ensurePopover()->popUp(at.isNull() ? m_lastClick : at);
}

void WorldClockApp::activate(const QPoint& at)
{
    remember(at);
    if (m_window) {
        openPopover();
        return;
    }
    ensurePopover()->activate(m_lastClick);
}

void WorldClockApp::secondaryActivate(const QPoint& at)
{
    remember(at);
    openPopover();
}

void WorldClockApp::setActivationToken(const QString& token)
{
    if (!m_window)
        ensurePopover()->setActivationToken(token);
}

QMenu* WorldClockApp::menu() const
{
    return m_panelItem->menu();
}

void WorldClockApp::openAnchoredAt(const QUuid& cityID)
{
    openPopover();
    // Opening resets the planning state, the anchor included; the chosen city becomes it afterwards.
    const QList<City>& cities = m_clock->cities();
    const bool known =
        std::any_of(cities.begin(), cities.end(), [&](const City& city) { return city.id == cityID; });
    if (known && m_clock->anchorCityID() != cityID)
        m_clock->toggleAnchor(cityID);
}

void WorldClockApp::openFromSearch(const search::SearchRequest& request)
{
    if (request.opens == search::SearchRequest::Opens::Anchor) {
        const QList<City>& cities = m_clock->cities();
        const auto city = std::find_if(cities.begin(), cities.end(), [&](const City& c) {
            return c.name == request.name && time::identifierOf(c.timeZone) == request.zoneID;
        });
        // Removed since the search found it: the popover all the same, without an anchor.
        if (city == cities.end())
            openPopover();
        else
            openAnchoredAt(city->id);
        return;
    }
    openPopover();
    WorldClockView* view = m_window ? m_window->view() : m_view.data();
    if (!view)
        return;
    view->setShowing(true, false);
    if (AddCityView* panel = view->addPanel()) {
        panel->searchField()->setText(request.query);
        panel->refreshNow();
    }
}

void WorldClockApp::preparePopover()
{
    // With a panel to click, the popover is made while nothing else happens, so that the first
    // click only shows it.
    QTimer::singleShot(0, this, [self = QPointer<WorldClockApp>(this)] {
        if (self && !self->m_window && !self->m_popover)
            self->ensurePopover()->prepare();
    });
}

void WorldClockApp::hostChanged(PanelItem::Host host)
{
    if (host != PanelItem::Host::None) {
        // A panel came after all: the item lives there now, and the stand-in window goes.
        m_window.reset();
        preparePopover();
        return;
    }
    if (m_window)
        return;
    // No panel to live in: the popover's content opens as the ordinary window of `hourglide window`,
    // and closing it ends the program, which nothing else would let the user reach.
    m_window = std::make_unique<PopoverContent>(m_clock.get(), m_weather.get());
    connectView(m_window->view());
    // Where GNOME Shell's tray is an extension that is off or missing, the window says so, and
    // offers to turn it on; once on, the item registers with its watcher and this window goes.
    m_window->setNote(new LabelPlaceNote(m_labelPlace.get(), LabelPlaceNote::Where::StandIn, m_window.get()));
    m_window->installEventFilter(this);
    // The first-run window hides every other window; this one is all there is, so it comes back.
    connect(m_delegate.get(), &AppDelegate::onboardingClosed, m_window.get(), [this] { openPopover(); });
    openPopover();
}

bool WorldClockApp::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && m_window && watched == m_window.get())
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void WorldClockApp::handle(platform::InstanceMessage::Verb verb)
{
    switch (verb) {
    case platform::InstanceMessage::Verb::Open:
        openPopover();
        break;
    case platform::InstanceMessage::Verb::Quit:
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        break;
    case platform::InstanceMessage::Verb::Location:
        if (m_weather)
            m_weather->reloadManualLocation();
        break;
    case platform::InstanceMessage::Verb::Acknowledge:
        break;
    }
}

} // namespace hourglide
