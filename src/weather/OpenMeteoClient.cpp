// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OpenMeteoClient.h"

#include "BuildConfig.h"
#include "ForecastFetch.h"
#include "OpenMeteoResponse.h"
#include "WeatherLog.h"

#include <QLocale>
#include <QMetaObject>
#include <QNetworkAccessManager>

#include <cmath>

namespace hourglide {

namespace {

// Builds the address of a forecast request, starts the request and passes its reply on as a
// Forecast. When fetch returns false, no request was made and the completion is not called; once
// it returns true, a failure shows up as an empty result instead. The default base address is one
// shared string that each client copies when it is created, so changing it leaves existing clients
// as they were.
QString& defaultBaseUrl()
{
    static QString url = QString::fromUtf8(build::weatherBaseUrl);
    return url;
}

} // namespace

OpenMeteoClient::OpenMeteoClient(QNetworkAccessManager* network)
    : m_network(network), m_baseUrl(defaultBaseUrl())
{}

void OpenMeteoClient::setDefaultBaseUrlForTesting(const QString& baseUrl)
{
    defaultBaseUrl() = baseUrl;
}

QString OpenMeteoClient::coordinateText(double value)
{
    // Zero would otherwise fall under the 0.0001 limit and come out with an exponent. The
    // comparison treats -0.0 as equal to 0.0, so signbit has to recover the sign.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    if (magnitude < 0.0001 || magnitude >= 1e16)
        return QString::number(value, 'e', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    // The shortest form of a whole number has no point: 51 gives "51" and becomes "51.0".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<QUrl> OpenMeteoClient::forecastUrl(const QString& baseUrl, double latitude, double longitude)
{
    // A coordinate that is not finite would send "nan" or "inf" to the service.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    const QString text =
        baseUrl + QStringLiteral("/v1/forecast?latitude=") + coordinateText(latitude) +
        QStringLiteral("&longitude=") + coordinateText(longitude) +
        QStringLiteral("&current=temperature_2m,weather_code&daily=sunrise,sunset&timezone=auto");
    const QUrl url(text, QUrl::StrictMode);
    // A relative address can be valid too, so a base without a scheme or host has to be caught
    // separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool OpenMeteoClient::fetch(double latitude, double longitude, QObject* context, Completion completion)
{
    const std::optional<QUrl> url = forecastUrl(m_baseUrl, latitude, longitude);
    if (!url) {
        qCWarning(lcWeather) << "no forecast request: the coordinate is not finite or the base address"
                             << "makes no valid address";
        return false;
    }

    // Becomes null when the context is destroyed, so that a completion can be skipped once its
    // receiver is gone.
    const QPointer<QObject> guard(context);
    if (!m_network) {
        qCWarning(lcWeather) << "forecast request failed: no network access";
        // Queued so that the completion runs on a later event-loop turn and not inside this call,
        // before the caller has seen the return value.
        QMetaObject::invokeMethod(
            context,
            [guard, completion] {
                if (guard)
                    completion(std::nullopt);
            },
            Qt::QueuedConnection);
        return true;
    }

    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Hourglide/%1").arg(QString::fromUtf8(build::version)));
    auto* fetch = new ForecastFetch(
        m_network, request, {m_transferTimeoutMs, wholeRequestTimeout()}, guard,
        [completion = std::move(completion)](const std::optional<OpenMeteoResponse>& response) {
            completion(response ? std::optional(toForecast(*response)) : std::nullopt);
        });
    fetch->start();
    return true;
}

} // namespace hourglide
