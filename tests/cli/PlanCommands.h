// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

// Running the program and asking the time-zone database, for the tests of planning commands.
#include "Preferences.h"
#include "WorkingByDatabase.h"

#include <QLocale>
#include <QProcess>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace plan {

// raw keeps the bytes of standard output before decoding, for checks that out cannot make;
// exitCode starts at -1 so that an unfilled Result does not pass for success.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray raw;
};

inline Result runHourglide(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
    // Waits up to 20 seconds. A program that could not be started also returns false here, and
    // qFatal ends the whole test run.
    if (!process.waitForFinished(20000))
        qFatal("hourglide did not finish");
    const QByteArray out = process.readAllStandardOutput();
    return {process.exitCode(), QString::fromUtf8(out), QString::fromUtf8(process.readAllStandardError()),
            out};
}

inline QStringList lines(const QString& text)
{
    QStringList result = text.split(u'\n');
    // Text ending in a newline splits with an empty last item: "a\nb\n" gives two lines, not
    // three. Blank lines before that one stay.
    if (!result.isEmpty() && result.constLast().isEmpty())
        result.removeLast();
    return result;
}

inline QString clockText(const QDateTime& t, const QTimeZone& zone, const char* pattern)
{
    // The C locale keeps day and month names in English whatever the system's language.
    return QLocale::c().toString(t.toTimeZone(zone), QString::fromLatin1(pattern));
}

using hourglide::test::dayOffByDatabase;
using hourglide::test::HoursByDatabase;
using hourglide::test::workingByDatabase;

// Bangalore renamed Priya, with her hours: Sunday to Thursday, 10:00 to 19:00 in her zone.
inline bool givePriyaHerHours()
{
    // The order matters: the second command finds the city by the name the first one gave it.
    return runHourglide({QStringLiteral("city"), QStringLiteral("rename"), QStringLiteral("Bangalore"),
                         QStringLiteral("Priya")})
                   .exitCode == 0 &&
           runHourglide({QStringLiteral("city"), QStringLiteral("hours"), QStringLiteral("Priya"),
                         QStringLiteral("10:00-19:00"), QStringLiteral("--days"), QStringLiteral("sun-thu")})
                   .exitCode == 0;
}

inline HoursByDatabase priyasHours()
{
    // Minutes after midnight, 600 to 1140; these must match the hours set in givePriyaHerHours.
    return {10 * 60, 19 * 60, {Qt::Sunday, Qt::Monday, Qt::Tuesday, Qt::Wednesday, Qt::Thursday}};
}

// The first change of offset after from, within days, found from the offsets alone.
struct Change {
    QDateTime at;
    // Offsets in seconds east of UTC, so +01:00 is 3600.
    int before;
    int after;
};
inline std::optional<Change> scanned(const QTimeZone& zone, const QDateTime& from, int days)
{
    const QDateTime until = from.addDays(days);
    const int start = zone.offsetFromUtc(from);
    for (QDateTime t = from; t < until; t = t.addSecs(3600)) {
        // The last step is cut at until, so no later change is reported.
        const QDateTime next = std::min(t.addSecs(3600), until);
        if (zone.offsetFromUtc(next) == start)
            continue;
        qint64 lo = t.toSecsSinceEpoch(), hi = next.toSecsSinceEpoch();
        // lo keeps the starting offset and hi a different one; an hour narrows to one second in at
        // most 12 halvings, leaving hi on the first second of the new offset.
        while (hi - lo > 1) {
            const qint64 mid = lo + (hi - lo) / 2;
            (zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(mid, QTimeZone::utc())) == start ? lo : hi) =
                mid;
        }
        const QDateTime at = QDateTime::fromSecsSinceEpoch(hi, QTimeZone::utc());
        return Change{at, start, zone.offsetFromUtc(at)};
    }
    return std::nullopt;
}

} // namespace plan
