// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "PlanningTime.h"

#include "CityListRows.h"
#include "Clock.h"
#include "ClockState.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace hourglide::cli {

namespace {

const QString command = QStringLiteral("cities");

// Control characters (tabs, line breaks, terminal escapes) in text from the saved list become
// spaces, so one row stays one line of TAB-separated fields.
QString singleLineField(QString text)
{
    // The loop edits the by-value parameter, so the caller's string stays as it was. Each hit is
    // swapped for one space, never removed, so the text keeps its length: "New\tYork" becomes "New
    // York".
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

// Every row has the same nine fields in the order the help text gives. A row that isn't
// highlighted starts with an empty field, so its line begins with a TAB and the later columns keep
// their positions.
QString rowLine(const CityRowValues& row)
{
    const QStringList fields{row.highlighted ? QStringLiteral("*") : QString(),
                             statusDotName(row.dot),
                             row.flag,
                             row.name,
                             row.dayText,
                             row.time24,
                             row.time12,
                             row.zoneID,
                             row.offsetText};
    // Cleaning has to happen per field, before the join: the TAB separators are control characters
    // too and would be turned into spaces if the finished line were cleaned.
    QStringList cleaned;
    for (const QString& field : fields)
        cleaned.append(singleLineField(field));
    return cleaned.join(u'\t');
}

} // namespace

int runCities(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Print the city list as the popover shows it, west to east, one TAB-separated line per city: "
        "highlight (*), working-hours dot, flag, name, day, 24hr, 12hr, zone, offset."));
    const QCommandLineOption at = atOption();
    const QCommandLineOption planning(QStringLiteral("planning"),
                                      QStringLiteral("Show the cities at HH:MM today (00:00 to 24:00 in "
                                                     "half hours) instead of now."),
                                      QStringLiteral("HH:MM"));
    const QCommandLineOption anchor(QStringLiteral("anchor"),
                                    QStringLiteral("Measure offsets from the first city called NAME."),
                                    QStringLiteral("NAME"));
    parser.addOptions({at, planning, anchor});
    // The options are added before this call because the parser rejects those it doesn't know. A
    // stop of 0 (help was printed) ends the command just as 2 does; only -1 goes on.
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    if (!expectPositionals(parser, command, {}))
        return exitUsage;
    const auto instant = instantFromOption(parser, at);
    if (!instant)
        return exitUsage;
    // Empty means --planning wasn't given. The checks below test whether there is a value, not
    // what it is, so an hour of 0.0 still counts as a chosen time.
    std::optional<double> sliderHour;
    if (parser.isSet(planning)) {
        sliderHour = parsePlanningTime(command, parser.value(planning));
        if (!sliderHour)
            return exitUsage;
    }

    // Declared before the state that is built on it, so it is also destroyed after it.
    ManualClock clock(*instant);
    ClockState state(clock);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    if (parser.isSet(anchor)) {
        const QString name = parser.value(anchor);
        const auto& cities = state.cities();
        // The match is exact, including case, and the first city in the list wins when two share a
        // name. Without a match the command ends before printing any row.
        const auto found = std::find_if(cities.begin(), cities.end(),
                                        [&name](const City& city) { return city.name == name; });
        if (found == cities.end())
            return usageError(QStringLiteral("%1: no city named '%2'").arg(command, name));
        state.toggleAnchor(found->id);
    }

    QTextStream out(stdout);
    const QList<CityRowValues> rows = cityListRows(state);
    // An empty list isn't an error: this one line without TABs goes to stdout and the exit code is
    // still 0.
    if (rows.isEmpty())
        out << "No cities yet\n";
    for (const CityRowValues& row : rows)
        out << rowLine(row) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
