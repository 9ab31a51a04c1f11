// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TimeServices.h"

#include "ZoneNames.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace hourglide::time {

namespace {

QString qtPattern(Pattern pattern)
{
    switch (pattern) {
    case Pattern::WeekdayMonthDay:
        return QStringLiteral("ddd MMM d");
    case Pattern::Hour24Minute:
        return QStringLiteral("HH:mm");
    case Pattern::Hour12Minute:
        return QStringLiteral("h:mm AP");
    case Pattern::Weekday:
        return QStringLiteral("ddd");
    case Pattern::WeekdayMonthDayTime:
        return QStringLiteral("ddd MMM d  HH:mm");
    case Pattern::MonthYear:
        return QStringLiteral("MMMM yyyy");
    case Pattern::WeekdayMonthDayHourMinute:
        return QStringLiteral("ddd MMM d HH:mm");
    case Pattern::BasicUtc:
        return QStringLiteral("yyyyMMdd'T'HHmmss'Z'");
    }
    Q_UNREACHABLE();
}

// Local calendar fields only need the offset, and a fixed-offset date-time computes them without
// asking the zone again. None of the patterns prints a zone name, so the texts are the same.
QDateTime inZone(const QDateTime& t, const QTimeZone& zone)
{
    return t.toOffsetFromUtc(utcOffset(zone, t));
}

std::optional<QDateTime> atWallClock(QDate date, QTime time, const QTimeZone& zone)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime result(date, time, zone);
    if (!result.isValid()) {
        // The wall time falls into a daylight-saving gap, which Qt leaves invalid. Move it on by the
        // length of the gap (02:30 becomes 03:30), as calendars do, so month stepping never sticks.
        const QDateTime asUtc(date, time, QTimeZone::utc());
        result = asUtc.addSecs(-zone.offsetFromUtc(asUtc.addDays(-1))).toTimeZone(zone);
    }
    if (!result.isValid())
        return std::nullopt;
    return result;
}

// TZ may name a zoneinfo file by its path (":/usr/share/zoneinfo/Asia/Tokyo"), which the C library
// accepts and Qt does not (it then falls back to UTC). The name after "zoneinfo/" is the zone.
QTimeZone zoneForSystemID(const QByteArray& id)
{
    QByteArrayView path(id);
    if (path.startsWith(':'))
        path = path.sliced(1);
    static constexpr QByteArrayView zoneinfo("/zoneinfo/");
    if (const qsizetype at = path.lastIndexOf(zoneinfo); path.startsWith('/') && at >= 0) {
        if (const auto zone = zoneFromIdentifier(QString::fromLatin1(path.sliced(at + zoneinfo.size()))))
            return *zone;
    }
    return QTimeZone::systemTimeZone();
}

} // namespace

QString format(const QDateTime& t, Pattern pattern, const QTimeZone& zone)
{
    if (pattern == Pattern::BasicUtc)
        return QLocale::c().toString(t.toUTC(), qtPattern(pattern));
    return QLocale::c().toString(inZone(t, zone), qtPattern(pattern));
}

QString formatAtOffset(const QDateTime& t, Pattern pattern, int offsetSeconds)
{
    if (pattern == Pattern::BasicUtc)
        return format(t, pattern, QTimeZone::utc());
    return QLocale::c().toString(t.toOffsetFromUtc(offsetSeconds), qtPattern(pattern));
}

std::optional<QDateTime> parseLocalMinute(QStringView text, const QTimeZone& zone)
{
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}")));
    if (!shape.match(text.toString()).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text.first(10).toString(), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.sliced(11).toString(), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return atWallClock(date, time, zone);
}

std::optional<QTimeZone> zoneFromIdentifier(QStringView identifier)
{
    if (!isDatabaseZoneName(identifier))
        return std::nullopt;
    // Qt keeps every zone it has read for the life of the process; remembering the found ones here
    // only saves the look-up the label and the list make every second.
    thread_local QHash<QString, QTimeZone> known;
    const QString key = identifier.toString();
    if (const auto it = known.constFind(key); it != known.cend())
        return *it;
    QTimeZone zone(identifier.toLatin1());
    if (!zone.isValid())
        return std::nullopt;
    known.insert(key, zone);
    return zone;
}

QTimeZone fallbackZone()
{
    return QTimeZone(0);
}

QTimeZone zoneOrFallback(QStringView identifier)
{
    return zoneFromIdentifier(identifier).value_or(fallbackZone());
}

QString identifierOf(const QTimeZone& zone)
{
    return QString::fromLatin1(zone.id());
}

QTimeZone systemZone()
{
    // The identifier is read at every call; only the zone made from it is reused while it stays.
    thread_local QByteArray id;
    thread_local QTimeZone zone;
    const QByteArray current = QTimeZone::systemTimeZoneId();
    if (current != id || !zone.isValid()) {
        zone = zoneForSystemID(current);
        id = current;
    }
    return zone;
}

int utcOffset(const QTimeZone& zone, const QDateTime& t)
{
    // Asking a zone for its offset costs about a microsecond, and the list asks for every city every
    // second. Between two transitions the offset cannot change, so each zone remembers its current span.
    struct Span {
        qint64 from;  // first millisecond, inclusive
        qint64 until; // exclusive
        int offset;
    };
    thread_local QHash<QByteArray, Span> spans;
    const qint64 ms = t.toMSecsSinceEpoch();
    const QByteArray id = zone.id();
    if (const auto it = spans.constFind(id); it != spans.cend() && ms >= it->from && ms < it->until)
        return it->offset;

    const int offset = zone.offsetFromUtc(t);
    if (!t.isValid() || !zone.isValid())
        return offset;
    const QTimeZone::OffsetData previous = zone.previousTransition(t.addMSecs(1)); // at or before t
    const QTimeZone::OffsetData next = zone.nextTransition(t);
    const Span span{
        previous.atUtc.isValid() ? previous.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
        next.atUtc.isValid() ? next.atUtc.toMSecsSinceEpoch() : std::numeric_limits<qint64>::max(), offset};
    if (ms >= span.from && ms < span.until)
        spans.insert(id, span);
    return offset;
}

std::optional<QString> abbreviation(const QTimeZone& zone, const QDateTime& t)
{
    const QString text = zone.abbreviation(t);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QList<QDateTime> seasonInstants(const QDateTime& now)
{
    return {now, now.addDays(91), now.addDays(182), now.addDays(273)};
}

int weekdayNumber(const QDate& date)
{
    return date.dayOfWeek() % 7 + 1;
}

Components components(const QDateTime& t, const QTimeZone& zone)
{
    const QDateTime local = inZone(t, zone);
    const QDate date = local.date();
    const QTime time = local.time();
    return Components{date.year(),   date.month(),        date.day(),       time.hour(),
                      time.minute(), weekdayNumber(date), date.weekNumber()};
}

QDateTime startOfDay(const QDateTime& t, const QTimeZone& zone)
{
    return inZone(t, zone).date().startOfDay(zone);
}

bool isSameDay(const QDateTime& t, const QDateTime& now, const QTimeZone& zone)
{
    return inZone(t, zone).date() == inZone(now, zone).date();
}

std::optional<QDateTime> addDays(const QDateTime& t, int n, const QTimeZone& zone)
{
    const QDateTime local = inZone(t, zone);
    return atWallClock(local.date().addDays(n), local.time(), zone);
}

std::optional<QDateTime> addWeeks(const QDateTime& t, int n, const QTimeZone& zone)
{
    return addDays(t, 7 * n, zone);
}

std::optional<QDateTime> addMonths(const QDateTime& t, int n, const QTimeZone& zone)
{
    const QDateTime local = inZone(t, zone);
    // QDate::addMonths clamps a missing day to the month's last day.
    return atWallClock(local.date().addMonths(n), local.time(), zone);
}

std::optional<Interval> monthInterval(const QDateTime& t, const QTimeZone& zone)
{
    const QDate date = inZone(t, zone).date();
    const QDate first(date.year(), date.month(), 1);
    if (!first.isValid())
        return std::nullopt;
    const QDateTime start = first.startOfDay(zone);
    const QDateTime end = first.addMonths(1).startOfDay(zone);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return Interval{start, end};
}

std::optional<Interval> isoWeekInterval(const QDateTime& t, const QTimeZone& zone)
{
    const QDate date = inZone(t, zone).date();
    const QDate monday = date.addDays(1 - date.dayOfWeek());
    const QDateTime start = monday.startOfDay(zone);
    const QDateTime end = monday.addDays(7).startOfDay(zone);
    if (!start.isValid() || !end.isValid())
        return std::nullopt;
    return Interval{start, end};
}

std::optional<QDateTime> midnight(int year, int month, int day, const QTimeZone& zone)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const QDateTime start = date.startOfDay(zone);
    if (!start.isValid())
        return std::nullopt;
    return start;
}

QList<QDateTime> instantsAtWallClock(QDate date, QTime time, const QTimeZone& zone)
{
    QList<QDateTime> found;
    if (!date.isValid() || !time.isValid() || !zone.isValid())
        return found;
    // The offsets in force around that wall time; each that maps back onto it gives one instant.
    const QDateTime naive(date, time, QTimeZone::utc());
    QList<int> offsets;
    for (const int hours : {-36, -12, 0, 12, 36}) {
        const int offset = zone.offsetFromUtc(naive.addSecs(qint64(hours) * 3600));
        if (!offsets.contains(offset))
            offsets.append(offset);
    }
    for (const int offset : offsets) {
        const QDateTime candidate = naive.addSecs(-offset);
        const QDateTime local = candidate.toOffsetFromUtc(zone.offsetFromUtc(candidate));
        if (local.date() == date && local.time() == time && !found.contains(candidate))
            found.append(candidate);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<QDate> parseIsoDate(QStringView text)
{
    static const QRegularExpression shape(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    if (!shape.match(text.toString()).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseIsoInstant(QStringView text)
{
    // Only texts that carry their own offset name one instant.
    static const QRegularExpression shape(QRegularExpression::anchoredPattern(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(:\\d{2}(\\.\\d{1,3})?)?(Z|[+-]\\d{2}:?\\d{2})")));
    if (!shape.match(text.toString()).hasMatch())
        return std::nullopt;
    const QDateTime t = QDateTime::fromString(text.toString(), Qt::ISODateWithMs);
    if (!t.isValid())
        return std::nullopt;
    return t.toUTC();
}

} // namespace hourglide::time
