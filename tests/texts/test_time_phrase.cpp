// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TestInstants.h"
#include "TimePhrase.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// Takes a UTF-16 literal so that a name such as "Zoë" arrives intact. The flag plays no part in
// these tests.
City city(const char16_t* name, const char* zone)
{
    return City::make(QString::fromUtf16(name), QTimeZone(zone), fallbackFlag);
}

// The user's cities: two called Portland, in zones an hour and more apart, and a person.
QList<City> cities()
{
    // The rows below rely on the clashes in this list: Bangalore and Dublin both use IST, San
    // Francisco and Manila PST, while London and Dublin agree on GMT. Adding or removing a city
    // can change what an abbreviation means.
    return {city(u"San Francisco", "America/Los_Angeles"),
            city(u"Chicago", "America/Chicago"),
            city(u"New York", "America/New_York"),
            city(u"London", "Europe/London"),
            city(u"Dublin", "Europe/Dublin"),
            city(u"Zagreb", "Europe/Zagreb"),
            city(u"Bangalore", "Asia/Kolkata"),
            city(u"Manila", "Asia/Manila"),
            city(u"Portland", "America/Los_Angeles"),
            city(u"Portland", "America/New_York"),
            city(u"Zoë", "Pacific/Auckland")};
}

// The place table as the place search reads it, cut down: IST is India's, as the most populous
// place that uses it says.
std::optional<PhrasePlace> placeTable(QStringView text)
{
    // Any case matches, as typed text comes in both. The answer is a fixed offset, UTC+5:30, not a
    // region's zone.
    if (text.compare(u"ist", Qt::CaseInsensitive) == 0)
        return PhrasePlace{QStringLiteral("IST"),
                           QTimeZone(QTimeZone("Asia/Kolkata").standardTimeOffset({}))};
    // The fixed offset matters here: 15:30 PST is 23:30Z at UTC-8, while the Los Angeles zone, on
    // summer time in late March, would give 22:30Z.
    if (text.compare(u"pst", Qt::CaseInsensitive) == 0)
        return PhrasePlace{QStringLiteral("PST"),
                           QTimeZone(QTimeZone("America/Los_Angeles").standardTimeOffset({}))};
    // Not among the user's cities, so the phrase with this name exercises the table. Unlike the
    // abbreviations it carries a real zone.
    if (text.compare(u"kathmandu", Qt::CaseInsensitive) == 0)
        return PhrasePlace{QStringLiteral("Kathmandu"), QTimeZone("Asia/Kathmandu")};
    // Lets the reader go on to report an unknown place.
    return std::nullopt;
}

// Thursday 26 March 2026, 11:00 in Zagreb: North America has gone over to summer time, Europe not yet.
const QDateTime now = utc("2026-03-26T10:00:00Z");

// Built anew on each call, so a test can change its copy without touching the others. With no day
// set, a phrase without a day word means today in the zone of its place.
PhraseContext context()
{
    return PhraseContext{now, std::nullopt, cities(), QTimeZone("Europe/Zagreb"), &placeTable};
}

// The instant clocks in zone show date and time, from the database.
QDateTime wall(const char* zone, int year, int month, int day, int hour, int minute)
{
    // For example, 15:00 on 26 March in Zagreb, still at UTC+1, gives 14:00Z. Times that clocks
    // skip or repeat don't name one instant, so the row for a repeated time gives its UTC instant
    // directly.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone(zone)).toUTC();
}

// The same at the fixed offset an abbreviation stands for, as the zone uses it in winter or summer.
QDateTime atOffset(const char* zone, bool summer, int year, int month, int day, int hour, int minute)
{
    const QTimeZone z(zone);
    // The offsets are sampled on 1 July and 1 January, so "summer" fits northern zones only; in
    // Auckland the two would be swapped.
    const int offset =
        summer ? z.offsetFromUtc(utc("2026-07-01T12:00:00Z")) : z.offsetFromUtc(utc("2026-01-01T12:00:00Z"));
    // A zone made from an offset has no clock changes, so the date can't shift the result.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone(offset)).toUTC();
}

} // namespace

// Runs in Europe/Zagreb.
class TestTimePhrase final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected instants come from the time zone database, not from the reader. The place is
    // the name the reader settles on, not the typed one: "zoe" gives "Zoë". It is empty where the
    // phrase names none.
    void readsPhrases_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QDateTime>("expected");
        QTest::addColumn<QString>("place");

        // Without a place the time is read in the context's own zone, Zagreb.
        QTest::addRow("24-hour time, today here")
            << "15:00" << wall("Europe/Zagreb", 2026, 3, 26, 15, 0) << "";
        QTest::addRow("3pm") << "3pm" << wall("Europe/Zagreb", 2026, 3, 26, 15, 0) << "";
        // Midnight has already passed at 11:00, yet the result stays on the 26th: a past time
        // doesn't roll over to the next day.
        QTest::addRow("12am is midnight") << "12am" << wall("Europe/Zagreb", 2026, 3, 26, 0, 0) << "";
        QTest::addRow("12 pm is noon") << "12 pm" << wall("Europe/Zagreb", 2026, 3, 26, 12, 0) << "";
        // PST stands for UTC-8: San Francisco shows it in winter, Manila all year at +8; the user's
        // cities disagree, and the place table's most populous user wins. Spring is summer time in
        // San Francisco already, and 15:30 PST is 16:30 there.
        QTest::addRow("abbreviation, as written")
            << "3:30 pm PST" << atOffset("America/Los_Angeles", false, 2026, 3, 26, 15, 30) << "PST";
        // Chicago is on summer time by now, but CST still means UTC-6: 3pm CST is 21:00Z, or 4pm
        // on Chicago's clocks. The table doesn't know CST, so the cities decide.
        QTest::addRow("CST is Chicago's among the user's cities")
            << "3pm CST" << atOffset("America/Chicago", false, 2026, 3, 26, 15, 0) << "CST";
        QTest::addRow("GMT: London and Dublin agree") << "9:00 GMT" << utc("2026-03-26T09:00:00Z") << "GMT";
        // A bare 9 counts as a time here. At UTC+5:30 it is 03:30Z; Dublin's summer meaning,
        // UTC+1, would give 08:00Z.
        QTest::addRow("IST: Bangalore and Dublin disagree, the table says India")
            << "9 today IST" << wall("Asia/Kolkata", 2026, 3, 26, 9, 0) << "IST";
        // 19:00 in Tokyo already: tomorrow there is Friday.
        QTest::addRow("tomorrow in a catalog city")
            << "9 tomorrow Tokyo" << wall("Asia/Tokyo", 2026, 3, 27, 9, 0) << "Tokyo";
        QTest::addRow("noon in one of the user's cities")
            << "noon in Bangalore" << wall("Asia/Kolkata", 2026, 3, 26, 12, 0) << "Bangalore";
        // 23:00 in Auckland already: today there is still Thursday.
        QTest::addRow("a city named after a person, typed without the accent")
            << "noon in zoe" << wall("Pacific/Auckland", 2026, 3, 26, 12, 0) << "Zoë";
        // It is Thursday 06:00 in New York, so the next Tuesday is the 31st, five days on.
        QTest::addRow("the first Tuesday from today")
            << "Tue 10:00 New York" << wall("America/New_York", 2026, 3, 31, 10, 0) << "New York";
        // The count starts with today, so this is the 26th and not 2 April.
        QTest::addRow("today's weekday is today")
            << "thursday 23:00" << wall("Europe/Zagreb", 2026, 3, 26, 23, 0) << "";
        // Europe changes its clocks on 28 March 2027, so London is at UTC+1 and the result is
        // 15:00Z.
        QTest::addRow("date and zone id") << "2027-03-30 16:00 Europe/London"
                                          << wall("Europe/London", 2027, 3, 30, 16, 0) << "Europe/London";
        // Covers the place coming first and a date joined to its time by "T".
        QTest::addRow("zone id in small letters")
            << "europe/london 2027-03-30T16:00" << wall("Europe/London", 2027, 3, 30, 16, 0)
            << "Europe/London";
        // The day after Europe's clock change: 9:00 is at UTC+2, so 07:00Z.
        QTest::addRow("month and day")
            << "Mar 30 9am zagreb" << wall("Europe/Zagreb", 2026, 3, 30, 9, 0) << "Zagreb";
        // 2 March 2026 is over by 26 March, so a date without a year moves to 2027. "at" and "on"
        // add nothing to the meaning.
        QTest::addRow("day and month, a passed one next year")
            << "at 9:00 on 2 March" << wall("Europe/Zagreb", 2027, 3, 2, 9, 0) << "";
        // The weekday is only checked against the date; "Mon Mar 31" is refused further down.
        QTest::addRow("weekday with its date")
            << "Tue Mar 31 10:00" << wall("Europe/Zagreb", 2026, 3, 31, 10, 0) << "";
        // Midnight is the start of the day, not its end.
        QTest::addRow("midnight") << "midnight London" << wall("Europe/London", 2026, 3, 26, 0, 0)
                                  << "London";
        QTest::addRow("yesterday, zone id by name")
            << "9 yesterday utc" << utc("2026-03-25T09:00:00Z") << "UTC";
        QTest::addRow("the place table")
            << "10:00 Kathmandu" << wall("Asia/Kathmandu", 2026, 3, 26, 10, 0) << "Kathmandu";
        // Clocks go back: an abbreviation says which of the two 02:30s.
        QTest::addRow("a repeated time with its abbreviation")
            << "2:30 CET 2026-10-25" << utc("2026-10-25T01:30:00Z") << "CET";
        // Runs of spaces and commas only separate words, and a name of two words still matches
        // across them.
        QTest::addRow("spaces and commas")
            << "  Tue,  10:00 ,  New   York " << wall("America/New_York", 2026, 3, 31, 10, 0) << "New York";
    }

    void readsPhrases()
    {
        QFETCH(QString, phrase);
        QFETCH(QDateTime, expected);
        QFETCH(QString, place);
        const PhraseReading reading = readTimePhrase(phrase, context());
        // Comes before the dereference below and prints the reader's message when a phrase was
        // refused.
        QVERIFY2(reading.instant, qPrintable(reading.message));
        QCOMPARE(reading.instant->toUTC(), expected);
        // A reading has either an instant or a message; refusesUnknownAndAmbiguous checks the
        // other half.
        QVERIFY(reading.message.isEmpty());
        // A null QString equals an empty one, so rows without a place compare with "".
        QCOMPARE(reading.place ? reading.place->name : QString(), place);
    }

    // Messages are compared in full, so any change to their wording, quotation marks included, has
    // to be made here too.
    void refusesUnknownAndAmbiguous_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("message");
        QTest::addRow("unknown place") << "3pm Atlantis"
                                       << "Unknown place “Atlantis”";
        // With no time or place recognised the word can't be called a place, so the message
        // differs from the one for "3pm Atlantis".
        QTest::addRow("nothing known") << "banana"
                                       << "Unknown word “banana”; type a time, such as 3pm";
        QTest::addRow("no time") << "Tokyo tomorrow"
                                 << "Add a time, such as 15:00 or 3pm";
        QTest::addRow("two times") << "3pm 4pm"
                                   << "Two times, “3pm” and “4pm”";
        QTest::addRow("two days") << "today 9 tomorrow"
                                  << "Two days, “today” and “tomorrow”";
        QTest::addRow("two places") << "Tokyo 3pm London"
                                    << "Two places, “Tokyo” and “London”";
        QTest::addRow("hour past the day") << "25:00"
                                           << "No such time “25:00”";
        QTest::addRow("13 pm") << "13 pm"
                               << "No such time “13 pm”";
        // Text shaped like a time is reported as a wrong time, not as an unknown word.
        QTest::addRow("minutes past the hour") << "10:75"
                                               << "No such time “10:75”";
        // 3/4 may be 3 April or 4 March, so it is refused rather than guessed.
        QTest::addRow("day or month first") << "3/4 10:00"
                                            << "Write the date “3/4” as 2027-03-30 or Mar 30";
        QTest::addRow("no such date") << "2027-02-30 10:00"
                                      << "No such date “2027-02-30”";
        QTest::addRow("out of range") << "10:00 2300-01-01"
                                      << "Pick a day from 1900 to 2200";
        // 31 March 2026 is a Tuesday. The message shows the year the reader filled in.
        QTest::addRow("weekday of another date") << "Mon Mar 31 10:00"
                                                 << "Tue Mar 31 2026 is a Tuesday";
        // The two Portlands are three hours apart, so neither can be picked.
        QTest::addRow("two of the user's cities")
            << "Portland 3pm"
            << "“Portland” is more than one of your cities, in different zones";
        // At 02:00 that night clocks jump to 03:00.
        QTest::addRow("clocks skip it") << "2:30 2026-03-29 Zagreb"
                                        << "There is no 02:30 on Sun Mar 29 in Zagreb: clocks go forward";
        // Clocks go from 03:00 CEST back to 02:00 CET, so 02:30 is both 00:30Z and 01:30Z. Adding
        // CET picks the later, as in the accepted phrases.
        QTest::addRow("clocks show it twice") << "2:30 2026-10-25 Zagreb"
                                              << "02:30 comes twice on Sun Oct 25 in Zagreb: add CEST or CET";
        // The escape character becomes a space, so a terminal that prints the message shows "[2J"
        // as text instead of clearing the screen.
        QTest::addRow("a terminal escape stays out") << "3pm Atl\x1b[2Jantis"
                                                     << "Unknown place “Atl [2Jantis”";
    }

    void refusesUnknownAndAmbiguous()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, message);
        const PhraseReading reading = readTimePhrase(phrase, context());
        // An empty optional must not be dereferenced, hence the condition. On failure this prints
        // the instant that was wrongly read.
        QVERIFY2(!reading.instant,
                 qPrintable(reading.instant ? reading.instant->toString(Qt::ISODate) : QString()));
        QCOMPARE(reading.message, message);
    }

    // Blank input is neither a reading nor an error, so nothing is reported before the user types.
    void emptySaysNothing()
    {
        const PhraseReading reading = readTimePhrase(u"   ", context());
        QVERIFY(!reading.instant);
        QVERIFY(reading.message.isEmpty());
    }

    void noDayWordTakesTheGivenDayInThePlacesZone()
    {
        PhraseContext planned = context();
        // The planner shows Tuesday 31 March 15:00 in Zagreb: 22:00 in Tokyo, still the 31st there.
        planned.day = wall("Europe/Zagreb", 2026, 3, 31, 15, 0);
        // Only the date of the given day counts: its 22:00 in Tokyo gives way to the typed 9:00,
        // which is 00:00Z on the 31st.
        QCOMPARE(*readTimePhrase(u"9 Tokyo", planned).instant, wall("Asia/Tokyo", 2026, 3, 31, 9, 0));
        // Day words still count from today.
        QCOMPARE(*readTimePhrase(u"9 tomorrow Tokyo", planned).instant,
                 wall("Asia/Tokyo", 2026, 3, 27, 9, 0));
    }

    void withoutThePlaceTableAbbreviationsComeFromTheCities()
    {
        PhraseContext bare = context();
        // Leaves the user's cities as the only source for abbreviations.
        bare.placeTable = {};
        // The same instant as with the table, 21:00Z.
        QCOMPARE(*readTimePhrase(u"3pm CST", bare).instant,
                 atOffset("America/Chicago", false, 2026, 3, 26, 15, 0));
        // IST has two meanings among them and nothing to settle it.
        QCOMPARE(readTimePhrase(u"9 IST", bare).message, QStringLiteral("Unknown place “IST”"));
    }
};

// Runs without a GUI application; the moc include below belongs to the Q_OBJECT class defined in
// this .cpp file.
QTEST_GUILESS_MAIN(TestTimePhrase)
#include "test_time_phrase.moc"
