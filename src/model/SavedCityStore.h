// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "WorkingHours.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace hourglide {

// The stored form of a City: its id is not kept. What only some cities have (their own hours, a
// place in the panel label) is stored only for them, after the three members every build reads.
struct SavedCity {
    QString name;
    QString timeZoneID;
    QString flag;
    std::optional<WorkingHours> hours = std::nullopt;
    bool pinned = false;

    friend bool operator==(const SavedCity&, const SavedCity&) = default;
};

// The user's list under one preferences key, as a compact JSON array of
// {"name","timeZoneID","flag"} objects in that member order. A city with hours of its own adds
// "hours" ("10:00-19:00") where they are not 09:00 to 17:00 and "days" (["sun","mon",…]) where they
// are not Monday to Friday; one shown in the panel label adds "pin":true. A build that knows only
// the three members reads the same cities.
class SavedCityStore final {
public:
    explicit SavedCityStore(QString key);

    // The stored cities whose zones resolve, in stored order; empty when nothing usable is stored.
    // Never writes.
    QList<City> load();

    // Replaces the stored list. A value that load() could not read is first kept under
    // "<key>.unreadable", once. False when the store could not be written; it then stays as it was.
    bool save(const QList<City>& cities);

    // Whether the stored value differs from the one this store last loaded or saved: another
    // process has changed the list since.
    bool changedElsewhere() const;

    static QByteArray encode(const QList<SavedCity>& cities);
    static std::optional<QList<SavedCity>> decode(const QByteArray& document);

private:
    // None when the store cannot be read.
    std::optional<QVariant> stored() const;

    QString m_key;
    std::optional<QVariant> m_unreadable;
    // As last loaded or saved; invalid when nothing was stored or the store could not be read.
    QVariant m_seen;
};

} // namespace hourglide
