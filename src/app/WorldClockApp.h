// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "InstanceMessage.h"
#include "LabelPlace.h"
#include "LocationWeather.h"
#include "PanelItem.h"

#include <QDBusConnection>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <memory>

class QMenu;
class QNetworkAccessManager;

namespace hourglide {

class AppDelegate;
class Clock;
class ClockState;
class PanelLabel;
class PopoverContent;
class PopoverWindow;
class WorldClockView;

namespace search {
class SearchProvider;
struct SearchRequest;
} // namespace search

// The panel scene: the one ClockState and the one LocationWeather, the label in the panel from
// launch, and the popover with WorldClockView that a click on the label opens.
class WorldClockApp final : public QObject {
    Q_OBJECT
public:
    // weather: the location model to use; null builds the platform's (positioning, offline geocoder).
    explicit WorldClockApp(const Clock& clock, std::unique_ptr<LocationWeather> weather = nullptr,
                           const QDBusConnection& bus = QDBusConnection::sessionBus(),
                           QObject* parent = nullptr);
    ~WorldClockApp() override;

    // Shows the panel item, answers the desktop's search and runs the delegate's launch step.
    void launch();

    ClockState* clock() const { return m_clock.get(); }
    LocationWeather* weather() const { return m_weather.get(); }
    AppDelegate* delegate() const { return m_delegate.get(); }
    PanelItem* panelItem() const { return m_panelItem.get(); }
    search::SearchProvider* searchProvider() const { return m_search.get(); }
    PanelLabel* label() const { return m_label.get(); }
    // Where the label is on this desktop, and the offer to bring GNOME Shell's tray.
    platform::LabelPlace* labelPlace() const { return m_labelPlace.get(); }
    QMenu* menu() const;
    // Made ahead once the panel item is up (or at the first request), then kept; null before.
    PopoverWindow* popover() const { return m_popover.get(); }
    // Without any panel the popover's content is this ordinary window instead; null otherwise.
    PopoverContent* window() const { return m_window.get(); }

    // Opens the popover where the last click on the panel item put it (a menu entry, another
    // `hourglide` process), or at at.
    void openPopover(const QPoint& at = {});
    // The panel item's Activate: opens, focuses or closes the popover (see PopoverWindow::activate).
    void activate(const QPoint& at = {});
    // Its middle click: opens the popover, or focuses it when it is open.
    void secondaryActivate(const QPoint& at = {});
    // Makes the popover at the next idle moment, ahead of its first opening (done by itself once a
    // panel item is up).
    void preparePopover();
    // A desktop's token for giving the popover the focus at its next opening.
    void setActivationToken(const QString& token);
    // A request from another `hourglide` process.
    void handle(platform::InstanceMessage::Verb verb);
    // An activated search result: the popover anchored at a saved city, or its add panel searching.
    void openFromSearch(const search::SearchRequest& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PopoverWindow* ensurePopover();
    void remember(const QPoint& click);
    void appear();
    // The view's Quit ends the program; its Welcome shows the first-run window.
    void connectView(WorldClockView* view);
    void openAnchoredAt(const QUuid& cityID);
    void hostChanged(PanelItem::Host host);

    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ClockState> m_clock;
    std::unique_ptr<LocationWeather> m_weather;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<PanelLabel> m_label;
    std::unique_ptr<PanelItem> m_panelItem;
    std::unique_ptr<search::SearchProvider> m_search;
    std::unique_ptr<platform::LabelPlace> m_labelPlace;
    QDBusConnection m_bus;
    std::unique_ptr<PopoverWindow> m_popover;
    std::unique_ptr<PopoverContent> m_window;
    QPointer<WorldClockView> m_view;
    // Where the last click on the panel item came from, in device pixels; null until one does.
    QPoint m_lastClick;
};

} // namespace hourglide
