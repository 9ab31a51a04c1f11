// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "Commands.h"

namespace hourglide::cli {

// The reference and pointers to its entries stay valid for the rest of the run, which
// findCommand() relies on when it returns an address from here.
const std::vector<Command>& commands()
{
    // Built at the first call, so it doesn't depend on the order in which other files' globals are
    // initialized. Each row follows the member order of Command: name, summary, application kind,
    // function. The rows are sorted by name, and that is the order callers see. Only "window" asks
    // for AppKind::Gui; the others run without a display.
    static const std::vector<Command> table{
        {QStringLiteral("calendar"), QStringLiteral("Print the two month grids of the popover."),
         AppKind::Core, &runCalendar},
        {QStringLiteral("cities"), QStringLiteral("Print the city list with times, days and offsets."),
         AppKind::Core, &runCities},
        {QStringLiteral("label"), QStringLiteral("Print the panel label text."), AppKind::Core, &runLabel},
        {QStringLiteral("meeting"), QStringLiteral("Print the meeting times \"Copy times\" copies."),
         AppKind::Core, &runMeeting},
        {QStringLiteral("open"), QStringLiteral("Open the running panel clock's popover"), AppKind::Core,
         &runOpen},
        {QStringLiteral("overlap"), QStringLiteral("Print the 24 hourly counts of the overlap bar."),
         AppKind::Core, &runOverlap},
        {QStringLiteral("place"), QStringLiteral("Print the place name for a coordinate."), AppKind::Core,
         &runPlace},
        {QStringLiteral("quit"), QStringLiteral("End the running panel clock"), AppKind::Core, &runQuit},
        {QStringLiteral("search"), QStringLiteral("Search the city catalog."), AppKind::Core, &runSearch},
        {QStringLiteral("weather"), QStringLiteral("Print the weather panel for a coordinate."),
         AppKind::Core, &runWeather},
        {QStringLiteral("window"), QStringLiteral("Open the popover in an ordinary window."), AppKind::Gui,
         &runWindow},
    };
    return table;
}

} // namespace hourglide::cli
