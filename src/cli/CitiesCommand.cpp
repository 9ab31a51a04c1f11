// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "CityLines.h"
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

// Checks the options that can be judged by themselves before it builds the model. The anchor has
// to wait, since its name is looked up in the saved list.
int runCities(const Arguments& arguments)
{
    const QString& command = arguments.command();
    const auto instant = instantFromOption(arguments);
    if (!instant)
        return exitUsage;
    std::optional<double> sliderHour;
    if (arguments.isSet(Option::Planning)) {
        // parsePlanningTime has printed the error when it returns nothing.
        sliderHour = parsePlanningTime(command, arguments.value(Option::Planning));
        if (!sliderHour)
            return exitUsage;
    }
    QDate day;
    // False means the option could not be read; a day left null means it was not given.
    if (!dayFromOption(arguments, day))
        return exitUsage;
    // A day without a meeting time has no hour to show, so it is refused; a meeting time without a
    // day is fine.
    if (!day.isNull() && !sliderHour)
        return usageError(command, QStringLiteral("%1 needs a meeting time (%2 HH:MM)")
                                       .arg(typedName(Option::On), typedName(Option::Planning)));

    ManualClock clock(*instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    if (sliderHour)
        state.setSliderHour(*sliderHour);
    // The check above guarantees that the slider hour has been set by the time a day is planned.
    if (!day.isNull())
        state.planDay(day);
    if (arguments.isSet(Option::Anchor)) {
        // The first city of that name, ignoring case and accents ("zurich" is Zürich).
        const QString name = arguments.value(Option::Anchor);
        const auto found = findCityByName(state.cities(), name);
        if (!found)
            return usageError(command, QStringLiteral("no city named %1").arg(quoted(name)));
        // The search gives a position in the list, but the model wants the city's id.
        state.toggleAnchor(state.cities().at(*found).id);
    }

    printCityList(state);
    return exitOk;
}

} // namespace hourglide::cli
