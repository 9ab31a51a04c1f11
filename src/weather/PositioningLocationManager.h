// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "LocationManager.h"

#include <QPointer>

class QGeoPositionInfo;
class QGeoPositionInfoSource;

namespace hourglide {

// The location service on Qt Positioning (GeoClue2 on Linux desktops). Linux has no separate
// permission prompt: GeoClue's agent asks when the first request starts, so asking for permission
// starts updates; a position means allowed, an access error means refused.
class PositioningLocationManager final : public LocationManager {
    Q_OBJECT

public:
    // The platform's default source.
    static std::unique_ptr<PositioningLocationManager> createDefault();

    // Takes ownership of source; null means no location service.
    explicit PositioningLocationManager(QGeoPositionInfoSource* source, QObject* parent = nullptr);
    ~PositioningLocationManager() override;

    int authorizationStatus() const override { return m_authorization; }
    void setDesiredAccuracy(double metres) override;
    void requestWhenInUseAuthorization() override;
    void startUpdatingLocation() override;

private:
    void onPosition(const QGeoPositionInfo& position);
    void onError(int error);
    void setAuthorization(int authorization);

    QPointer<QGeoPositionInfoSource> m_source;
    int m_authorization;
    bool m_running = false;
};

} // namespace hourglide
