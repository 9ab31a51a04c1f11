// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "Commands.h"

#include <algorithm>

namespace hourglide::cli {

// Holds the two tables that describe the command line, one of options and one of commands, each
// built on the first call and unchanged afterwards. optionSpec finds an option's entry by its
// enumerator; the helper options() copies such entries into a command, and commands() puts those
// lists together with the texts, positional arguments and entry points. Building the command table
// therefore calls optionSpec, directly and through typedName, while optionSpec depends on nothing
// in the command table. Keep it that way: a call back into commands() during its own first call
// would re-enter an unfinished static initialisation.
const OptionSpec& optionSpec(Option option)
{
    // The one place an option is named.
    static const std::vector<OptionSpec> table{
        {Option::Help, {QStringLiteral("h"), QStringLiteral("help")}, {}, QStringLiteral("Show this help.")},
        {Option::Version,
         {QStringLiteral("v"), QStringLiteral("version")},
         {},
         QStringLiteral("Show the version.")},
        {Option::Anchor,
         {QStringLiteral("anchor")},
         QStringLiteral("NAME"),
         QStringLiteral("Measure offsets from the first city called NAME.")},
        {Option::At,
         {QStringLiteral("at")},
         QStringLiteral("INSTANT"),
         QStringLiteral("Show INSTANT (ISO 8601 with Z or an offset) instead of now.")},
        {Option::Coordinate,
         {QStringLiteral("coordinate")},
         QStringLiteral("LAT,LON"),
         QStringLiteral("Where, in decimal degrees (e.g. 48.8566,2.3522 or -33.87,151.21).")},
        {Option::Days,
         {QStringLiteral("days")},
         QStringLiteral("DAYS"),
         QStringLiteral("For hours: the work days, such as mon-fri, sun-thu or mon,wed,fri; without it the "
                        "days stay as they are.")},
        {Option::DaysAhead,
         {QStringLiteral("days")},
         QStringLiteral("N"),
         QStringLiteral("Look N days ahead (1 to 366) instead of 14.")},
        {Option::Default,
         {QStringLiteral("default")},
         {},
         QStringLiteral("For hours: back to the standard hours, 09:00 to 17:00, Monday to Friday.")},
        {Option::Follow,
         {QStringLiteral("follow")},
         {},
         QStringLiteral("Keep running and print the label again at every change.")},
        {Option::Genmon,
         {QStringLiteral("genmon")},
         {},
         QStringLiteral("Print the label as the Xfce panel's Generic Monitor reads it: the text and the "
                        "tooltip in Pango markup, and a click that opens the popover.")},
        {Option::Idle,
         {QStringLiteral("idle")},
         QStringLiteral("SECONDS"),
         QStringLiteral("End after SECONDS without a search (default 15).")},
        {Option::Ics,
         {QStringLiteral("ics")},
         {},
         QStringLiteral("Print the meeting as the iCalendar file \"Add to calendar\" opens, described by "
                        "\"Copy times for my cities\".")},
        {Option::Json,
         {QStringLiteral("json")},
         {},
         QStringLiteral("Print each label as a JSON object with text and tooltip.")},
        {Option::LocationZone,
         {QStringLiteral("location-zone")},
         QStringLiteral("ZONE"),
         QStringLiteral("The time zone of where you are (an IANA name such as America/Los_Angeles).")},
        {Option::Mine,
         {QStringLiteral("mine")},
         {},
         QStringLiteral("List the cities of your own list instead of the fixed seven, as \"Copy times "
                        "for my cities\" copies them.")},
        {Option::Name,
         {QStringLiteral("name")},
         QStringLiteral("NAME"),
         QStringLiteral("For add: the name to show instead of the catalog's, 1 to 64 characters (a person, "
                        "a team, an office).")},
        {Option::On,
         {QStringLiteral("on")},
         QStringLiteral("YYYY-MM-DD"),
         QStringLiteral("Plan on that local day (1900 to 2200) instead of today; needs a meeting time.")},
        {Option::Places,
         {QStringLiteral("places")},
         {},
         QStringLiteral("Print the \"More places\" of the add panel instead: places of the built-in place "
                        "table by name, zone id (\"Asia/Tokyo\", \"Europe/\") or zone abbreviation "
                        "(\"PST\"), as flag, name, division and country, zone and population.")},
        {Option::Planning,
         {QStringLiteral("planning")},
         QStringLiteral("HH:MM"),
         QStringLiteral("Show the cities at HH:MM of the planned day, today unless another is given "
                        "(00:00 to 24:00 in half hours after the day's start), instead of now.")},
    };
    // Searches by enumerator because names are not unique: Days and DaysAhead are both typed
    // "--days", one taking DAYS and the other N, so a lookup by name would give the first of them
    // for both. Nor can the enumerator serve as an index: the table has Idle before Ics, the enum
    // has Ics before Idle, and indexing would swap the two. With the search, entries may stand in
    // any order, as long as each enumerator has one; with two, the first would win.
    const auto found = std::find_if(table.begin(), table.end(),
                                    [option](const OptionSpec& spec) { return spec.option == option; });
    // The compiler does not check that each enumerator has an entry. After adding one to Option,
    // add its entry to the table as well, or the first lookup stops here in a build with
    // assertions. Where Q_ASSERT is compiled out nothing stops it, and the next line would
    // dereference the end iterator. An option that a command lists is looked up while the command
    // table is built, so a forgotten entry shows on the first call of commands(), whichever
    // command was typed.
    Q_ASSERT(found != table.end());
    // A reference into the static table, not a copy. The table is const and never grows, so the
    // reference stays valid until the program ends, and helpOption() can pass it on and findOption
    // can return its address.
    return *found;
}

namespace {

// A command's options, in the order its help lists them.
std::vector<OptionSpec> options(std::initializer_list<Option> options)
{
    // The result keeps the order of the list and drops no duplicates. For changes, {DaysAhead, At}
    // gives "days" and then "at", which is also the order in which parseCommandLine declares them.
    // Do not list Option::Help: parseCommandLine and findOption add it for each command, and the
    // parser refuses a name that is already declared. For the same reason Days and DaysAhead
    // cannot go into one command, since both would claim "days".
    std::vector<OptionSpec> specs;
    // Within this function the name options means the parameter, which hides the function itself.
    // Each entry is copied whole, with names, value name and description, so the command needs no
    // further lookup to be parsed or described.
    for (const Option option : options)
        specs.push_back(optionSpec(option));
    // The command's entry owns these copies. Pointers that findOption returns for a command's own
    // options point into that entry's vector, not into the table of optionSpec, so they are valid
    // as long as the Command is. To tell which option such a spec stands for, compare its option
    // member, not its address.
    return specs;
}

} // namespace

// Gives the table that findCommand searches and that parseCommandLine takes its entries from.
// Entries have to keep some rules that nothing here checks. Names must be unique, since
// findCommand returns the first match. Required positionals come before optional ones, as in city,
// where ACTION is required and NAME and VALUE are not; the message for a missing argument relies
// on it. An AppKind::Core entry has a run function, while Connect and Gui entries have a null
// pointer there, so look at app before calling run.
const std::vector<Command>& commands()
{
    // Built once, on the first call. Entries are in alphabetical order, which is also the order of
    // the help, so put a new command in its place rather than at the end. Where a text mentions an
    // option, it has %1 and typedName fills in the name: in convert, "cities %1" becomes "cities
    // --at", and in location, "search %1" becomes "search --places". Renaming an option in the
    // option table thus changes these texts too. In a text that goes through arg(), another
    // percent sign followed by a digit would be taken for a placeholder.
    static const std::vector<Command> table{
        {QStringLiteral("calendar"),
         QStringLiteral("Print the two month grids of the popover."),
         QStringLiteral("Print the popover's two month grids: the current month and the next, with ISO week "
                        "numbers. Days of other months are in parentheses; today is followed by *."),
         AppKind::Core,
         options({Option::At}),
         {},
         &runCalendar},
        {QStringLiteral("changes"),
         QStringLiteral("Print the coming changes of your cities' clocks."),
         QStringLiteral(
             "Print one TAB-separated line for each of your cities whose clocks change within N "
             "days after INSTANT: flag, name, the local time of the change as the clocks showed it "
             "just before, the change (\"-1h\", \"+0:30h\") and the new offset from UTC. Only a "
             "city's first change is listed; lines are in the order of the changes, then west to "
             "east. With no change nothing is printed."),
         AppKind::Core,
         options({Option::DaysAhead, Option::At}),
         {},
         &runChanges},
        {QStringLiteral("cities"),
         QStringLiteral("Print the city list with times, days and offsets."),
         QStringLiteral("Print the city list as the popover shows it, west to east, one TAB-separated line "
                        "per city: highlight (*), working-hours dot, flag, name, day, 24hr, 12hr, zone, "
                        "offset. The dot follows each city's own working hours where it has them."),
         AppKind::Core,
         options({Option::At, Option::Planning, Option::On, Option::Anchor}),
         {},
         &runCities},
        {QStringLiteral("city"),
         QStringLiteral("Add, remove, rename a city, set its hours or show it in the label."),
         QStringLiteral(
             "Change the list of cities. \"add QUERY\" adds the first catalog city that 'search' "
             "finds, else the first place of the place table, else a time zone (such as "
             "Asia/Tokyo), and prints its row as 'cities' does; the same city may be added again "
             "under another name. \"remove NAME\", \"rename NAME NEW_NAME\"; \"hours NAME "
             "HH:MM-HH:MM\" sets the city's own working hours in its zone (five-minute steps; an "
             "end not after the start runs overnight), \"hours NAME %1\" goes back to the standard "
             "ones, and \"hours NAME\" prints them; \"pin NAME\" shows the city in the panel "
             "label after the time (up to three), \"unpin NAME\" no longer. NAME is the first "
             "city of the list with that name, ignoring case and accents. A running panel clock "
             "follows at once.")
             .arg(typedName(Option::Default)),
         AppKind::Core,
         options({Option::Name, Option::Days, Option::Default}),
         {{QStringLiteral("ACTION"), QStringLiteral("add, remove, rename, hours, pin or unpin.")},
          {QStringLiteral("NAME"),
           QStringLiteral("The city: for add, what to look for; otherwise a name in the list."), true},
          {QStringLiteral("VALUE"),
           QStringLiteral(
               "For rename: the new name; for hours: HH:MM-HH:MM, e.g. 10:00-19:00 or 22:00-06:00."),
           true}},
         &runCity},
        {QStringLiteral("convert"),
         QStringLiteral("Print your cities at a time typed in words."),
         QStringLiteral("Read a time as the planner's field does (\"3:30 pm PST\", \"9 tomorrow Tokyo\", "
                        "\"noon in Bangalore\", \"Tue 10:00 New York\", \"2027-03-30 16:00 Europe/London\") "
                        "and print your cities at that instant, as 'cities %1' prints them.")
             .arg(typedName(Option::At)),
         AppKind::Core,
         options({Option::At}),
         {{QStringLiteral("PHRASE"),
           QStringLiteral("The time, with a day and a place if you like, in quotes.")}},
         &runConvert},
        {QStringLiteral("label"),
         QStringLiteral("Print the panel label text."),
         QStringLiteral("Print the panel label: the system date and time, the time at the location in "
                        "brackets when its offset differs, and the cities shown with 'city pin', each as "
                        "\" · NAME HH:mm\"."),
         AppKind::Core,
         options({Option::At, Option::LocationZone, Option::Follow, Option::Json, Option::Genmon}),
         {},
         &runLabel},
        {QStringLiteral("location"),
         QStringLiteral("Show, set or clear the location set by hand."),
         QStringLiteral("Without an action, print the location in use and where it came from: \"automatic\" "
                        "(the location service) or \"set by hand\" with its name, LAT,LON and zone. \"set\" "
                        "makes a place of the built-in place table (the most populous match, as "
                        "'search %1' lists them) or a coordinate the location for the weather, the "
                        "sun times and the label; \"clear\" goes back to the location service. A running "
                        "panel clock follows at once.")
             .arg(typedName(Option::Places)),
         AppKind::Connect,
         {},
         {{QStringLiteral("ACTION"), QStringLiteral("set or clear."), true},
          {QStringLiteral("PLACE"), QStringLiteral("For set: a place name or LAT,LON in decimal degrees."),
           true}},
         nullptr},
        {QStringLiteral("meeting"),
         QStringLiteral("Print the meeting times \"Copy times\" copies."),
         QStringLiteral("Print the text \"Copy times\" puts on the clipboard: the meeting at HH:MM today "
                        "(00:00 to 24:00 in half hours), or now, in seven cities, or in your own with %1.")
             .arg(typedName(Option::Mine)),
         AppKind::Core,
         options({Option::At, Option::On, Option::Mine, Option::Ics}),
         {{QStringLiteral("HH:MM"),
           QStringLiteral("Start of the meeting on the planned day, today unless another is given."), true}},
         &runMeeting},
        {QStringLiteral("open"),
         QStringLiteral("Open the running panel clock's popover"),
         QStringLiteral("Opens the popover of the running panel clock."),
         AppKind::Connect,
         {},
         {},
         nullptr},
        {QStringLiteral("overlap"),
         QStringLiteral("Print the 24 hourly counts of the overlap bar."),
         QStringLiteral("Print, for each hour of today (or of the day of %1) from 0 to 23, how many of your "
                        "cities are in working hours for a 30-minute meeting starting then.")
             .arg(typedName(Option::On)),
         AppKind::Core,
         options({Option::At, Option::On}),
         {},
         &runOverlap},
        {QStringLiteral("place"),
         QStringLiteral("Print the place name for a coordinate."),
         QStringLiteral("Print the place name the weather panel shows for a coordinate, from the built-in "
                        "table of places. Nothing is sent anywhere."),
         AppKind::Core,
         {},
         {{QStringLiteral("LAT,LON"),
           QStringLiteral("Decimal degrees, e.g. 49.8397,24.0297 or -33.87,151.21.")}},
         &runPlace},
        {QStringLiteral("quit"),
         QStringLiteral("End the running panel clock"),
         QStringLiteral("Ends the running panel clock."),
         AppKind::Connect,
         {},
         {},
         nullptr},
        {QStringLiteral("search"),
         QStringLiteral("Search the city catalog."),
         QStringLiteral("Search the city catalog by city, region or country. Prints flag, name and time "
                        "zone, tab-separated, one match a line."),
         AppKind::Core,
         options({Option::Places}),
         {{QStringLiteral("QUERY"), QStringLiteral("Text to look for, as typed.")}},
         &runSearch},
        {QStringLiteral("search-provider"),
         QStringLiteral("Answer the desktop's search for cities (started by the session bus)."),
         QStringLiteral("Answer GNOME Shell's search for cities in Activities while no panel clock runs: "
                        "the session bus starts this when the desktop searches, and it ends after a while "
                        "without a search, or when the panel clock starts and answers instead. It shows "
                        "nothing itself; activating a result starts the panel clock."),
         AppKind::Connect,
         options({Option::Idle}),
         {},
         nullptr},
        {QStringLiteral("weather"),
         QStringLiteral("Print the weather panel for a coordinate."),
         QStringLiteral("Fetch the current weather for a coordinate once and print what the weather panel "
                        "shows: place, weather, sunrise and sunset, and the local time there."),
         AppKind::Connect,
         options({Option::Coordinate, Option::At}),
         {},
         nullptr},
        {QStringLiteral("window"),
         QStringLiteral("Open the popover in an ordinary window."),
         QStringLiteral("Open the popover in an ordinary window, for desktops without a panel. Closing the "
                        "window or pressing Ctrl+Q ends it."),
         AppKind::Gui,
         {},
         {},
         nullptr},
    };
    // Must stay a reference to the static table. findCommand returns the address of an element,
    // and findOption may return the address of a spec inside that element; if this returned a
    // copy, both would point into a temporary that is gone once the search ends. The vector is
    // const, so no later insertion can move the entries either.
    return table;
}

} // namespace hourglide::cli
