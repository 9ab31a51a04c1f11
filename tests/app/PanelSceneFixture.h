// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Clock.h"
#include "FakeLocationWeather.h"
#include "PanelItem.h"
#include "StatusNotifierItem.h"
#include "TestWatcher.h"
#include "WorldClockApp.h"

#include <QSignalSpy>

#include <chrono>
#include <memory>

namespace hourglide::test {

// The scene launched as the program launches it, with a fake location model; `manager`, when given,
// receives that model's fake location service.
inline std::unique_ptr<WorldClockApp> launchScene(const Clock& clock, std::chrono::milliseconds watcherWait,
                                                  FakeLocationManager** manager = nullptr)
{
    FakeLocationWeather fake = makeFakeLocationWeather();
    if (manager)
        *manager = fake.manager;
    auto app = std::make_unique<WorldClockApp>(clock, std::move(fake.model));
    app->panelItem()->setWatcherWait(watcherWait);
    app->launch();
    return app;
}

// Waits until the watcher holds the item's one registration and the item has taken the watcher's
// answer, which arrives on a later pass of the event loop.
inline bool waitUntilRegistered(TestWatcher& watcher, const WorldClockApp& app)
{
    const platform::StatusNotifierItem* item = app.panelItem()->statusNotifierItem();
    QSignalSpy accepted(item, &platform::StatusNotifierItem::registered);
    if (!watcher.waitForRegistrations(1) || watcher.registrations().size() != 1)
        return false;
    return item->isRegistered() || accepted.wait();
}

} // namespace hourglide::test
