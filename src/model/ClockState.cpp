// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"

#include "TickPhase.h"
#include "TimeServices.h"

#include <QPointer>

namespace hourglide {

ClockState::ClockState(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock)
{
    m_now = m_clock.now();
    m_displayedMonth = m_clock.now();
    loadCities();
    startTimer();
}

void ClockState::startTimer()
{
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
    const QDateTime dayStart = time::startOfDay(m_now, time::systemZone());
    return dayStart.addMSecs(qRound64(m_sliderHour * 3600.0 * 1000.0));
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
    if (name.isEmpty())
        return;
    const auto zone = time::zoneFromIdentifier(timeZoneID);
    if (!zone)
        return;
    QList<City> cities = m_cities;
    cities.append(City::make(name, *zone, flag.isEmpty() ? fallbackFlag : flag));
    setCities(std::move(cities));
    saveCities();
}

void ClockState::removeCity(const QUuid& id)
{
    QList<City> cities = m_cities;
    cities.removeIf([&id](const City& city) { return city.id == id; });
    setCities(std::move(cities));
    saveCities();
}

void ClockState::resetPlanning()
{
    setDisplayedMonth(m_clock.now());
    setSliderHour(-1);
    setAnchorCityID(QUuid());
}

void ClockState::loadCities()
{
    QList<City> loaded = m_store.load();
    setCities(loaded.isEmpty() ? defaultCities() : std::move(loaded));
}

void ClockState::saveCities()
{
    // A failed write leaves the stored value as it was; the list in memory keeps the change.
    m_store.save(m_cities);
}

} // namespace hourglide
