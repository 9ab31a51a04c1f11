// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Opening the popover from the panel item: its content is built for each opening and released on
// closing, so this is the delay a click sees before the popover is up (without the window system's
// own mapping time).
#include "Clock.h"
#include "FakeLocationWeather.h"
#include "PopoverWindow.h"
#include "TimeServices.h"
#include "WorldClockApp.h"

#include <QApplication>

#include <benchmark/benchmark.h>

using namespace hourglide;

namespace {

void BM_PopoverOpenAndClose(benchmark::State& state)
{
    ManualClock clock(*time::parseIsoInstant(QStringLiteral("2024-06-12T08:30:00Z")));
    FakeLocationWeather weather = makeFakeLocationWeather();
    // No bus: the panel item is never published here.
    WorldClockApp app(clock, std::move(weather.model), QDBusConnection(QString()));
    for (auto _ : state) {
        app.openPopover();
        benchmark::DoNotOptimize(app.popover()->content());
        app.popover()->hide();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

BENCHMARK(BM_PopoverOpenAndClose)->Unit(benchmark::kMillisecond);

} // namespace
