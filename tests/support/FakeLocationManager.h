// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "LocationManager.h"

#include <QGeoCoordinate>
#include <QList>

// A location service driven by the test: it records what the model asks of it, and the test delivers
// permission changes, fixes and failures by hand.
class FakeLocationManager final : public hourglide::LocationManager {
public:
    explicit FakeLocationManager(int authorization = 0) : m_authorization(authorization) {}

    int authorizationStatus() const override { return m_authorization; }
    void setDesiredAccuracy(double metres) override { desiredAccuracy = metres; }
    void requestWhenInUseAuthorization() override { ++permissionRequests; }
    void startUpdatingLocation() override { ++updateStarts; }

    // What the platform holds now, without telling the model.
    void setAuthorization(int authorization) { m_authorization = authorization; }
    // The platform reports a new permission.
    void changeAuthorization(int authorization)
    {
        m_authorization = authorization;
        Q_EMIT authorizationChanged(authorization);
    }
    void deliver(const QList<QGeoCoordinate>& fixes) { Q_EMIT locationsUpdated(fixes); }
    void deliver(double latitude, double longitude) { deliver({QGeoCoordinate(latitude, longitude)}); }
    void fail(const QString& description) { Q_EMIT failed(description); }

    double desiredAccuracy = -1.0;
    int permissionRequests = 0;
    int updateStarts = 0;

private:
    int m_authorization;
};
