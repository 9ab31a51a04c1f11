// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OfflineReverseGeocoder.h"
#include "OpenMeteoResponse.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"

#include <QFile>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <numbers>
#include <unistd.h>
#include <vector>

using namespace hourglide;

namespace {

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Resident memory of the process in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

void decodeRecordedReply(benchmark::State& state)
{
    const QByteArray body = readFile(QStringLiteral(HOURGLIDE_TEST_DATA_DIR "/weather/forecast-paris.json"));
    if (!OpenMeteoResponse::decode(body)) {
        state.SkipWithError("recorded reply missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenMeteoResponse::decode(body));
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(decodeRecordedReply);

// Reading the bundled table: decompression and building the index. Counters: the table's own heap
// bytes, and how much the process's resident memory grew.
void loadPlaceTable(benchmark::State& state)
{
    const QByteArray compressed = readFile(QStringLiteral(":/hourglide/places/places.bin"));
    std::size_t tableBytes = 0;
    double residentGrowth = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        std::optional<PlaceTable> table = PlaceTable::fromCompressed(compressed);
        residentGrowth = std::max(residentGrowth, residentBytes() - before);
        tableBytes = table ? table->memoryBytes() : 0;
        benchmark::DoNotOptimize(table);
    }
    state.counters["table_MB"] = double(tableBytes) / 1e6;
    state.counters["rss_growth_MB"] = residentGrowth / 1e6;
}
BENCHMARK(loadPlaceTable)->Unit(benchmark::kMillisecond)->Iterations(5);

std::vector<std::pair<double, double>> uniformPoints(int count)
{
    QRandomGenerator random(7);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i)
        points.emplace_back(std::asin(random.generateDouble() * 2 - 1) * 180 / std::numbers::pi,
                            random.generateDouble() * 360 - 180);
    return points;
}

// Points within about 20 km of places of the table, where places are densest.
std::vector<std::pair<double, double>> pointsNearPlaces(const PlaceTable& table, int count)
{
    QRandomGenerator random(11);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < count; ++i) {
        const int place = int(random.bounded(table.size()));
        points.emplace_back(table.latitude(place) + random.generateDouble() * 0.36 - 0.18,
                            table.longitude(place) + random.generateDouble() * 0.36 - 0.18);
    }
    return points;
}

void reverseGeocode(benchmark::State& state, bool nearPlaces)
{
    const PlaceTable* table = PlaceTable::bundled();
    if (!table) {
        state.SkipWithError("bundled table missing");
        return;
    }
    const auto points = nearPlaces ? pointsNearPlaces(*table, 4096) : uniformPoints(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [latitude, longitude] = points[i++ % points.size()];
        benchmark::DoNotOptimize(OfflineReverseGeocoder::lookup(*table, latitude, longitude));
    }
}
BENCHMARK_CAPTURE(reverseGeocode, anywhere, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(reverseGeocode, nearPlaces, true)->Unit(benchmark::kMicrosecond);

// The zones' abbreviations, looked up once when the search over the table is made.
void makePlaceSearch(benchmark::State& state)
{
    const PlaceTable* table = PlaceTable::bundled();
    if (!table) {
        state.SkipWithError("bundled table missing");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaceSearch(*table));
}
BENCHMARK(makePlaceSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the add panel computes on each keystroke: the catalog's matches and the "More places" below
// them. Every prefix of each query is typed in turn; the p95 counter is the slowest keystroke but
// one in twenty, in milliseconds.
void searchKeystroke(benchmark::State& state, bool shortQueries)
{
    const PlaceSearch* search = PlaceSearch::bundled();
    if (!search) {
        state.SkipWithError("bundled table missing");
        return;
    }
    const QStringList queries = {
        QStringLiteral("sao paulo"),  QStringLiteral("kiev"),   QStringLiteral("bengaluru"),
        QStringLiteral("st. john's"), QStringLiteral("darwin"), QStringLiteral("Asia/Kabul"),
        QStringLiteral("Europe/"),    QStringLiteral("PST"),    QStringLiteral("new york"),
        QStringLiteral("la"),         QStringLiteral("zürich"), QStringLiteral("ma")};
    QStringList typed;
    for (const QString& query : queries) {
        for (qsizetype length = 1; length <= query.size(); ++length) {
            if ((length <= 3) == shortQueries)
                typed.append(query.left(length));
        }
    }
    std::vector<double> millis;
    qsizetype i = 0;
    for (auto _ : state) {
        const QString& query = typed[i++ % typed.size()];
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(morePlaces(*search, query, 8, 8));
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["p95_ms"] = millis.empty() ? 0.0 : millis[std::size_t(double(millis.size() - 1) * 0.95)];
}
BENCHMARK_CAPTURE(searchKeystroke, oneToThreeLetters, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(searchKeystroke, longer, false)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
