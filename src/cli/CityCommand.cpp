// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "CityLines.h"
#include "Command.h"
#include "Commands.h"
#include "MessageText.h"

#include "CityActionTexts.h"
#include "CityChoice.h"
#include "CityListRows.h"
#include "CityName.h"
#include "CitySearch.h"
#include "Clock.h"
#include "ClockState.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "SettingsFile.h"
#include "TimeServices.h"
#include "WorkingHoursFormat.h"
#include "WorkingHoursTexts.h"

#include <QTextStream>

// `city`: add, remove, rename a city of the list, give it working hours of its own, show it in the
// panel label. Every check comes before the list is changed, so bad input leaves the settings file
// as it was; a running panel clock sees the file change and follows.
namespace hourglide::cli {

namespace {

// The action words as typed. The code compares against these constants, and the list below serves
// both the check of the first argument and the hints for a mistyped one, so a new action must be
// added there too.
const QString actionAdd = QStringLiteral("add");
const QString actionRemove = QStringLiteral("remove");
const QString actionRename = QStringLiteral("rename");
const QString actionHours = QStringLiteral("hours");
const QString actionPin = QStringLiteral("pin");
const QString actionUnpin = QStringLiteral("unpin");
const QStringList actions{actionAdd, actionRemove, actionRename, actionHours, actionPin, actionUnpin};

// A message of the texts library ("A name cannot be empty") as a part of a one-line message.
QString lowerFirst(QString text)
{
    // Indexing an empty string is not allowed, hence the test.
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    return text;
}

// Options are declared for the whole command; each belongs to one action.
std::optional<QString> misplacedOption(const Arguments& arguments, const QString& action)
{
    // Catches an option that the parser accepts for the command but the chosen action would
    // ignore, so the user is told instead of seeing it silently dropped.
    if (arguments.isSet(Option::Name) && action != actionAdd)
        return QStringLiteral("%1 is only for add").arg(typedName(Option::Name));
    for (const Option option : {Option::Days, Option::Default}) {
        if (arguments.isSet(option) && action != actionHours)
            return QStringLiteral("%1 is only for hours").arg(typedName(option));
    }
    return std::nullopt;
}

// What `city add` adds for a query: the first catalog match (as `search` lists them), else the
// first place of the place table, else a time-zone id.
std::optional<ClockState::NewCity> resolveQuery(const QString& query)
{
    // The order decides what an ambiguous query adds: a catalog match wins over a place, and a
    // place over a zone id. Only the first match is used, without asking.
    const QList<CityChoice> catalog = searchCatalog(query);
    if (!catalog.isEmpty())
        return ClockState::NewCity{catalog.constFirst().city, catalog.constFirst().timeZoneID,
                                   flag(catalog.constFirst())};
    // Without a readable place table this step is skipped, and the query can still match as a zone
    // id.
    if (const PlaceSearch* places = PlaceSearch::bundled()) {
        // One result is enough here, so the search is limited to one.
        if (const QList<int> found = places->find(query, 1); !found.isEmpty()) {
            const PlaceChoice place = placeChoice(places->table(), found.constFirst());
            return ClockState::NewCity{place.name, place.timeZoneID, flag(place)};
        }
    }
    if (const auto zone = time::zoneFromIdentifier(query.trimmed())) {
        // "America/Argentina/Buenos_Aires" is called Buenos Aires.
        const QString id = time::identifierOf(*zone);
        // Takes the part after the last slash; an id without a slash is kept whole. The city gets
        // no flag, as a zone id alone does not supply one here.
        QString name = id.section(u'/', -1);
        name.replace(u'_', u' ');
        return ClockState::NewCity{name, id, QString()};
    }
    return std::nullopt;
}

// Prints the city's row as `cities` prints it, at the instant the model stands at.
void printRow(const ClockState& state, const QUuid& id)
{
    // Goes through the finished rows rather than building one, so the output agrees with the full
    // list. An id that is not in the list prints nothing.
    for (const CityRowValues& row : cityListRows(state)) {
        if (row.id == id)
            QTextStream(stdout) << cityRowLine(row) << '\n';
    }
}

// "Priya<TAB>10:00-19:00<TAB>sun-thu", with a last field "standard" for a city without its own.
void printHours(const City& city)
{
    // workingHours gives hours for a city without its own as well, so the range and days are
    // printed in both cases.
    const WorkingHours hours = city.workingHours();
    QTextStream out(stdout);
    out << singleLineText(city.name) << '\t' << hoursformat::rangeText(hours.startMinute, hours.endMinute)
        << '\t' << hoursformat::dayListText(hours.days);
    // Tells hours set for this city from the standard ones, even when the two happen to be equal.
    if (!city.hours)
        out << "\tstandard";
    out << '\n';
}

// Null when the id is not in the list; editCity relies on this to notice a city that is gone after
// its change.
const City* cityWithID(const ClockState& state, const QUuid& id)
{
    for (const City& city : state.cities()) {
        if (city.id == id)
            return &city;
    }
    return nullptr;
}

// Turns the outcome of the model's last save into an exit code and prints the error if it failed.
// Call it right after a change and before printing a row, so that a change that was not written is
// never shown as done.
int saved(const ClockState& state, const QString& command)
{
    if (!state.lastSaveFailed())
        return exitOk;
    printError(command, QStringLiteral("the settings could not be written; nothing was changed"));
    return exitFailure;
}

// The hours the arguments ask for, starting from the city's own; none (usage line printed) when
// they cannot be read. An unset part stays as it is.
std::optional<WorkingHours> requestedHours(const Arguments& arguments, const QString& range,
                                           WorkingHours hours)
{
    // hours is the caller's copy of the current values, and the parts that were asked for are
    // written over it. With only days given, the start and end stay as they were; with only a
    // range, the days stay.
    const QString& command = arguments.command();
    if (!range.isEmpty()) {
        const auto parsed = hoursformat::parseRange(range);
        if (!parsed) {
            usageError(command, QStringLiteral("invalid hours %1 (expected HH:MM-HH:MM, e.g. 10:00-19:00 or "
                                               "22:00-06:00 overnight)")
                                    .arg(quoted(range)));
            return std::nullopt;
        }
        // Each end is checked by itself so the message can name the one that is off: 10:02-19:00
        // is reported with 10:02.
        for (const int minute : {parsed->first, parsed->second}) {
            if (!WorkingHours::isValidMinute(minute)) {
                usageError(command, QStringLiteral("invalid hours %1: %2 is not on a five-minute step")
                                        .arg(quoted(range), hoursformat::clockText(minute)));
                return std::nullopt;
            }
        }
        // The end may be smaller than the start, as in 22:00-06:00, so do not add a check that the
        // two are in order.
        hours.startMinute = parsed->first;
        hours.endMinute = parsed->second;
    }
    if (arguments.isSet(Option::Days)) {
        const QString text = arguments.value(Option::Days);
        const auto days = hoursformat::parseDayList(text);
        if (!days) {
            usageError(command, QStringLiteral("invalid days %1 (expected days such as mon-fri, sun-thu or "
                                               "mon,wed,fri)")
                                    .arg(quoted(text)));
            return std::nullopt;
        }
        hours.days = *days;
    }
    return hours;
}

// Needs at least two positional arguments, which runCity has checked. The query and the name are
// settled before addCities is called, so a mistake in either leaves the list alone.
int addCity(const Arguments& arguments, ClockState& state)
{
    const QString& command = arguments.command();
    const QString query = arguments.positionals().at(1);
    // Catches a name typed without quotes: "add New York" arrives as three arguments, and the
    // message points at "York".
    if (arguments.positionals().size() > 2)
        return usageError(command, QStringLiteral("unexpected argument %1 (give a name with %2)")
                                       .arg(quoted(arguments.positionals().at(2)), typedName(Option::Name)));
    // A copy that can still be changed, so that a name given by option can replace the one found.
    std::optional<ClockState::NewCity> city = resolveQuery(query);
    if (!city)
        return usageError(command, QStringLiteral("no city, place or time zone matches %1 (try 'hourglide "
                                                  "search %2')")
                                       .arg(quoted(query), typedName(Option::Places)));
    if (arguments.isSet(Option::Name)) {
        const QString name = arguments.value(Option::Name);
        if (const auto problem = cityNameProblem(name))
            return usageError(command, lowerFirst(cityNameProblemText(*problem, name)));
        // The name is checked as typed but stored tidied. Only the name changes; zone and flag
        // still come from the match.
        city->name = tidyCityName(name);
    }
    // Taken before the call, as the size is the only sign used below of whether the city was
    // added.
    const qsizetype before = state.cities().size();
    state.addCities({*city});
    // Comes before the size check so that a failed write is reported as such and not as a city
    // that cannot be added.
    if (const int failed = saved(state, command); failed != exitOk)
        return failed;
    if (state.cities().size() == before) {
        printError(command, QStringLiteral("%1 cannot be added").arg(quoted(city->name)));
        return exitFailure;
    }
    // Relies on addCities putting the new city at the end of the list.
    printRow(state, state.cities().constLast().id);
    return exitOk;
}

// Every action but add, on the city the second argument names.
int editCity(const Arguments& arguments, ClockState& state, const QString& action)
{
    // Runs in three steps: check the arguments and find the city, apply the action, then save,
    // look the city up again and print it. Removing is the exception and returns straight after
    // the save, since no row is left to print.
    const QString& command = arguments.command();
    const QStringList& positionals = arguments.positionals();
    const QString& name = positionals.at(1);
    // Empty when there is no third argument; value, unlike at, allows a missing index.
    const QString value = positionals.value(2);
    const bool takesValue = action == actionRename || action == actionHours;
    if (!takesValue && positionals.size() > 2)
        return usageError(command, QStringLiteral("unexpected argument %1").arg(quoted(value)));
    // Only rename insists on a value. For hours it may be missing, as days or the default can be
    // set without a range.
    if (action == actionRename && positionals.size() < 3)
        return usageError(command, QStringLiteral("rename needs the new name"));

    // Finds the first city of that name, so of two cities with the same name only the first can be
    // edited this way.
    const auto index = findCityByName(state.cities(), name);
    if (!index)
        return usageError(command,
                          QStringLiteral("no city named %1").arg(quoted(name)) + didYouMean(name, [&state] {
                              // Collects the names in the list so that a near miss can be
                              // suggested.
                              QStringList names;
                              for (const City& city : state.cities())
                                  names.append(city.name);
                              return names;
                          }()));
    // A copy, because the calls below change the list while the id and name are still needed, the
    // name even after the city is gone.
    const City city = state.cities().at(*index);

    if (action == actionRemove) {
        state.removeCity(city.id);
        return saved(state, command);
    }
    if (action == actionRename) {
        if (const auto problem = cityNameProblem(value))
            return usageError(command, lowerFirst(cityNameProblemText(*problem, value)));
        state.renameCity(city.id, value);
    } else if (action == actionPin || action == actionUnpin) {
        // Serves both actions: true pins and false unpins. A refusal is reported as the pin limit,
        // together with the names now shown, so the user can see which one to unpin.
        if (!state.setPinned(city.id, action == actionPin)) {
            QStringList shown;
            for (const City& pinned : state.cities()) {
                if (pinned.pinned)
                    shown.append(singleLineText(pinned.name));
            }
            return usageError(command,
                              QStringLiteral("%1; unpin one first (shown: %2)")
                                  .arg(lowerFirst(pinLimitText()), shown.join(QStringLiteral(", "))));
        }
    } else {
        // Left for hours, as runCity lets only known actions through. It has three cases: back to
        // the default, new hours, or neither, which changes nothing and just prints the present
        // hours.
        if (arguments.isSet(Option::Default)) {
            if (!value.isEmpty() || arguments.isSet(Option::Days))
                return usageError(
                    command, QStringLiteral("%1 takes no hours or days").arg(typedName(Option::Default)));
            // No value means the city has no hours of its own and follows the standard ones.
            state.setWorkingHours(city.id, std::nullopt);
        } else if (!value.isEmpty() || arguments.isSet(Option::Days)) {
            // Starts from the hours in force, so a city without its own takes over the standard
            // values for the part not given.
            const auto hours = requestedHours(arguments, value, city.workingHours());
            if (!hours)
                return exitUsage;
            state.setWorkingHours(city.id, *hours);
        }
    }
    if (const int failed = saved(state, command); failed != exitOk)
        return failed;
    // Looked up again because the copy above still holds the values from before the change.
    const City* now = cityWithID(state, city.id);
    if (!now) {
        printError(command, QStringLiteral("%1 is no longer in the list").arg(quoted(city.name)));
        return exitFailure;
    }
    if (action == actionHours)
        printHours(*now);
    else
        printRow(state, now->id);
    return exitOk;
}

} // namespace

// Runs the checks that need no city list first: action, options, number of arguments and settings
// file. Only then is the model built and the work passed to addCity or editCity.
int runCity(const Arguments& arguments)
{
    const QString& command = arguments.command();
    // A missing action reads as an empty string, which is not in the list and so ends in the usage
    // error below.
    const QString action = arguments.positionals().value(0);
    if (!actions.contains(action)) {
        // A close match gives a suggestion; otherwise the message lists all the actions.
        QString hint = didYouMean(action, actions);
        if (hint.isEmpty())
            hint = QStringLiteral(" (expected %1)").arg(actions.join(QStringLiteral(", ")));
        return usageError(command, QStringLiteral("unknown action %1").arg(quoted(action)) + hint);
    }
    if (const auto misplaced = misplacedOption(arguments, action))
        return usageError(command, *misplaced);
    // Both addCity and editCity read the second argument with at(1), which is valid only after
    // this check.
    if (arguments.positionals().size() < 2)
        return usageError(command, action == actionAdd
                                       ? QStringLiteral("add needs a city, place or time zone")
                                       : QStringLiteral("%1 needs the name of a city").arg(action));
    // Something other than a file in its place cannot be read, so a change would lose the list.
    if (const auto reason = prefs::unusableReason()) {
        printError(
            command,
            QStringLiteral("cannot change the settings file %1: %2").arg(quoted(prefs::filePath()), *reason));
        return exitFailure;
    }

    // A clock stopped at the present, so the printed row shows one fixed moment however long the
    // change takes.
    const ManualClock clock(Clock::system().now());
    ClockState state(clock);
    if (action == actionAdd)
        return addCity(arguments, state);
    return editCity(arguments, state, action);
}

} // namespace hourglide::cli
