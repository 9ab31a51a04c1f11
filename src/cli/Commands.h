// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

// The entry point of each subcommand that `hourglide` runs itself (AppKind::Core), run on what its
// table entry read from the command line.
namespace hourglide::cli {

class Arguments;

int runCalendar(const Arguments& arguments);
int runChanges(const Arguments& arguments);
int runCities(const Arguments& arguments);
int runCity(const Arguments& arguments);
int runConvert(const Arguments& arguments);
int runLabel(const Arguments& arguments);
int runMeeting(const Arguments& arguments);
int runOverlap(const Arguments& arguments);
int runPlace(const Arguments& arguments);
int runSearch(const Arguments& arguments);

} // namespace hourglide::cli
