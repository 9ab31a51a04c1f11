// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "CityRowLine.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "MessageText.h"
#include "PlanningTime.h"

#include "CityListRows.h"
#include "CityName.h"
#include "Clock.h"
#include "ClockState.h"

#include <QTextStream>

namespace hourglide::cli {

int runCities(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;
    std::optional<double> sliderHour;
    if (arguments.isSet(Option::Planning)) {
        sliderHour = parsePlanningTime(command, arguments.value(Option::Planning));
        if (!sliderHour)
            return exitUsage;
    }

    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    if (arguments.isSet(Option::Anchor)) {
        // The first city of that name, ignoring case and accents ("zurich" is Zürich).
        const QString name = arguments.value(Option::Anchor);
        const auto found = findCityByName(state.cities(), name);
        if (!found)
            return usageError(command, QStringLiteral("no city named %1").arg(quoted(name)));
        state.toggleAnchor(state.cities().at(*found).id);
    }

    QTextStream out(stdout);
    const QList<CityRowValues> rows = cityListRows(state);
    if (rows.isEmpty())
        out << "No cities yet\n";
    for (const CityRowValues& row : rows)
        out << cityRowLine(row) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
