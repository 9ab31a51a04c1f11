// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

// The commands that reach beyond the process (AppKind::Connect): the weather service, the location
// service, the running panel clock and the session bus. They run in the connecting program, so the
// command line itself loads none of Qt Network, DBus or Positioning.
namespace hourglide::cli {

class Arguments;
struct Command;

int runLocation(const Arguments& arguments);
int runOpen(const Arguments& arguments);
int runQuit(const Arguments& arguments);
int runSearchProvider(const Arguments& arguments);
int runWeather(const Arguments& arguments);

// Runs a command of AppKind::Connect (an application object exists); exitUsage for any other.
int runConnectCommand(const Command& command, const Arguments& arguments);

} // namespace hourglide::cli
