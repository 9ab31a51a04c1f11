// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TimePhrase.h"

#include "CityName.h"
#include "CitySearch.h"
#include "TimeServices.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <variant>

namespace hourglide {

namespace {

// Turns a typed phrase into one instant, or into a message saying why it has none. The phrase is
// split into tokens, and one pass in readTimePhrase marks the times, days and connectors among
// them; the words left over are taken as the place. The place is resolved before the day, because
// its zone decides which date is today. Date, time and zone are then looked up as a wall clock
// reading, which must name exactly one instant. A problem ends the reading at once, so the first
// one found is the one reported.
constexpr int firstYear = 1900;
constexpr int lastYear = 2200;

// Word is the starting kind and also what a place name keeps. Consumed marks a token that a
// neighbour has used up, such as the "pm" of "3 pm", so that it is neither read again nor taken
// for a place.
enum class Kind { Word, Connector, Time, Day, Consumed };

struct Token {
    QString text;  // as typed
    QString lower; // lower-cased, for the fixed words
    Kind kind = Kind::Word;
};

// What a day word names.
struct DayWord {
    // The type decides which fields count: value for Relative and Weekday, date for Date, month
    // and dayOfMonth for MonthDay. The others keep their defaults.
    enum class Type { Relative, Weekday, Date, MonthDay };
    Type type = Type::Relative;
    int value = 0; // days from today, or a weekday (1 = Sunday … 7 = Saturday)
    QDate date;    // for Date
    int month = 0; // for MonthDay
    int dayOfMonth = 0;
    // The words as typed, for messages; a month and its number are joined by a space.
    QString text;
};

struct TimeWord {
    QTime time;
    QString text;
};

// Text from outside inside a message: quoted, and one line whatever it holds.
QString quotedWord(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    }
    // Counted in UTF-16 units: 41 or more are cut to 39 and an ellipsis, which makes 40.
    if (shown.size() > 40)
        shown = shown.first(39) + u'…';
    return u'“' + shown + u'”';
}

PhraseReading failure(const QString& message)
{
    return PhraseReading{std::nullopt, message, std::nullopt};
}

// Gives 1 for Sunday to 7 for Saturday, and 0 for no weekday, so the result can be tested as a
// condition. The word must be lower-cased, and only the listed spellings match: "thurs" does,
// "thursd" does not.
int weekdayFromName(const QString& word)
{
    static const QStringList names[] = {
        {QStringLiteral("sun"), QStringLiteral("sunday")},
        {QStringLiteral("mon"), QStringLiteral("monday")},
        {QStringLiteral("tue"), QStringLiteral("tues"), QStringLiteral("tuesday")},
        {QStringLiteral("wed"), QStringLiteral("weds"), QStringLiteral("wednesday")},
        {QStringLiteral("thu"), QStringLiteral("thur"), QStringLiteral("thurs"), QStringLiteral("thursday")},
        {QStringLiteral("fri"), QStringLiteral("friday")},
        {QStringLiteral("sat"), QStringLiteral("saturday")},
    };
    for (int i = 0; i < 7; ++i) {
        if (names[i].contains(word))
            return i + 1;
    }
    return 0;
}

// Gives 1 to 12, or 0 for no month. The word must be lower-cased and be the full name or its first
// three or four letters: "mar" and "marc" give 3, "ma" and "janua" give 0.
int monthFromName(const QString& word)
{
    static const char* const full[] = {"january", "february", "march",     "april",   "may",      "june",
                                       "july",    "august",   "september", "october", "november", "december"};
    for (int i = 0; i < 12; ++i) {
        const QString name = QString::fromLatin1(full[i]);
        if (word == name || (word.size() >= 3 && name.startsWith(word) && word.size() <= 4) ||
            (i == 8 && word == QStringLiteral("sept")))
            return i + 1;
    }
    return 0;
}

// For a marker typed as a token of its own, as in "3 pm"; one joined to the number is caught by
// the clock pattern.
bool isMeridiem(const QString& word)
{
    return word == u"am" || word == u"pm" || word == u"a.m." || word == u"p.m.";
}

bool isConnector(const QString& word)
{
    return word == u"at" || word == u"on" || word == u"in";
}

QList<Token> tokenize(QStringView phrase)
{
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    // A date and time joined by T become two tokens: "2027-03-30T16:00" gives "2027-03-30" and
    // "16:00", which are then read as a day and a time. The match is anchored, so a part with
    // anything more, such as seconds, stays whole.
    static const QRegularExpression isoDateTime(
        QRegularExpression::anchoredPattern(QStringLiteral("(\\d{4}-\\d{2}-\\d{2})[Tt](\\d{1,2}:\\d{2})")));
    QList<Token> tokens;
    for (const QString& part : phrase.toString().split(separators, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch both = isoDateTime.match(part);
        const QStringList pieces =
            both.hasMatch() ? QStringList{both.captured(1), both.captured(2)} : QStringList{part};
        for (const QString& piece : pieces)
            tokens.append({piece, piece.toLower(), Kind::Word});
    }
    return tokens;
}

// The month name beside the number at i, as in "Mar 30" or "30 March": its index, or -1.
qsizetype monthBeside(const QList<Token>& tokens, qsizetype i)
{
    // The word before the number is tried first. The kind must still be Word, so a month already
    // claimed by one number is not given to a second.
    for (const qsizetype at : {i - 1, i + 1}) {
        if (at >= 0 && at < tokens.size() && tokens[at].kind == Kind::Word && monthFromName(tokens[at].lower))
            return at;
    }
    return -1;
}

// The place words as one run; connectors at its ends belong to the sentence, not the place.
QList<QStringList> placeRuns(const QList<Token>& tokens)
{
    QList<QStringList> runs;
    // Points into tokens, which must not change while the runs are built.
    QList<const Token*> run;
    const auto close = [&] {
        // Only the ends are trimmed: "in Stratford on Avon" loses its "in" but keeps the "on"
        // inside the name.
        while (!run.isEmpty() && run.front()->kind == Kind::Connector)
            run.pop_front();
        while (!run.isEmpty() && run.back()->kind == Kind::Connector)
            run.pop_back();
        if (!run.isEmpty()) {
            QStringList words;
            for (const Token* token : run)
                words.append(token->text);
            runs.append(words);
        }
        run.clear();
    };
    // A time, a day or a consumed token ends the run, so "Tokyo 9:00 London" gives two runs, which
    // the caller refuses as two places.
    for (const Token& token : tokens) {
        if (token.kind == Kind::Word || token.kind == Kind::Connector)
            run.append(&token);
        else
            close();
    }
    // The last run has no token after it to close it.
    close();
    return runs;
}

// As `--anchor` and `city` find a city: ignoring case and accents ("zoe" is Zoë).
bool sameName(const QString& a, const QString& b)
{
    return cityNameKey(a) == cityNameKey(b);
}

// Compares zones by their offset at one instant, not by their ids: two ids that show the same
// clock then count once.
QList<int> distinctOffsets(const QList<QTimeZone>& zones, const QDateTime& at)
{
    QList<int> offsets;
    for (const QTimeZone& zone : zones) {
        const int offset = time::utcOffset(zone, at);
        if (!offsets.contains(offset))
            offsets.append(offset);
    }
    return offsets;
}

std::optional<QTimeZone> zoneByIdentifier(const QString& text)
{
    // The exact spelling comes first, which spares the walk through all the ids.
    if (const auto zone = time::zoneFromIdentifier(text))
        return zone;
    // Zone ids are written with capitals ("Europe/London"); typed ones often are not.
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        if (QString::fromLatin1(id).compare(text, Qt::CaseInsensitive) == 0)
            return time::zoneFromIdentifier(QString::fromLatin1(id));
    }
    return std::nullopt;
}

// Either place is set and message is empty, or the other way round.
struct PlaceResult {
    std::optional<PhrasePlace> place;
    QString message; // set when the place is known to be ambiguous or unknown
};

// Tries the sources in a fixed order, and the first that knows the text settles it: the user's
// cities, the catalog, abbreviations as those cities use them, ids with a slash, the place table,
// then the remaining ids. An ambiguous name among the cities or in the catalog ends the search
// too, rather than passing to the next source.
PlaceResult resolvePlace(const QString& text, const PhraseContext& context)
{
    // The user's own cities first: their names are what the user calls those places.
    QList<const City*> mine;
    for (const City& city : context.cities) {
        if (sameName(city.name, text))
            mine.append(&city);
    }
    if (!mine.isEmpty()) {
        QList<QTimeZone> zones;
        for (const City* city : mine)
            zones.append(city->timeZone);
        // Several matches are accepted as long as they share one offset at now; the first of them
        // then stands for all.
        if (distinctOffsets(zones, context.now).size() > 1)
            return {std::nullopt, QStringLiteral("%1 is more than one of your cities, in different zones")
                                      .arg(quotedWord(text))};
        return {PhrasePlace{mine.front()->name, mine.front()->timeZone}, {}};
    }

    const QString key = searchKey(text);
    QList<CityChoice> catalog;
    for (const CityChoice& choice : searchCatalog(text)) {
        // Keeps whole-name matches only, whatever else the search brings up.
        if (searchKey(choice.city) == key)
            catalog.append(choice);
    }
    if (!catalog.isEmpty()) {
        QList<QTimeZone> zones;
        for (const CityChoice& choice : catalog)
            zones.append(time::zoneOrFallback(choice.timeZoneID));
        if (distinctOffsets(zones, context.now).size() > 1) {
            QStringList names;
            for (const CityChoice& choice : catalog)
                names.append(displayName(choice));
            return {
                std::nullopt,
                QStringLiteral("%1 could be %2").arg(quotedWord(text), names.join(QStringLiteral(" or ")))};
        }
        // zones was filled in the order of catalog, so the two fronts belong to the same entry.
        return {PhrasePlace{catalog.front().city, zones.front()}, {}};
    }

    // Comes before the place table, so that the user's own cities decide what an abbreviation
    // means. When none of them uses it, or they disagree on its offset, the search goes on below.
    if (isAbbreviationLike(text)) {
        QList<QTimeZone> zones;
        for (const City& city : context.cities)
            zones.append(city.timeZone);
        if (const auto zone = abbreviationZone(text, zones, context.now))
            return {PhrasePlace{text.toUpper(), *zone}, {}};
    }
    // A slash suggests a zone id, so ids are tried ahead of the place table here. An id without
    // one, such as "UTC", gets its turn only after the table.
    if (text.contains(u'/')) {
        if (const auto zone = zoneByIdentifier(text))
            return {PhrasePlace{time::identifierOf(*zone), *zone}, {}};
    }
    // Calling an empty std::function throws, so it is tested first.
    if (context.placeTable) {
        if (auto place = context.placeTable(text))
            return {std::move(place), {}};
    }
    if (const auto zone = zoneByIdentifier(text))
        return {PhrasePlace{time::identifierOf(*zone), *zone}, {}};
    return {std::nullopt, QStringLiteral("Unknown place %1").arg(quotedWord(text))};
}

QString weekdayName(int weekday)
{
    static const char* const names[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    // Clamped so that no number reads outside the table: 0 gives Sunday and 8 gives Saturday.
    return QString::fromLatin1(names[qBound(1, weekday, 7) - 1]);
}

QString dateText(const QDate& date)
{
    // The C locale keeps the names in English, like the messages around them: "Tue Mar 30 2027".
    return QLocale::c().toString(date, QStringLiteral("ddd MMM d yyyy"));
}

// The day of the phrase, counted in its zone from today there.
std::variant<QDate, QString> dayOf(const std::optional<DayWord>& word, const QDate& today,
                                   const QDate& fallback)
{
    if (!word)
        return fallback;
    switch (word->type) {
    case DayWord::Type::Relative:
        return today.addDays(word->value);
    case DayWord::Type::Weekday:
        // Today itself counts. On a Friday (6), "mon" (2) gives (2 - 6 + 7) % 7 = 3 days ahead and
        // "fri" gives 0; adding 7 keeps the remainder from going negative.
        return today.addDays((word->value - time::weekdayNumber(today) + 7) % 7);
    case DayWord::Type::Date:
        return word->date;
    case DayWord::Type::MonthDay:
        // The first such day from today on; 29 February waits for a leap year.
        for (int year = today.year(); year <= today.year() + 8; ++year) {
            // Years in which the date does not exist are passed over, so "Feb 30" runs through
            // them all and ends in the message below. Eight years ahead are needed because 2100 is
            // no leap year: from March 2096 the next 29 February is in 2104.
            const QDate date(year, word->month, word->dayOfMonth);
            if (date.isValid() && date >= today)
                return date;
        }
        return QStringLiteral("No such date %1").arg(quotedWord(word->text));
    }
    Q_UNREACHABLE();
}

} // namespace

bool isAbbreviationLike(QStringView text)
{
    if (text.size() < 2 || text.size() > 5)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

std::optional<QTimeZone> abbreviationZone(QStringView abbreviation, const QList<QTimeZone>& zones,
                                          const QDateTime& now)
{
    std::optional<int> offset;
    for (const QTimeZone& zone : zones) {
        // Asks each zone at several instants and not just at now, so that a winter abbreviation
        // can be found in summer.
        for (const QDateTime& at : time::seasonInstants(now)) {
            const auto name = time::abbreviation(zone, at);
            if (!name || name->compare(abbreviation, Qt::CaseInsensitive) != 0)
                continue;
            const int found = time::utcOffset(zone, at);
            // One name with two offsets gives no answer: with Chicago and Shanghai in the list,
            // "CST" is both UTC-6 and UTC+8.
            if (offset && *offset != found)
                return std::nullopt;
            offset = found;
        }
    }
    if (!offset)
        return std::nullopt;
    // Built from seconds east of UTC, -28800 for "PST", so the zone has no daylight saving of its
    // own.
    return QTimeZone(*offset);
}

// Checks run from the words to the date: times and dates that do not exist, then more than one
// time, day or place, then an unknown place, a missing time, and last the day and its clock
// changes.
PhraseReading readTimePhrase(QStringView phrase, const PhraseContext& context)
{
    QList<Token> tokens = tokenize(phrase);
    // A blank phrase fails with an empty message.
    if (tokens.isEmpty())
        return failure(QString());

    // Captures the hour, the minutes and a joined marker: "3:30pm" gives 3, 30 and "pm". A bare
    // number matches too, so the loop below must tell an hour from a day of the month.
    static const QRegularExpression clock(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{1,2})(?::(\\d{2}))?(am|pm|a\\.m\\.|p\\.m\\.)?")));
    // Tests the shape alone. Whether the day exists is left to time::parseIsoDate, so "2027-02-30"
    // is answered as a date and not looked up as a place.
    static const QRegularExpression isoShape(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{1,2}-\\d{1,2}")));
    // Dates such as "30/3/2027" or "30.3.", where the order of day and month is open. They are
    // recognised only to answer with the spelling to use.
    static const QRegularExpression numericDate(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{1,4}[/.]\\d{1,2}(?:[/.]\\d{1,4})?\\.?")));

    QList<TimeWord> times;
    QList<DayWord> days;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // This reference and the next stay valid through the pass, because it changes kinds but
        // adds and removes no tokens.
        Token& token = tokens[i];
        const QString& word = token.lower;
        if (token.kind == Kind::Consumed)
            continue;
        // Midnight is 00:00, the start of the day named: "midnight tomorrow" is the moment today
        // ends.
        if (word == u"noon" || word == u"midday" || word == u"midnight") {
            token.kind = Kind::Time;
            times.append({word == u"midnight" ? QTime(0, 0) : QTime(12, 0), token.text});
            continue;
        }
        if (const QRegularExpressionMatch match = clock.match(word); match.hasMatch()) {
            // Only a number without minutes or marker can be a day of the month. In "3pm Mar 30"
            // the "3pm" stands beside the month as well, but leaves it to the 30.
            const bool bare = !match.hasCaptured(2) && !match.hasCaptured(3);
            if (bare) {
                if (const qsizetype at = monthBeside(tokens, i); at >= 0) {
                    token.kind = Kind::Day;
                    // The month may stand before or after the number. Marking it keeps it out of
                    // the place name and, when it comes after, makes the loop skip it.
                    tokens[at].kind = Kind::Consumed;
                    const QString text =
                        at < i ? tokens[at].text + u' ' + token.text : token.text + u' ' + tokens[at].text;
                    days.append({DayWord::Type::MonthDay,
                                 0,
                                 {},
                                 monthFromName(tokens[at].lower),
                                 match.captured(1).toInt(),
                                 text});
                    continue;
                }
            }
            int hour = match.captured(1).toInt();
            const int minute = match.hasCaptured(2) ? match.captured(2).toInt() : 0;
            QString meridiem = match.captured(3);
            QString text = token.text;
            // Takes in a marker typed apart, "3 pm", and adds it to text so that a message quotes
            // both words.
            if (meridiem.isEmpty() && i + 1 < tokens.size() && isMeridiem(tokens[i + 1].lower)) {
                meridiem = tokens[i + 1].lower;
                text += u' ' + tokens[i + 1].text;
                tokens[i + 1].kind = Kind::Consumed;
            }
            bool valid = minute < 60;
            if (!meridiem.isEmpty()) {
                // Checked before the conversion, which would turn 13 pm into 13 % 12 + 12 = 13, an
                // hour that looks right.
                valid = valid && hour >= 1 && hour <= 12;
                // The remainder makes 12 count as 0: 12 am is 0, 12 pm is 0 + 12 = 12, and 3 pm is
                // 3 + 12 = 15.
                hour = hour % 12 + (meridiem.startsWith(u'p') ? 12 : 0);
            } else {
                // Without a marker the hour runs from 0 to 23, so "24:00" is refused.
                valid = valid && hour < 24;
            }
            if (!valid)
                return failure(QStringLiteral("No such time %1").arg(quotedWord(text)));
            token.kind = Kind::Time;
            times.append({QTime(hour, minute), text});
            continue;
        }
        if (isoShape.match(word).hasMatch()) {
            const auto date = time::parseIsoDate(word);
            if (!date)
                return failure(QStringLiteral("No such date %1").arg(quotedWord(token.text)));
            token.kind = Kind::Day;
            days.append({DayWord::Type::Date, 0, *date, 0, 0, token.text});
            continue;
        }
        if (numericDate.match(word).hasMatch())
            return failure(
                QStringLiteral("Write the date %1 as 2027-03-30 or Mar 30").arg(quotedWord(token.text)));
        if (word == u"today" || word == u"tomorrow" || word == u"yesterday") {
            token.kind = Kind::Day;
            days.append({DayWord::Type::Relative,
                         word == u"today" ? 0 : (word == u"tomorrow" ? 1 : -1),
                         {},
                         0,
                         0,
                         token.text});
            continue;
        }
        if (const int weekday = weekdayFromName(word)) {
            token.kind = Kind::Day;
            days.append({DayWord::Type::Weekday, weekday, {}, 0, 0, token.text});
            continue;
        }
        // Anything else stays a Word: part of the place, or a month that a number after it may
        // still claim.
        if (isConnector(word))
            token.kind = Kind::Connector;
    }

    if (times.size() > 1)
        return failure(
            QStringLiteral("Two times, %1 and %2").arg(quotedWord(times[0].text), quotedWord(times[1].text)));
    // A weekday may go with a date ("Tue Mar 30"), as the planner writes it; it must be that day's.
    std::optional<DayWord> weekdayCheck;
    if (days.size() == 2) {
        const auto isWeekday = [](const DayWord& d) { return d.type == DayWord::Type::Weekday; };
        const auto isDate = [](const DayWord& d) {
            return d.type == DayWord::Type::Date || d.type == DayWord::Type::MonthDay;
        };
        if (isWeekday(days[0]) && isDate(days[1])) {
            // The weekday is set aside to be checked later, which leaves the date as the only day.
            weekdayCheck = days[0];
            days.removeFirst();
        } else if (isDate(days[0]) && isWeekday(days[1])) {
            weekdayCheck = days[1];
            days.removeLast();
        }
    }
    // Other pairs are not merged, so "tomorrow Friday" is refused even when tomorrow is a Friday.
    if (days.size() > 1)
        return failure(
            QStringLiteral("Two days, %1 and %2").arg(quotedWord(days[0].text), quotedWord(days[1].text)));

    const QList<QStringList> runs = placeRuns(tokens);
    if (runs.size() > 1)
        return failure(QStringLiteral("Two places, %1 and %2")
                           .arg(quotedWord(runs[0].join(u' ')), quotedWord(runs[1].join(u' '))));
    std::optional<PhrasePlace> place;
    if (!runs.isEmpty()) {
        const QString text = runs.front().join(u' ');
        PlaceResult found = resolvePlace(text, context);
        if (!found.place) {
            // Nothing in the phrase was understood, so the answer asks for a time instead of
            // passing on the trouble with the place.
            if (times.isEmpty() && days.isEmpty())
                return failure(
                    QStringLiteral("Unknown word %1; type a time, such as 3pm").arg(quotedWord(text)));
            return failure(found.message);
        }
        place = std::move(found.place);
    }
    // Comes after the place, so a known city alone, "Tokyo", is asked for a time, while a misspelt
    // one with a day is reported as unknown first.
    if (times.isEmpty())
        return failure(QStringLiteral("Add a time, such as 15:00 or 3pm"));

    const QTimeZone zone = place ? place->zone : context.systemZone;
    const time::Components local = time::components(context.now, zone);
    // Today where the phrase counts its time: at 22:00 UTC on the 5th it is already the 6th in
    // Tokyo, so "tomorrow Tokyo" means the 7th.
    const QDate today(local.year, local.month, local.day);
    // Serves only a phrase without a day word; day words count from now even when context.day is
    // set.
    const time::Components reference = time::components(context.day.value_or(context.now), zone);
    const auto day = dayOf(days.isEmpty() ? std::nullopt : std::optional<DayWord>(days.front()), today,
                           QDate(reference.year, reference.month, reference.day));
    if (const QString* problem = std::get_if<QString>(&day))
        return failure(*problem);
    const QDate date = std::get<QDate>(day);
    // Both bounds are included, and they hold for a date taken from context.day as well as for a
    // typed one.
    if (date.year() < firstYear || date.year() > lastYear)
        return failure(QStringLiteral("Pick a day from %1 to %2").arg(firstYear).arg(lastYear));
    // The weekday does not help choose the year, it only has to agree: if Mar 30 falls in 2027,
    // "Mon Mar 30" is answered with "Tue Mar 30 2027 is a Tuesday".
    if (weekdayCheck && time::weekdayNumber(date) != weekdayCheck->value)
        return failure(
            QStringLiteral("%1 is a %2").arg(dateText(date), weekdayName(time::weekdayNumber(date))));

    const QTime& at = times.front().time;
    const QList<QDateTime> instants = time::instantsAtWallClock(date, at, zone);
    const QString where = place ? place->name : time::identifierOf(zone);
    const QString when = QLocale::c().toString(at, QStringLiteral("HH:mm"));
    const QString dayName = QLocale::c().toString(date, QStringLiteral("ddd MMM d"));
    // Clocks that jump ahead leave a gap: in Europe/London there is no 01:30 on 28 March 2027.
    if (instants.isEmpty())
        return failure(
            QStringLiteral("There is no %1 on %2 in %3: clocks go forward").arg(when, dayName, where));
    // Clocks set back repeat an hour: in Europe/London 01:30 on 31 October 2027 comes once in BST
    // and once in GMT.
    if (instants.size() > 1) {
        const auto first = time::abbreviation(zone, instants[0]);
        const auto second = time::abbreviation(zone, instants[1]);
        QString message = QStringLiteral("%1 comes twice on %2 in %3").arg(when, dayName, where);
        // The hint is given only if both names would pass as abbreviations when typed back, and
        // only if they differ, since otherwise they could not tell the two instants apart.
        if (first && second && isAbbreviationLike(*first) && isAbbreviationLike(*second) && *first != *second)
            message += QStringLiteral(": add %1 or %2").arg(*first, *second);
        return failure(message);
    }
    return PhraseReading{instants.front(), QString(), place};
}

} // namespace hourglide
