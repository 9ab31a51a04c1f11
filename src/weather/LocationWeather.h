// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QGeoCoordinate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "ForecastSource.h"
#include "ManualLocation.h"

#include <memory>
#include <optional>

namespace hourglide {

class LocationManager;
class ReverseGeocoder;

// Where the user physically is, the place name, and the weather there.
// Every write to a published field emits its change signal, even when the value is the same.
class LocationWeather final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locationName READ locationName NOTIFY locationNameChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(int authorizationStatus READ authorizationStatus NOTIFY authorizationStatusChanged)

public:
    // Location permission as the platform reports it; any other value counts as unknown.
    enum Authorization : int {
        NotDetermined = 0,
        Restricted = 1,
        Denied = 2,
        AuthorizedAlways = 3,
        AuthorizedWhenInUse = 4,
    };

    static inline const QString locatingText = QStringLiteral("Locating...");
    static inline const QString deniedText = QStringLiteral(
        "Location access denied. Enable in System Settings → Privacy & Security → Location Services.");
    static inline const QString unavailableText = QStringLiteral("Location unavailable");
    static inline const QString errorPrefix = QStringLiteral("Location error: ");
    static inline const QString fetchFailedText = QStringLiteral("Weather fetch failed");
    static constexpr int weatherRefreshSeconds = 900;
    static constexpr double refetchDistanceMetres = 2000.0;

    // The model takes ownership of all three; any may be null (no location service, no place names,
    // no forecasts).
    LocationWeather(std::unique_ptr<LocationManager> manager, std::unique_ptr<ReverseGeocoder> geocoder,
                    std::unique_ptr<ForecastSource> forecasts, QObject* parent = nullptr);
    ~LocationWeather() override;

    QString locationName() const { return m_locationName; }
    std::optional<QGeoCoordinate> coordinate() const { return m_coordinate; }
    std::optional<double> temperatureC() const { return m_temperatureC; }
    std::optional<qint64> weatherCode() const { return m_weatherCode; }
    std::optional<QDateTime> sunrise() const { return m_sunrise; }
    std::optional<QDateTime> sunset() const { return m_sunset; }
    std::optional<QString> localTimeZoneID() const { return m_localTimeZoneID; }
    QString status() const { return m_status; }
    int authorizationStatus() const { return m_authorizationStatus; }

    // Acts on the current permission and (re)schedules the 900 s weather timer.
    void start();
    // One forecast request for the current coordinate; the result is applied when it arrives.
    void fetchWeather();
    // Writes a forecast onto the fields, in the order a successful fetch does.
    void applyForecast(const Forecast& forecast);

    // The location the user set by hand, if any. While one is set it is the location: its name,
    // coordinate and zone, and the weather there; fixes from the location service are not used.
    std::optional<ManualLocation> manualLocation() const { return m_manual; }
    // Stores the location in the preferences and uses it at once; false (and nothing changed) when
    // the preferences could not be written or the location is not valid.
    bool setManualLocation(const ManualLocation& location);
    // Forgets it (also in the preferences) and goes back to the location service.
    bool clearManualLocation();
    // Reads the preferences again, after another process (the command line) changed them.
    void reloadManualLocation();

Q_SIGNALS:
    void locationNameChanged();
    void coordinateChanged();
    void temperatureCChanged();
    void weatherCodeChanged();
    void sunriseChanged();
    void sunsetChanged();
    void localTimeZoneIDChanged();
    void statusChanged();
    void authorizationStatusChanged();
    void manualLocationChanged();

private:
    void setLocationName(const QString& name);
    void setCoordinate(const std::optional<QGeoCoordinate>& coordinate);
    void setTemperatureC(const std::optional<double>& value);
    void setWeatherCode(const std::optional<qint64>& value);
    void setSunrise(const std::optional<QDateTime>& value);
    void setSunset(const std::optional<QDateTime>& value);
    void setLocalTimeZoneID(const std::optional<QString>& value);
    void setStatus(const QString& status);
    void setAuthorizationStatus(int status);

    // The manager's callbacks; each moves its work onto the GUI thread first.
    void onAuthorizationChanged(int status);
    void onLocationsUpdated(const QList<QGeoCoordinate>& fixes);
    void onFailed(const QString& description);
    void handleFix(const QGeoCoordinate& fix);
    // Writes the location's fields; with fetch, also asks for its weather.
    void useManualLocation(const ManualLocation& location, bool fetch);
    void forgetManualLocation();
    void clearWeather();

    QString m_locationName;
    std::optional<QGeoCoordinate> m_coordinate;
    std::optional<double> m_temperatureC;
    std::optional<qint64> m_weatherCode;
    std::optional<QDateTime> m_sunrise;
    std::optional<QDateTime> m_sunset;
    std::optional<QString> m_localTimeZoneID;
    QString m_status = locatingText;
    int m_authorizationStatus = NotDetermined;

    std::unique_ptr<LocationManager> m_manager;
    std::unique_ptr<ReverseGeocoder> m_geocoder;
    std::unique_ptr<ForecastSource> m_forecasts;
    // A child named "weatherTimer"; replaced on every start.
    QPointer<QTimer> m_weatherTimer;
    std::optional<QGeoCoordinate> m_lastFetchedCoordinate;
    std::optional<ManualLocation> m_manual;
    // Read at construction, fetched for at the first start.
    bool m_manualFetchPending = false;
    // The location service's latest fix, kept while a location set by hand is in use.
    std::optional<QGeoCoordinate> m_latestFix;
};

} // namespace hourglide
