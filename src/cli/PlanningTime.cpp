// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlanningTime.h"

#include "Command.h"
#include "MessageText.h"

#include <QRegularExpression>

namespace hourglide::cli {

// Turns a typed time into hours with a fraction, testing the shape first and the range second;
// text that fails either test is reported through usageError.
std::optional<double> parsePlanningTime(const QString& command, const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch match = shape.match(text);
    if (match.hasMatch()) {
        const int hour = match.captured(1).toInt();
        const int minute = match.captured(2).toInt();
        // "14:30" gives 14 + 30 / 60.0 = 14.5. "24:00" passes as 24.0, but "24:30" and "9:15" do
        // not.
        if ((minute == 0 || minute == 30) && (hour < 24 || (hour == 24 && minute == 0)))
            return hour + minute / 60.0;
    }
    usageError(
        command,
        QStringLiteral("invalid meeting time %1 (expected HH:MM or H:MM from 0:00 to 24:00 in half hours)")
            .arg(quoted(text)));
    return std::nullopt;
}

} // namespace hourglide::cli
