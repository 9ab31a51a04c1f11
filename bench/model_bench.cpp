// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "CityCatalog.h"
#include "CitySearch.h"
#include "DefaultCities.h"
#include "MenuBarLabel.h"
#include "SavedCityStore.h"
#include "TimeServices.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace hourglide;

namespace {

const QDateTime at = QDateTime(QDate(2026, 5, 23), QTime(21, 41), QTimeZone::utc());

void labelWithoutLocation(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(labelText(at, std::nullopt));
}
BENCHMARK(labelWithoutLocation);

void labelWithLocation(benchmark::State& state)
{
    const std::optional<QString> zone = QStringLiteral("America/Los_Angeles");
    for (auto _ : state)
        benchmark::DoNotOptimize(labelText(at, zone));
}
BENCHMARK(labelWithLocation);

// Cities from the catalog's zones, repeated to the wanted length.
QList<City> cities(int count)
{
    QList<City> list;
    const QList<CityChoice>& catalog = cityCatalog();
    for (int i = 0; i < count; ++i) {
        const CityChoice& row = catalog.at((i * 37) % catalog.size());
        list.append(City::make(row.city, time::zoneOrFallback(row.timeZoneID), flag(row)));
    }
    return list;
}

void sortByOffset(benchmark::State& state)
{
    const QList<City> list = state.range(0) == 14 ? defaultCities() : cities(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(sortedByOffset(list, at));
}
BENCHMARK(sortByOffset)->Arg(14)->Arg(1000);

// One keystroke: the search for the text typed so far. The argument is the number of letters typed.
void searchKeystroke(benchmark::State& state)
{
    static const QString word = QStringLiteral("Wellington");
    const QString typed = word.left(state.range(0));
    searchCatalog(u"warm up"); // the catalog is built on first use
    for (auto _ : state)
        benchmark::DoNotOptimize(searchCatalog(typed));
}
BENCHMARK(searchKeystroke)->DenseRange(1, 10);

void searchDecomposedAccent(benchmark::State& state)
{
    const QString typed = QString::fromUtf8("sa\xcc\x83o");
    for (auto _ : state)
        benchmark::DoNotOptimize(searchCatalog(typed));
}
BENCHMARK(searchDecomposedAccent);

void saveAndLoadDefaults(benchmark::State& state)
{
    SavedCityStore store(QStringLiteral("savedCities_v1"));
    for (auto _ : state) {
        store.save(defaultCities());
        benchmark::DoNotOptimize(store.load());
    }
}
BENCHMARK(saveAndLoadDefaults)->Unit(benchmark::kMicrosecond);

void encodeAndDecodeDefaults(benchmark::State& state)
{
    QList<SavedCity> saved;
    for (const City& city : defaultCities())
        saved.append(SavedCity{city.name, time::identifierOf(city.timeZone), city.flag});
    for (auto _ : state)
        benchmark::DoNotOptimize(SavedCityStore::decode(SavedCityStore::encode(saved)));
}
BENCHMARK(encodeAndDecodeDefaults);

} // namespace

int main(int argc, char** argv)
{
    // Settings go to a throw-away folder, never the user's own; the system zone is fixed.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("TZ", "Europe/Zagreb");
    tzset();
    QCoreApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
