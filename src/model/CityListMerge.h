// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QList>

// Taking in a change that another process made to the stored list, without giving up the changes
// of this one that are not stored yet.
namespace hourglide {

// Whether two cities are the same stored entry: everything but the id, which is never stored (the
// name, zone and flag, and the city's own hours and pin).
bool sameEntry(const City& a, const City& b);

// Gives each city of list the id of the first city of before that is the same entry and has not lent
// its id yet, so a city that is still there keeps its id (and with it the anchor). A city that then
// has none takes the id of the first city in its place in before (after the one the city above it
// took its id from, before the one the next city with an equal entry did) that has lent none and is
// in the same zone with the same flag: it is that city, renamed, given hours or pinned.
void lendIDs(QList<City>& list, const QList<City>& before);

// The list that shows both changes: stored is what the store held (with the ids base lent it),
// base what it held when this process last read or wrote it, and mine the list in memory, made
// from base by removing, editing and adding cities. The stored list, without the cities removed
// here, with the entries edited here, and with the cities added here after it, in their order. An
// entry edited in both places has what each changed, this process's edit where both changed it.
QList<City> mergeCityChanges(const QList<City>& base, const QList<City>& mine, const QList<City>& stored);

} // namespace hourglide
