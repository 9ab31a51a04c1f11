// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"

#include "CityListMerge.h"
#include "CityName.h"
#include "DefaultCities.h"
#include "SettingsFile.h"
#include "TickPhase.h"
#include "TimeServices.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "hourglide.store")

namespace hourglide {

ClockState::ClockState(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    m_now = m_clock.now();
    m_displayedMonth = m_clock.now();
    loadCities();
    startTimer();
    watchSettings();
}

void ClockState::watchSettings()
{
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(50);
    connect(&m_reloadTimer, &QTimer::timeout, this, &ClockState::reloadCitiesIfChanged);
    const auto changed = [this] {
        watchSettingsPaths(); // a save replaces the file, which then needs watching again
        m_reloadTimer.start();
    };
    connect(&m_settingsWatcher, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&m_settingsWatcher, &QFileSystemWatcher::directoryChanged, this, changed);
    watchSettingsPaths();
}

void ClockState::watchSettingsPaths()
{
    const QFileInfo file(prefs::filePath());
    if (m_settingsWatcher.directories().isEmpty() && file.absoluteDir().exists())
        m_settingsWatcher.addPath(file.absolutePath());
    if (m_settingsWatcher.files().isEmpty() && file.isFile())
        m_settingsWatcher.addPath(file.absoluteFilePath());
}

void ClockState::startTimer()
{
    m_timer.setObjectName(QStringLiteral("tickTimer"));
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, [self = QPointer<ClockState>(this)] {
        // Timers run on the monotonic clock, so a suspend, a step of the wall clock or a long stall
        // leaves them at another phase of the second; start again from the next whole second then.
        if (self && tickNeedsRealignment(QDateTime::currentMSecsSinceEpoch())) {
            self->m_timer.stop();
            self->startOnNextWholeSecond();
        }
        QMetaObject::invokeMethod(
            self.data(),
            [self] {
                if (self)
                    self->tick();
            },
            Qt::QueuedConnection);
    });
    startOnNextWholeSecond();
}

void ClockState::startOnNextWholeSecond()
{
    // Tick on the wall clock's whole seconds, so the label turns within milliseconds of a new minute.
    QTimer::singleShot(delayToNextWholeSecond(QDateTime::currentMSecsSinceEpoch()), Qt::PreciseTimer, this,
                       [this] {
                           tick();
                           m_timer.start();
                       });
}

void ClockState::setNow(const QDateTime& now)
{
    m_now = now;
    Q_EMIT nowChanged();
}

void ClockState::setDisplayedMonth(const QDateTime& month)
{
    m_displayedMonth = month;
    Q_EMIT displayedMonthChanged();
}

void ClockState::setSliderHour(double hour)
{
    m_sliderHour = hour;
    Q_EMIT sliderHourChanged();
    // Following the current instant means today.
    if (hour < 0 && !m_plannedDay.isNull())
        setPlannedDay(QDate());
}

void ClockState::setPlannedDay(const QDate& day)
{
    m_plannedDay = day;
    Q_EMIT plannedDayChanged();
}

QDate ClockState::today() const
{
    const time::Components local = time::components(m_now, time::systemZone());
    return QDate(local.year, local.month, local.day);
}

void ClockState::planDay(const QDate& day)
{
    if (!day.isValid())
        return;
    if (m_sliderHour < 0) {
        const time::Components local = time::components(m_now, time::systemZone());
        setSliderHour(local.hour + local.minute / 60.0);
    }
    setPlannedDay(day == today() ? QDate() : day);
}

void ClockState::planInstant(const QDateTime& t)
{
    if (!t.isValid())
        return;
    const QTimeZone zone = time::systemZone();
    const QDateTime dayStart = time::startOfDay(t, zone);
    const time::Components local = time::components(t, zone);
    const QDate day(local.year, local.month, local.day);
    setPlannedDay(day == today() ? QDate() : day);
    setSliderHour(double(dayStart.msecsTo(t)) / 3600000.0);
}

QDateTime ClockState::planningDayStart() const
{
    const QTimeZone zone = time::systemZone();
    if (!m_plannedDay.isNull()) {
        if (const auto start =
                time::midnight(m_plannedDay.year(), m_plannedDay.month(), m_plannedDay.day(), zone))
            return *start;
    }
    return time::startOfDay(m_now, zone);
}

bool ClockState::isPlanningOtherDay() const
{
    return !m_plannedDay.isNull() && m_plannedDay != today();
}

void ClockState::setCities(QList<City> cities)
{
    m_cities = std::move(cities);
    Q_EMIT citiesChanged();
}

void ClockState::setAnchorCityID(const QUuid& id)
{
    m_anchorCityID = id;
    Q_EMIT anchorCityIDChanged();
}

void ClockState::tick()
{
    setNow(m_clock.now());
}

QDateTime ClockState::meetingDate() const
{
    if (m_sliderHour < 0)
        return m_now;
    return planningDayStart().addMSecs(qRound64(m_sliderHour * 3600.0 * 1000.0));
}

int ClockState::anchorOffset(const QDateTime& at) const
{
    if (!m_anchorCityID.isNull()) {
        for (const City& city : m_cities) {
            if (city.id == m_anchorCityID)
                return time::utcOffset(city.timeZone, at);
        }
    }
    return time::utcOffset(time::systemZone(), at);
}

void ClockState::toggleAnchor(const QUuid& id)
{
    setAnchorCityID(m_anchorCityID == id ? QUuid() : id);
}

void ClockState::shiftMonth(int months)
{
    if (const auto shifted = time::addMonths(m_displayedMonth, months, time::systemZone()))
        setDisplayedMonth(*shifted);
}

void ClockState::addCity(const QString& name, const QString& timeZoneID, const QString& flag)
{
    addCities({{name, timeZoneID, flag}});
}

void ClockState::addCities(const QList<NewCity>& cities)
{
    QList<City> added;
    for (const NewCity& city : cities) {
        if (city.name.isEmpty())
            continue;
        if (const auto zone = time::zoneFromIdentifier(city.timeZoneID))
            added.append(City::make(city.name, *zone, city.flag.isEmpty() ? fallbackFlag : city.flag));
    }
    if (added.isEmpty())
        return;
    // The list is read again and written under one lock, so a change that another process makes
    // meanwhile waits for this one and then builds on it.
    const prefs::ChangeLock lock;
    reloadCitiesIfChanged();
    setCities(m_cities + added);
    saveCities(lock);
}

void ClockState::removeCity(const QUuid& id)
{
    const prefs::ChangeLock lock;
    reloadCitiesIfChanged();
    QList<City> cities = m_cities;
    cities.removeIf([&id](const City& city) { return city.id == id; });
    setCities(std::move(cities));
    saveCities(lock);
}

template <typename Edit> bool ClockState::editCity(const QUuid& id, Edit edit)
{
    // As for add and remove: the edit is made on the list just read, and written before another
    // process can change it.
    const prefs::ChangeLock lock;
    reloadCitiesIfChanged();
    const auto found =
        std::find_if(m_cities.cbegin(), m_cities.cend(), [&id](const City& city) { return city.id == id; });
    if (found == m_cities.cend())
        return false;
    City city = *found;
    if (!edit(city))
        return false;
    if (city == *found)
        return true;
    QList<City> cities = m_cities;
    cities[found - m_cities.cbegin()] = std::move(city);
    setCities(std::move(cities));
    saveCities(lock);
    return true;
}

bool ClockState::renameCity(const QUuid& id, const QString& name)
{
    if (cityNameProblem(name))
        return false;
    return editCity(id, [name = tidyCityName(name)](City& city) {
        city.name = name;
        return true;
    });
}

bool ClockState::setWorkingHours(const QUuid& id, const std::optional<WorkingHours>& hours)
{
    if (hours && !hours->isValid())
        return false;
    return editCity(id, [&hours](City& city) {
        city.hours = hours == WorkingHours::standard() ? std::nullopt : hours;
        return true;
    });
}

bool ClockState::setPinned(const QUuid& id, bool pinned)
{
    return editCity(id, [this, pinned](City& city) {
        if (pinned && !city.pinned && pinnedCount() >= City::maxPinned)
            return false;
        city.pinned = pinned;
        return true;
    });
}

int ClockState::pinnedCount() const
{
    return int(
        std::count_if(m_cities.cbegin(), m_cities.cend(), [](const City& city) { return city.pinned; }));
}

void ClockState::resetPlanning()
{
    setDisplayedMonth(m_clock.now());
    setSliderHour(-1);
    setAnchorCityID(QUuid()); // the hour of -1 has taken the planned day back to today
}

QList<City> ClockState::storedCities()
{
    QList<City> loaded = m_store.load();
    return loaded.isEmpty() ? defaultCities() : loaded;
}

void ClockState::loadCities()
{
    m_storedCities = storedCities();
    setCities(m_storedCities);
}

void ClockState::saveCities()
{
    const prefs::ChangeLock lock;
    saveCities(lock);
}

void ClockState::saveCities(const prefs::ChangeLock& lock)
{
    // A failed write leaves the stored value as it was; the list in memory keeps the change, and
    // the next change that is saved stores it along.
    m_unsaved = !lock.isHeld() || !m_store.save(m_cities);
    if (!m_unsaved)
        m_storedCities = m_cities;
    else if (!prefs::unusableReason()) // a file that cannot be read is reported once, where it is found
        qCWarning(lcStore) << "the city list could not be saved; it is kept until a save succeeds";
    watchSettingsPaths(); // the first save makes the folder and the file
}

void ClockState::reloadCitiesIfChanged()
{
    if (!m_store.changedElsewhere())
        return;
    QList<City> stored = storedCities();
    lendIDs(stored, m_storedCities);
    // What this process has changed and not stored yet stays on top of the other's change.
    QList<City> merged = mergeCityChanges(m_storedCities, m_cities, stored);
    m_storedCities = std::move(stored);
    const bool anchorStays = std::any_of(merged.cbegin(), merged.cend(),
                                         [this](const City& city) { return city.id == m_anchorCityID; });
    setCities(std::move(merged));
    if (!m_anchorCityID.isNull() && !anchorStays)
        setAnchorCityID(QUuid());
}

} // namespace hourglide
