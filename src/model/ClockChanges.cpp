// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockChanges.h"

#include <QHash>

namespace hourglide {

namespace {

// A zone's next change as found from one instant: it stays the answer for every later instant
// before the change, so the list, redrawn every second, asks the database once per zone.
struct KnownChange {
    qint64 from;                       // asked from here (milliseconds)
    qint64 searchedUntil;              // and searched up to here
    std::optional<ClockChange> change; // none within the search
};

std::optional<ClockChange> searchChange(const QTimeZone& zone, const QDateTime& from, const QDateTime& until)
{
    int offset = zone.offsetFromUtc(from);
    QDateTime after = from;
    // Some zones mark a change of name or of the daylight-saving flag alone; a few hundred steps is
    // far more than any zone has in a year.
    for (int step = 0; step < 512; ++step) {
        const QTimeZone::OffsetData next = zone.nextTransition(after);
        if (!next.atUtc.isValid() || next.atUtc > until || next.atUtc <= after)
            return std::nullopt;
        if (next.offsetFromUtc != offset)
            return ClockChange{next.atUtc.toUTC(), offset, next.offsetFromUtc};
        offset = next.offsetFromUtc;
        after = next.atUtc;
    }
    return std::nullopt;
}

} // namespace

std::optional<ClockChange> nextClockChange(const QTimeZone& zone, const QDateTime& from,
                                           const QDateTime& until)
{
    if (!zone.isValid() || !from.isValid() || !until.isValid() || until <= from || !zone.hasTransitions())
        return std::nullopt;
    thread_local QHash<QByteArray, KnownChange> known;
    const qint64 start = from.toMSecsSinceEpoch();
    const qint64 end = until.toMSecsSinceEpoch();
    const QByteArray id = zone.id();
    if (const auto it = known.constFind(id); it != known.cend() && start >= it->from) {
        if (it->change) {
            const qint64 at = it->change->at.toMSecsSinceEpoch();
            if (start < at)
                return at <= end ? it->change : std::nullopt;
        } else if (end <= it->searchedUntil) {
            return std::nullopt;
        }
    }
    const std::optional<ClockChange> change = searchChange(zone, from, until);
    known.insert(id, KnownChange{start, end, change});
    return change;
}

} // namespace hourglide
