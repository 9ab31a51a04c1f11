// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "NamedZone.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTimeZone>

#include <functional>
#include <optional>

// Reads a time typed in words, "3:30 pm PST", "9 tomorrow Tokyo", "noon in Bangalore",
// "Tue 10:00 New York", "2027-03-30 16:00 Europe/London", into the instant it names.
namespace hourglide {

// A place a phrase names, and the zone its times count in. Its name is as the place is known: a
// city's name, a zone id, an abbreviation in capitals.
using PhrasePlace = NamedZone;

// Finds a place of the place table by its whole name, or the zone an abbreviation stands for;
// given by whoever holds the table.
using PlaceTableLookup = std::function<std::optional<PhrasePlace>(QStringView text)>;

struct PhraseContext {
    // "today", "tomorrow", "yesterday" and weekdays count from here.
    QDateTime now;
    // A phrase without a day word takes this instant's date, in the zone the phrase names; the
    // date of now when unset.
    std::optional<QDateTime> day;
    // The user's own cities, whose names come first.
    QList<City> cities;
    // The zone of a phrase that names none.
    QTimeZone systemZone;
    // The place table; may be empty.
    PlaceTableLookup placeTable;
};

struct PhraseReading {
    // The instant the phrase names; none when it could not be read, and message says why in a short
    // sentence for the field ("Unknown place “Atlantis”").
    std::optional<QDateTime> instant;
    QString message;
    // The place the phrase named, if any.
    std::optional<PhrasePlace> place;
};

// Reads a time (15:00, 3pm, 3:30 pm, noon, midnight), an optional day (today, tomorrow, yesterday,
// a weekday — the first from today on —, 2027-03-30 or Mar 30) and an optional place, in any
// order, with "at", "on" and "in" before them if one likes. A place is one of the user's cities,
// a city of the catalog, a zone abbreviation (what it stands for, as the user's cities or else the
// most populous place that uses it read it: "3pm PST" is 15:00 at UTC-8 even in summer), a zone id,
// or a place of the place table. Day words count in the place's zone. A time that the clocks skip
// or show twice there is not guessed at: the message says so.
PhraseReading readTimePhrase(QStringView phrase, const PhraseContext& context);

// The zone an abbreviation stands for among zones, in the seasons from now on: a fixed offset when
// every zone that uses it agrees on the offset, else none.
std::optional<QTimeZone> abbreviationZone(QStringView abbreviation, const QList<QTimeZone>& zones,
                                          const QDateTime& now);

// Whether text could be a zone abbreviation: two to five ASCII letters.
bool isAbbreviationLike(QStringView text);

} // namespace hourglide
