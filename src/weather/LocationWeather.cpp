// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LocationWeather.h"

#include "Forecast.h"
#include "ForecastSource.h"
#include "LocationManager.h"
#include "ReverseGeocoder.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <utility>

namespace hourglide {

namespace {

// Fixes good to about a kilometre are enough for a place name and the weather.
constexpr double kilometreAccuracyMetres = 1000.0;

// Runs task on the GUI thread's event loop, later, and only if the model still exists then.
template <typename Task> void post(LocationWeather* model, Task task)
{
    // The application object is the receiver, so the task runs on that object's thread whichever
    // thread called post. Being queued, it also waits for the event loop when the caller is
    // already on the GUI thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = QPointer<LocationWeather>(model), task = std::move(task)]() mutable {
            // Tested when the task runs rather than when it is posted, since the model may be
            // destroyed in between.
            if (weak)
                task(*weak);
        },
        Qt::QueuedConnection);
}

bool isDenied(int status)
{
    return status == LocationWeather::Restricted || status == LocationWeather::Denied;
}

bool isAuthorized(int status)
{
    return status == LocationWeather::AuthorizedAlways || status == LocationWeather::AuthorizedWhenInUse;
}

} // namespace

LocationWeather::LocationWeather(std::unique_ptr<LocationManager> manager,
                                 std::unique_ptr<ReverseGeocoder> geocoder,
                                 std::unique_ptr<ForecastSource> forecasts, QObject* parent)
    : QObject(parent), m_manager(std::move(manager)), m_geocoder(std::move(geocoder)),
      m_forecasts(std::move(forecasts))
{
    // Read before the manager is looked at, so a stored location works even without a location
    // service. Its request is only marked as pending here and goes out from start().
    if (const std::optional<ManualLocation> manual = readManualLocation()) {
        useManualLocation(*manual, false);
        m_manualFetchPending = true;
    }
    if (!m_manager) {
        m_authorizationStatus = LocationManager::noLocationService;
        return;
    }
    // Direct connections run these slots on whatever thread emits the signal. The slots therefore
    // touch no model state themselves: they copy their arguments into a task and post it.
    connect(m_manager.get(), &LocationManager::authorizationChanged, this,
            &LocationWeather::onAuthorizationChanged, Qt::DirectConnection);
    connect(m_manager.get(), &LocationManager::locationsUpdated, this, &LocationWeather::onLocationsUpdated,
            Qt::DirectConnection);
    connect(m_manager.get(), &LocationManager::failed, this, &LocationWeather::onFailed,
            Qt::DirectConnection);
    m_manager->setDesiredAccuracy(kilometreAccuracyMetres);
    m_authorizationStatus = m_manager->authorizationStatus();
}

// The timer goes with its parent; its action holds the model only weakly.
LocationWeather::~LocationWeather() = default;

void LocationWeather::start()
{
    // Asks the manager again instead of using m_authorizationStatus, which changes only once a
    // posted task has run.
    const int current = m_manager ? m_manager->authorizationStatus() : LocationManager::noLocationService;
    if (isDenied(current))
        setStatus(deniedText);
    else if (isAuthorized(current))
        m_manager->startUpdatingLocation();
    else if (current == NotDetermined)
        m_manager->requestWhenInUseAuthorization();
    else
        setStatus(unavailableText);

    // Re-created on every start, so the next timed fetch is always a full interval after the latest one.
    delete m_weatherTimer;
    m_weatherTimer = new QTimer(this);
    m_weatherTimer->setObjectName(QStringLiteral("weatherTimer"));
    m_weatherTimer->setTimerType(Qt::VeryCoarseTimer);
    m_weatherTimer->setInterval(std::chrono::seconds(weatherRefreshSeconds));
    connect(m_weatherTimer, &QTimer::timeout, this, [weak = QPointer<LocationWeather>(this)] {
        post(weak, [](LocationWeather& model) { model.fetchWeather(); });
    });
    m_weatherTimer->start();

    // Only the constructor sets this flag, so a second start() does not repeat the request.
    // Setting, reloading or forgetting the location clears it, because a request made then
    // replaces the pending one or none is wanted.
    if (m_manualFetchPending) {
        m_manualFetchPending = false;
        fetchWeather();
    }
}

bool LocationWeather::setManualLocation(const ManualLocation& location)
{
    const QByteArray encoded = encodeManualLocation(location);
    // The encoded form must decode to an equal location before anything is written. A refused
    // value or a failed write leaves the model as it was.
    if (decodeManualLocation(encoded) != location || !writeManualLocation(location))
        return false;
    m_manualFetchPending = false;
    useManualLocation(location, true);
    return true;
}

bool LocationWeather::clearManualLocation()
{
    // The stored location goes first: if it cannot be removed, the model keeps using it and the
    // two still agree.
    if (!removeManualLocation())
        return false;
    forgetManualLocation();
    return true;
}

void LocationWeather::reloadManualLocation()
{
    const std::optional<ManualLocation> stored = readManualLocation();
    // Covers both an unchanged location and none on either side: no signal is emitted and no
    // request made.
    if (stored == m_manual)
        return;
    if (stored) {
        m_manualFetchPending = false;
        useManualLocation(*stored, true);
    } else {
        forgetManualLocation();
    }
}

void LocationWeather::useManualLocation(const ManualLocation& location, bool fetch)
{
    m_manual = location;
    const QGeoCoordinate coordinate(location.latitude, location.longitude);
    // The old values belong to the previous place and must not stand beside the new name while the
    // forecast is on its way.
    clearWeather();
    setCoordinate(coordinate);
    setLocationName(location.name);
    setLocalTimeZoneID(location.timeZoneID);
    m_lastFetchedCoordinate = coordinate;
    Q_EMIT manualLocationChanged();
    if (fetch)
        fetchWeather();
}

void LocationWeather::forgetManualLocation()
{
    if (!m_manual)
        return;
    m_manual.reset();
    m_manualFetchPending = false;
    clearWeather();
    setCoordinate(std::nullopt);
    setLocationName(QString());
    setLocalTimeZoneID(std::nullopt);
    // Without this, a fix close to the old reference point would count as no movement and the
    // weather cleared above would not be fetched for it.
    m_lastFetchedCoordinate.reset();
    // Comes before start(), which may replace this text when permission is denied or there is no
    // service.
    setStatus(locatingText);
    Q_EMIT manualLocationChanged();
    // Back to the location service: its permission decides the status, and its latest fix, if one
    // came while the hand-set location was in use, is the location again.
    start();
    // Works only because m_manual was reset above; handleFix would otherwise just store the fix
    // and return.
    if (m_latestFix)
        handleFix(*m_latestFix);
}

void LocationWeather::clearWeather()
{
    setTemperatureC(std::nullopt);
    setWeatherCode(std::nullopt);
    setSunrise(std::nullopt);
    setSunset(std::nullopt);
}

void LocationWeather::onAuthorizationChanged(int status)
{
    // The status travels by value in the task. A status that is neither denied nor authorized is
    // recorded but leaves the status text alone.
    post(this, [status](LocationWeather& model) {
        model.setAuthorizationStatus(status);
        if (isDenied(status))
            model.setStatus(deniedText);
        else if (isAuthorized(status) && model.m_manager)
            model.m_manager->startUpdatingLocation();
    });
}

void LocationWeather::onLocationsUpdated(const QList<QGeoCoordinate>& fixes)
{
    if (fixes.isEmpty())
        return;
    // Only the newest fix matters: a batch of three causes one handleFix call, with the last of
    // them.
    post(this, [fix = fixes.constLast()](LocationWeather& model) { model.handleFix(fix); });
}

void LocationWeather::onFailed(const QString& description)
{
    post(this, [description](LocationWeather& model) { model.setStatus(errorPrefix + description); });
}

void LocationWeather::handleFix(const QGeoCoordinate& fix)
{
    // Kept even while a hand-set location is in use, so that forgetManualLocation can return to it
    // at once.
    m_latestFix = fix;
    // A location set by hand wins over the location service's.
    if (m_manual)
        return;
    setCoordinate(fix);

    if (m_geocoder) {
        m_geocoder->reverseGeocode(fix, [weak = QPointer<LocationWeather>(this)](
                                            const QList<PlaceRecord>& places, const std::optional<QString>&) {
            // A failed lookup keeps the previous name; the error itself is not shown.
            if (places.isEmpty())
                return;
            // The name is worked out here and applied in a later task, so m_manual has to be
            // looked at again when that task runs.
            post(weak, [name = placeName(places.constFirst())](LocationWeather& model) {
                // A name for an automatic fix that arrives after the user set a location by hand.
                if (model.m_manual)
                    return;
                model.setLocationName(name);
            });
        });
    }

    // Measured from the last movement-triggered fetch; a distance that cannot be measured fetches.
    bool shouldFetch = !m_lastFetchedCoordinate;
    // The reference point moves only when a fetch is made, so small steps add up. Three steps in
    // one direction, each 0.4 of refetchDistanceMetres, measure 0.4, 0.8 and 1.2, and the third
    // fetches. The negated comparison also fetches at exactly the limit and when the distance is
    // not a number.
    if (!shouldFetch) {
        const bool comparable = m_lastFetchedCoordinate->isValid() && fix.isValid();
        shouldFetch = !comparable || !(m_lastFetchedCoordinate->distanceTo(fix) < refetchDistanceMetres);
    }
    if (shouldFetch) {
        // Set before the answer is known: after a failed request, fixes near this point do not ask
        // again, and the next try comes from the timer or from further movement.
        m_lastFetchedCoordinate = fix;
        fetchWeather();
    }
}

void LocationWeather::fetchWeather()
{
    if (!m_coordinate || !m_forecasts)
        return;
    // Copied now, so the request asks for the place that was current at this call even if
    // m_coordinate changes before the task runs.
    const double latitude = m_coordinate->latitude();
    const double longitude = m_coordinate->longitude();
    post(this, [latitude, longitude](LocationWeather& model) {
        // A coordinate the source cannot ask for makes no request and changes nothing.
        model.m_forecasts->fetch(
            latitude, longitude, &model,
            [weak = QPointer<LocationWeather>(&model)](const std::optional<Forecast>& forecast) {
                if (!weak)
                    return;
                // A failure changes only the status text; the last temperature, code and sun times
                // stay.
                if (forecast)
                    weak->applyForecast(*forecast);
                else
                    weak->setStatus(fetchFailedText);
            });
    });
}

void LocationWeather::applyForecast(const Forecast& forecast)
{
    setTemperatureC(forecast.temperatureC);
    setWeatherCode(forecast.weatherCode);
    setLocalTimeZoneID(forecast.timeZoneID);
    // A time that was not given keeps the old value, while one that was given but could not be
    // read has no instant and so clears it.
    if (forecast.sunrise.given)
        setSunrise(forecast.sunrise.instant);
    if (forecast.sunset.given)
        setSunset(forecast.sunset.instant);
    setStatus(QString());
}

// This setter and those below store first and then emit, so a connected handler reads the new
// value. They do not compare with the old one: setting an equal value signals again.
void LocationWeather::setLocationName(const QString& name)
{
    m_locationName = name;
    Q_EMIT locationNameChanged();
}

void LocationWeather::setCoordinate(const std::optional<QGeoCoordinate>& coordinate)
{
    m_coordinate = coordinate;
    Q_EMIT coordinateChanged();
}

void LocationWeather::setTemperatureC(const std::optional<double>& value)
{
    m_temperatureC = value;
    Q_EMIT temperatureCChanged();
}

void LocationWeather::setWeatherCode(const std::optional<qint64>& value)
{
    m_weatherCode = value;
    Q_EMIT weatherCodeChanged();
}

void LocationWeather::setSunrise(const std::optional<QDateTime>& value)
{
    m_sunrise = value;
    Q_EMIT sunriseChanged();
}

void LocationWeather::setSunset(const std::optional<QDateTime>& value)
{
    m_sunset = value;
    Q_EMIT sunsetChanged();
}

void LocationWeather::setLocalTimeZoneID(const std::optional<QString>& value)
{
    m_localTimeZoneID = value;
    Q_EMIT localTimeZoneIDChanged();
}

void LocationWeather::setStatus(const QString& status)
{
    m_status = status;
    Q_EMIT statusChanged();
}

void LocationWeather::setAuthorizationStatus(int status)
{
    m_authorizationStatus = status;
    Q_EMIT authorizationStatusChanged();
}

} // namespace hourglide
