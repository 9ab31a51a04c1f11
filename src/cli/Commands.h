// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QStringList>

// The entry point of each subcommand; arguments as Command::run receives them.
namespace hourglide::cli {

int runCalendar(const QStringList& arguments);
int runCities(const QStringList& arguments);
int runLabel(const QStringList& arguments);
int runLocation(const QStringList& arguments);
int runMeeting(const QStringList& arguments);
int runOpen(const QStringList& arguments);
int runOverlap(const QStringList& arguments);
int runPlace(const QStringList& arguments);
int runQuit(const QStringList& arguments);
int runSearch(const QStringList& arguments);
int runWeather(const QStringList& arguments);
int runWindow(const QStringList& arguments);

} // namespace hourglide::cli
