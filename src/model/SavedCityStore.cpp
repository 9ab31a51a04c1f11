// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SavedCityStore.h"

#include "Preferences.h"
#include "TimeServices.h"
#include "WorkingHoursFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace hourglide {

namespace {

// JSON string escaping as Qt writes it: encode a one-element array and keep what is inside.
QByteArray jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.sliced(1, array.size() - 2);
}

// The members after the three, only where the city has them.
QByteArray extraMembers(const SavedCity& city)
{
    QByteArray out;
    if (city.hours) {
        const WorkingHours standard = WorkingHours::standard();
        if (city.hours->startMinute != standard.startMinute || city.hours->endMinute != standard.endMinute)
            out += ",\"hours\":" +
                   jsonString(hoursformat::rangeText(city.hours->startMinute, city.hours->endMinute));
        if (city.hours->days != standard.days) {
            const QByteArray days =
                QJsonDocument(QJsonArray::fromStringList(hoursformat::dayKeys(city.hours->days)))
                    .toJson(QJsonDocument::Compact);
            out += ",\"days\":" + days;
        }
    }
    if (city.pinned)
        out += ",\"pin\":true";
    return out;
}

// The city's own hours from whichever of "hours" and "days" can be read; a member that cannot
// leaves that part standard, and the city loads all the same.
std::optional<WorkingHours> decodeHours(const QJsonObject& object)
{
    WorkingHours hours = WorkingHours::standard();
    if (const QJsonValue value = object.value(QLatin1String("hours")); value.isString()) {
        const auto range = hoursformat::parseRange(value.toString());
        if (range && WorkingHours::isValidMinute(range->first) &&
            WorkingHours::isValidMinute(range->second)) {
            hours.startMinute = range->first;
            hours.endMinute = range->second;
        }
    }
    if (const QJsonValue value = object.value(QLatin1String("days")); value.isArray()) {
        WorkDays days;
        bool readable = true;
        for (const QJsonValue& day : value.toArray()) {
            const auto weekday = day.isString() ? hoursformat::parseDay(day.toString()) : std::nullopt;
            if (!weekday) {
                readable = false;
                break;
            }
            days = days.with(*weekday);
        }
        if (readable && !days.isEmpty())
            hours.days = days;
    }
    if (hours == WorkingHours::standard())
        return std::nullopt;
    return hours;
}

} // namespace

SavedCityStore::SavedCityStore(QString key) : m_key(std::move(key)) {}

QByteArray SavedCityStore::encode(const QList<SavedCity>& cities)
{
    // QJsonObject sorts its members; the stored order is name, timeZoneID, flag, so this writer is ours.
    QByteArray out = "[";
    for (qsizetype i = 0; i < cities.size(); ++i) {
        const SavedCity& city = cities[i];
        if (i > 0)
            out += ',';
        out += "{\"name\":" + jsonString(city.name) + ",\"timeZoneID\":" + jsonString(city.timeZoneID) +
               ",\"flag\":" + jsonString(city.flag) + extraMembers(city) + '}';
    }
    out += ']';
    return out;
}

std::optional<QList<SavedCity>> SavedCityStore::decode(const QByteArray& document)
{
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(document, &error);
    if (error.error != QJsonParseError::NoError || !json.isArray())
        return std::nullopt;
    QList<SavedCity> cities;
    const QJsonArray array = json.array();
    cities.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject object = element.toObject();
        const QJsonValue name = object.value(QLatin1String("name"));
        const QJsonValue zone = object.value(QLatin1String("timeZoneID"));
        const QJsonValue flag = object.value(QLatin1String("flag"));
        if (!name.isString() || !zone.isString() || !flag.isString())
            return std::nullopt;
        const QJsonValue pin = object.value(QLatin1String("pin"));
        cities.append(SavedCity{name.toString(), zone.toString(), flag.toString(), decodeHours(object),
                                pin.isBool() && pin.toBool()});
    }
    return cities;
}

std::optional<QVariant> SavedCityStore::stored() const
{
    const auto settings = prefs::open();
    if (!settings)
        return std::nullopt;
    return settings->value(m_key);
}

bool SavedCityStore::changedElsewhere() const
{
    // A file that cannot be read now holds no list to take; what is in memory stays.
    const auto now = stored();
    return now && *now != m_seen;
}

QList<City> SavedCityStore::load()
{
    const QVariant stored = this->stored().value_or(QVariant());
    m_seen = stored;
    // An unreadable value seen before is kept until a save has put it aside, even when the value is
    // gone by now: this may be the only copy left.
    if (!stored.isValid())
        return {};
    const auto decoded = stored.canConvert<QByteArray>() ? decode(stored.toByteArray()) : std::nullopt;
    if (!decoded) {
        // Kept as it was stored (whatever its type), so the copy saved beside it loses nothing.
        m_unreadable = stored;
        return {};
    }
    QList<City> cities;
    for (const SavedCity& saved : *decoded) {
        if (const auto zone = time::zoneFromIdentifier(saved.timeZoneID)) {
            City city = City::make(saved.name, *zone, saved.flag);
            city.hours = saved.hours;
            city.pinned = saved.pinned;
            cities.append(std::move(city));
        }
    }
    return cities;
}

bool SavedCityStore::save(const QList<City>& cities)
{
    QList<SavedCity> saved;
    saved.reserve(cities.size());
    for (const City& city : cities)
        saved.append(
            SavedCity{city.name, time::identifierOf(city.timeZone), city.flag, city.hours, city.pinned});

    const QByteArray document = encode(saved);
    QList<std::pair<QString, QVariant>> values;
    if (m_unreadable)
        values.append({m_key + QStringLiteral(".unreadable"), *m_unreadable});
    values.append({m_key, document});
    if (!prefs::write(values))
        return false; // the unreadable value is kept for the next attempt
    m_unreadable.reset();
    m_seen = document;
    return true;
}

} // namespace hourglide
