// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "Clock.h"
#include "ClockState.h"
#include "OverlapCounts.h"

#include <QStringList>
#include <QTextStream>

namespace hourglide::cli {

namespace {

const QString command = QStringLiteral("overlap");

} // namespace

int runOverlap(const QStringList& arguments)
{
    const auto parsed = parseAtOnlyArguments(command, arguments);
    if (const int* stop = std::get_if<int>(&parsed))
        return *stop;
    const QDateTime instant = std::get<QDateTime>(parsed);

    ManualClock clock(instant);
    ClockState state(clock);
    reportUnreadableSettings(command);
    QStringList counts;
    for (const int count : overlapCounts(state.cities(), state.now()))
        counts.append(QString::number(count));
    QTextStream(stdout) << counts.join(u' ') << '\n';
    return exitOk;
}

} // namespace hourglide::cli
