// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"
#include "MessageText.h"
#include "PlanningTime.h"

#include "CityListRows.h"
#include "Clock.h"
#include "ClockState.h"

#include <QStringList>
#include <QTextStream>

#include <algorithm>

namespace hourglide::cli {

namespace {

// Control characters (tabs, line breaks, terminal escapes) in text from the saved list become
// spaces, so one row stays one line of TAB-separated fields.
QString singleLineField(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

// "zürich" names Zürich however its ü was typed: one code point or u and a combining diaeresis.
bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a.normalized(QString::NormalizationForm_C),
                            b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive) == 0;
}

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
    QStringList cleaned;
    for (const QString& field : fields)
        cleaned.append(singleLineField(field));
    return cleaned.join(u'\t');
}

} // namespace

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
        const QString name = arguments.value(Option::Anchor);
        const auto& cities = state.cities();
        const auto found = std::find_if(cities.begin(), cities.end(),
                                        [&name](const City& city) { return sameName(city.name, name); });
        if (found == cities.end())
            return usageError(command, QStringLiteral("no city named %1").arg(quoted(name)));
        state.toggleAnchor(found->id);
    }

    QTextStream out(stdout);
    const QList<CityRowValues> rows = cityListRows(state);
    if (rows.isEmpty())
        out << "No cities yet\n";
    for (const CityRowValues& row : rows)
        out << rowLine(row) << '\n';
    return exitOk;
}

} // namespace hourglide::cli
