// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Opening the popover from the panel item, as the user waits for it: from the item's Activate to
// the end of the popover's first paint, measured inside the process. The popover is made ahead
// (as the app does once its panel item is up), so the first opening of a fresh app counts as well
// as a later one. And what a closed popover costs with each clock tick: nothing beyond the label.
#include "Clock.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "PopoverWindow.h"
#include "TimeServices.h"
#include "WorldClockApp.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>

using namespace hourglide;

namespace {

const QDateTime instant = *time::parseIsoInstant(QStringLiteral("2024-06-12T08:30:00Z"));

struct App {
    App() : clock(instant)
    {
        FakeLocationWeather weather = makeFakeLocationWeather();
        // No bus: the panel item is never published here.
        scene = std::make_unique<WorldClockApp>(clock, std::move(weather.model), QDBusConnection(QString()));
        scene->preparePopover();
        while (!scene->popover() || !scene->popover()->content())
            QCoreApplication::processEvents();
        QObject::connect(scene->popover(), &PopoverWindow::painted, [this](qint64 ms) { paintedAfter = ms; });
    }

    // Activate at a point on a top bar, then wait for the first paint; the popover's own figure.
    qint64 open()
    {
        paintedAfter = -1;
        scene->activate(QPoint(1400, 10));
        while (paintedAfter < 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return paintedAfter;
    }

    void close()
    {
        scene->popover()->hide();
        // The same click does not reopen it: let that time pass without a fixed wait in the loop.
        QElapsedTimer closed;
        closed.start();
        while (closed.elapsed() < 320)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    ManualClock clock;
    std::unique_ptr<WorldClockApp> scene;
    qint64 paintedAfter = -1;
};

void BM_FirstOpening(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        state.ResumeTiming();
        total += double(app->open());
        state.PauseTiming();
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["popover_ms"] = total / double(state.iterations());
}

void BM_LaterOpening(benchmark::State& state)
{
    App app;
    app.open();
    app.close();
    double total = 0;
    for (auto _ : state) {
        total += double(app.open());
        state.PauseTiming();
        app.close();
        state.ResumeTiming();
    }
    state.counters["popover_ms"] = total / double(state.iterations());
}

// One clock tick with the popover made and closed, against one with it open.
void BM_TickPopoverClosed(benchmark::State& state)
{
    App app;
    if (state.range(0) == 1)
        app.open();
    for (auto _ : state) {
        app.clock.advanceSeconds(1);
        app.scene->clock()->tick();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_FirstOpening)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LaterOpening)->Iterations(30)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TickPopoverClosed)->ArgName("open")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
