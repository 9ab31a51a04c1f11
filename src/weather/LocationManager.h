// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QGeoCoordinate>
#include <QList>
#include <QObject>
#include <QString>

namespace hourglide {

// What the location model needs of the platform's location service. The model connects to the three
// signals; they may arrive on any thread, and the model moves the work onto the GUI thread itself.
class LocationManager : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~LocationManager() override = default;

    // Not one of the platform's permission states: there is no location service at all.
    static constexpr int noLocationService = 5;

    // The permission as the platform reports it now (LocationWeather::Authorization, or another value
    // when the platform has no location service at all).
    virtual int authorizationStatus() const = 0;
    // Fixes good to about this many metres are enough.
    virtual void setDesiredAccuracy(double metres) = 0;
    // Asks the platform for permission; the answer arrives later as authorizationChanged.
    virtual void requestWhenInUseAuthorization() = 0;
    // Starts delivering fixes; calling it again while running is harmless.
    virtual void startUpdatingLocation() = 0;

Q_SIGNALS:
    void authorizationChanged(int status);
    // New fixes in the order they occurred, newest last.
    void locationsUpdated(const QList<QGeoCoordinate>& fixes);
    void failed(const QString& description);
};

} // namespace hourglide
