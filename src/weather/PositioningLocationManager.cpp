// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PositioningLocationManager.h"

#include "BuildConfig.h"
#include "LocationWeather.h"
#include "WeatherLog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>

namespace hourglide {

namespace {

// Feeds positions from a Qt Positioning source into the LocationManager interface and derives the
// authorization state from what that source reports. createDefault picks the source or passes
// null; with null the constructor connects nothing, the status stays at noLocationService and the
// start and accuracy calls return early. With a source, startUpdatingLocation starts it once, and
// the answers arrive in onPosition and onError, which move the authorization and emit the signals.
// m_running blocks repeated starts until an error that stops the updates clears it.
const QString geoclueService = QStringLiteral("org.freedesktop.GeoClue2");

// The GeoClue2 source is created even where no GeoClue runs; it would then only fail later.
bool geoclueAvailable()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    // interface() is dereferenced below and is null without a connection, so both are checked
    // before any query.
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(geoclueService).value())
        return true;
    // A service that is not running still counts if the bus can start it on demand.
    return bus.interface()->activatableServiceNames().value().contains(geoclueService);
}

QString describe(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::ClosedError:
        return QStringLiteral("The location service closed the connection.");
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return QStringLiteral("No position arrived in time.");
    case QGeoPositionInfoSource::AccessError:
        return QStringLiteral("Access to the location service was refused.");
    default:
        return QStringLiteral("The location service failed.");
    }
}

} // namespace

std::unique_ptr<PositioningLocationManager> PositioningLocationManager::createDefault()
{
    // GeoClue identifies the application by its desktop id.
    const QVariantMap parameters{{QStringLiteral("desktopId"), QString::fromUtf8(build::appID)}};
    // Created without a parent: it is either deleted below or handed to the manager, whose
    // constructor takes it over.
    QGeoPositionInfoSource* source = QGeoPositionInfoSource::createDefaultSource(parameters, nullptr);
    if (source && source->sourceName() == QLatin1String("geoclue2") && !geoclueAvailable()) {
        qCInfo(lcLocation) << "no location service: GeoClue is neither running nor activatable";
        delete source;
        source = nullptr;
    } else if (!source) {
        qCInfo(lcLocation) << "no location service: Qt Positioning has no source on this system";
    }
    return std::make_unique<PositioningLocationManager>(source);
}

PositioningLocationManager::PositioningLocationManager(QGeoPositionInfoSource* source, QObject* parent)
    : LocationManager(parent), m_source(source),
      m_authorization(source ? LocationWeather::NotDetermined : noLocationService)
{
    if (!source)
        return;
    // m_source is a QPointer and owns nothing; this parent link is what deletes the source along
    // with the manager.
    source->setParent(this);
    connect(source, &QGeoPositionInfoSource::positionUpdated, this, &PositioningLocationManager::onPosition);
    // The header only forward-declares the source class and so cannot name its nested Error type;
    // the lambda passes the value on as an int.
    connect(source, &QGeoPositionInfoSource::errorOccurred, this,
            [this](QGeoPositionInfoSource::Error error) { onError(error); });
}

PositioningLocationManager::~PositioningLocationManager() = default;

void PositioningLocationManager::setDesiredAccuracy(double metres)
{
    if (!m_source)
        return;
    // Coarse fixes come from Wi-Fi, cell and address lookups; satellites only when asked for precision.
    m_source->setPreferredPositioningMethods(metres >= 100.0
                                                 ? QGeoPositionInfoSource::NonSatellitePositioningMethods
                                                 : QGeoPositionInfoSource::AllPositioningMethods);
}

void PositioningLocationManager::requestWhenInUseAuthorization()
{
    startUpdatingLocation();
}

void PositioningLocationManager::startUpdatingLocation()
{
    if (!m_source) {
        qCInfo(lcLocation) << "no location updates: there is no location service";
        return;
    }
    if (m_running)
        return;
    // Set before the call: if the source reports an error from inside startUpdates, onError clears
    // the flag, and setting it afterwards would undo that.
    m_running = true;
    m_source->startUpdates();
}

void PositioningLocationManager::onPosition(const QGeoPositionInfo& position)
{
    if (!position.coordinate().isValid()) {
        qCDebug(lcLocation) << "a position without a valid coordinate was ignored";
        return;
    }
    // Comes before the signal, so a receiver of the position already reads the new status. It also
    // lifts an earlier Denied.
    setAuthorization(LocationWeather::AuthorizedWhenInUse);
    Q_EMIT locationsUpdated({position.coordinate()});
}

void PositioningLocationManager::onError(int error)
{
    qCWarning(lcLocation) << "location service error:" << QGeoPositionInfoSource::Error(error);
    if (error == QGeoPositionInfoSource::AccessError) {
        // Refused by the agent, location services off, or no agent to ask; asking again may succeed.
        m_source->stopUpdates();
        // Without this reset startUpdatingLocation would return early, and a later request would
        // never reach the source.
        m_running = false;
        setAuthorization(LocationWeather::Denied);
        return;
    }
    // Other errors, such as a timeout, leave the updates running and the authorization as it was,
    // so a later position still gets through.
    if (error == QGeoPositionInfoSource::ClosedError) {
        m_source->stopUpdates();
        m_running = false;
    }
    Q_EMIT failed(describe(QGeoPositionInfoSource::Error(error)));
}

void PositioningLocationManager::setAuthorization(int authorization)
{
    if (authorization == m_authorization)
        return;
    // Stored before the signal, so a slot that calls authorizationStatus() sees the value it was
    // told about.
    m_authorization = authorization;
    Q_EMIT authorizationChanged(authorization);
}

} // namespace hourglide
