// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OfflineReverseGeocoder.h"
#include "OpenMeteoResponse.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "PlaceTable.h"
#include "PlaceTableFile.h"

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

// The build tree's table, as a program finds it installed.
const PlaceTable* placeTable()
{
    static const PlaceTableFile file(QStringLiteral(HOURGLIDE_PLACE_TABLE_FILE));
    return file.table();
}

const PlaceSearch* placeSearch()
{
    static const PlaceSearch* search = placeTable() ? new PlaceSearch(*placeTable()) : nullptr;
    return search;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Resident memory of the process in bytes: all of it, and the part that is not pages of files (the
// heap, chiefly), which the system can neither share nor drop.
struct Resident {
    double all = 0;
    double privateBytes = 0;
};

Resident resident()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, pages = 0, shared = 0;
    statm >> size >> pages >> shared;
    const double pageBytes = double(sysconf(_SC_PAGESIZE));
    return Resident{double(pages) * pageBytes, double(pages - shared) * pageBytes};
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

// Reads a place table the way `read` does, five times. Counters: the table's own heap bytes, and how
// much the process's resident memory grew at most, in all and in private pages.
template <typename Read> void measureTableLoad(benchmark::State& state, const QByteArray& data, Read read)
{
    std::size_t tableBytes = 0;
    Resident growth;
    for (auto _ : state) {
        const Resident before = resident();
        std::optional<PlaceTable> table = read(data);
        const Resident after = resident();
        growth.all = std::max(growth.all, after.all - before.all);
        growth.privateBytes = std::max(growth.privateBytes, after.privateBytes - before.privateBytes);
        if (!table) {
            state.SkipWithError("place table missing or damaged");
            return;
        }
        tableBytes = table->memoryBytes();
        benchmark::DoNotOptimize(table);
    }
    state.counters["table_MB"] = double(tableBytes) / 1e6;
    state.counters["rss_growth_MB"] = growth.all / 1e6;
    state.counters["private_growth_MB"] = growth.privateBytes / 1e6;
}

// What a program does on first use: the installed file mapped, its table with its tree checked and
// read in place. Its pages count as resident once read, but are the file's.
void loadPlaceTable(benchmark::State& state)
{
    std::size_t tableBytes = 0;
    Resident growth;
    for (auto _ : state) {
        const Resident before = resident();
        const PlaceTableFile file(QStringLiteral(HOURGLIDE_PLACE_TABLE_FILE));
        const Resident after = resident();
        growth.all = std::max(growth.all, after.all - before.all);
        growth.privateBytes = std::max(growth.privateBytes, after.privateBytes - before.privateBytes);
        if (!file.table()) {
            state.SkipWithError("place table missing or damaged");
            return;
        }
        tableBytes = file.table()->memoryBytes();
        benchmark::DoNotOptimize(file.table());
    }
    state.counters["table_MB"] = double(tableBytes) / 1e6;
    state.counters["rss_growth_MB"] = growth.all / 1e6;
    state.counters["private_growth_MB"] = growth.privateBytes / 1e6;
}
BENCHMARK(loadPlaceTable)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the build does once, and what every first use did before the tree was stored: decompressing
// the builder's table and building the tree.
void indexPlaceTable(benchmark::State& state)
{
    const QByteArray compressed = readFile(QStringLiteral(HOURGLIDE_PLACE_TABLE));
    measureTableLoad(state, compressed,
                     [](const QByteArray& bytes) { return PlaceTable::fromCompressed(bytes); });
}
BENCHMARK(indexPlaceTable)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    const PlaceTable* table = placeTable();
    if (!table) {
        state.SkipWithError("place table missing");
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
    const PlaceTable* table = placeTable();
    if (!table) {
        state.SkipWithError("place table missing");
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
    const PlaceSearch* search = placeSearch();
    if (!search) {
        state.SkipWithError("place table missing");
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
        benchmark::DoNotOptimize(morePlaces(search, query, 8, 8));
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
