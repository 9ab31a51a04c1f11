// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlanningTime.h"

#include "Command.h"

#include <QRegularExpression>

namespace hourglide::cli {

// Gives the time as a fraction of hours: "09:30" becomes 9.5. On bad text it has already printed
// the usage error, so the caller only has to return its exit code.
std::optional<double> parsePlanningTime(const QString& command, const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (match.hasMatch()) {
        const int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        // 24:00 passes as the end of the day, while 24:30 fails both halves of the hour test.
        if ((minute == 0 || minute == 30) && (hour < 24 || (hour == 24 && minute == 0)))
            return hour + minute / 60.0;
    }
    usageError(
        QStringLiteral("%1: invalid meeting time '%2' (expected HH:MM from 00:00 to 24:00 in half hours)")
            .arg(command, text));
    return std::nullopt;
}

} // namespace hourglide::cli
