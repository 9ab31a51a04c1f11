// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ForecastSource.h"

#include <QGeoCoordinate>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace hourglide {

// Forecasts from Open-Meteo: one GET of its forecast endpoint per request, through a network access
// manager handed in from outside, its reply decoded as OpenMeteoResponse.
class OpenMeteoClient final : public ForecastSource {
public:
    static constexpr qint64 maximumReplyBytes = 1024 * 1024;
    // A request still unfinished after this many transfer time-outs is abandoned.
    static constexpr int wholeRequestTimeoutFactor = 4;
    // Redirects followed before a request fails, each to http or https only.
    static constexpr int maximumRedirects = 3;

    explicit OpenMeteoClient(QNetworkAccessManager* network);

    // Points every client created afterwards at another base address. Only test programs call this
    // (to reach a loopback server); the product always uses the build setting.
    static void setDefaultBaseUrlForTesting(const QString& baseUrl);

    // The build's base address unless a test points the client at a loopback server.
    QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString& baseUrl) { m_baseUrl = baseUrl; }
    // The longest silence on any hop of a request.
    int transferTimeout() const { return m_transferTimeoutMs; }
    void setTransferTimeout(int milliseconds) { m_transferTimeoutMs = milliseconds; }
    // The longest a request may take, all hops together: wholeRequestTimeoutFactor transfer
    // time-outs unless set; 0 with a transfer time-out of 0.
    int wholeRequestTimeout() const
    {
        return m_wholeRequestTimeoutMs > 0 ? m_wholeRequestTimeoutMs
                                           : m_transferTimeoutMs * wholeRequestTimeoutFactor;
    }
    void setWholeRequestTimeout(int milliseconds) { m_wholeRequestTimeoutMs = milliseconds; }

    // Starts the GET and returns true, or returns false without a request when the coordinate is not
    // finite or makes no valid URL.
    bool fetch(double latitude, double longitude, QObject* context, Completion completion) override;

    // The shortest text that reads back as the same double, always with a digit after the point and
    // with an exponent below 0.0001: 48.8566, 51.0, -1.0, 5e-05.
    static QString coordinateText(double value);
    // base + "/v1/forecast?latitude=…&longitude=…&current=…&daily=…&timezone=auto", or none when
    // a coordinate is not finite or the text is no valid URL.
    static std::optional<QUrl> forecastUrl(const QString& baseUrl, double latitude, double longitude);

private:
    QPointer<QNetworkAccessManager> m_network;
    QString m_baseUrl;
    int m_transferTimeoutMs = QNetworkRequest::DefaultTransferTimeoutConstant;
    int m_wholeRequestTimeoutMs = 0;
};

} // namespace hourglide
