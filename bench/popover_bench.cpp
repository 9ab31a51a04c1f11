// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// One full popover refresh, as every clock tick causes while the popover is open: the models publish
// and every view recomputes its texts and colours; then the same tick with the popover on screen
// (repainting what changed), and a refresh followed by painting the whole popover, as on opening.
#include "CityCatalog.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "TimeServices.h"
#include "WorldClockView.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

using namespace hourglide;

namespace {

struct Popover {
    explicit Popover(int cityCount) : clock(*time::parseIsoInstant(QStringLiteral("2024-06-12T08:30:00Z")))
    {
        state = std::make_unique<ClockState>(clock);
        // The default list holds 14; more come from the catalog in its order.
        const QList<CityChoice>& catalog = cityCatalog();
        for (int i = 0; state->cities().size() < cityCount && i < catalog.size(); ++i)
            state->addCity(catalog[i].city, catalog[i].timeZoneID, flag(catalog[i]));
        while (state->cities().size() > cityCount)
            state->removeCity(state->cities().last().id);
        weather = makeFakeLocationWeather(LocationWeather::AuthorizedWhenInUse);
        weather.model->applyForecast(makeForecast(21.4, 2, QStringLiteral("Europe/Zagreb"),
                                                  QStringLiteral("2024-06-12T05:02"),
                                                  QStringLiteral("2024-06-12T20:45")));
        view = std::make_unique<WorldClockView>(state.get(), weather.model.get());
        view->appear();
        view->adjustSize();
        image = QImage(view->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void tick()
    {
        clock.advanceSeconds(1);
        state->tick();
        view->refreshNow();
    }

    ManualClock clock;
    std::unique_ptr<ClockState> state;
    FakeLocationWeather weather;
    std::unique_ptr<WorldClockView> view;
    QImage image;
};

void BM_PopoverRefresh(benchmark::State& bench)
{
    Popover popover(int(bench.range(0)));
    bench.counters["cities"] = double(popover.state->cities().size());
    for (auto _ : bench)
        popover.tick();
}

void BM_PopoverRefreshAndPaint(benchmark::State& bench)
{
    Popover popover(int(bench.range(0)));
    bench.counters["cities"] = double(popover.state->cities().size());
    for (auto _ : bench) {
        popover.tick();
        QCoreApplication::processEvents();
        popover.image.fill(Qt::transparent);
        popover.view->render(&popover.image);
    }
}

// A tick while the popover is on screen: refresh, then the repaint of what changed.
void BM_PopoverTickShown(benchmark::State& bench)
{
    Popover popover(int(bench.range(0)));
    popover.view->show();
    QCoreApplication::processEvents();
    for (auto _ : bench) {
        popover.tick();
        QCoreApplication::processEvents();
    }
}

BENCHMARK(BM_PopoverRefresh)->Arg(14)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopoverTickShown)->Arg(14)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PopoverRefreshAndPaint)->Arg(14)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
