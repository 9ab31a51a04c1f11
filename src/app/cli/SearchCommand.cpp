// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "CitySearch.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {} // namespace

int runSearch(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Search the city catalog by city, region or country. "
                                                    "Prints flag, name and time zone, tab-separated, one "
                                                    "match a line."));
    parser.addPositionalArgument(QStringLiteral("QUERY"), QStringLiteral("Text to look for, as typed."));
    if (const int stop = parseArguments(parser, QStringLiteral("search"), arguments); stop >= 0)
        return stop;
    if (!expectPositionals(parser, QStringLiteral("search"), {QStringLiteral("QUERY")}))
        return exitUsage;

    QTextStream out(stdout);
    for (const CityChoice& choice : searchCatalog(parser.positionalArguments().constFirst()))
        out << flag(choice) << '\t' << displayName(choice) << '\t' << choice.timeZoneID << '\n';
    return exitOk;
}

} // namespace hourglide::cli
