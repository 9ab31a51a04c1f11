// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ForecastClient.h"

#include "BuildConfig.h"

#include <QLocale>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <chrono>
#include <cmath>
#include <memory>

namespace hourglide {

namespace {

// Whether the reply is a complete HTTP response, whatever its status; its body is then decoded (and an
// error page fails as a reply that lacks the required members). Qt reports 400 and 418 as a protocol
// error, so those count only when a status line arrived.
bool isHttpResponse(const QNetworkReply& reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return true;
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

QString& defaultBaseUrl()
{
    static QString url = QString::fromUtf8(build::weatherBaseUrl);
    return url;
}

} // namespace

ForecastClient::ForecastClient(QNetworkAccessManager* network)
    : m_network(network), m_baseUrl(defaultBaseUrl())
{}

void ForecastClient::setDefaultBaseUrlForTesting(const QString& baseUrl)
{
    defaultBaseUrl() = baseUrl;
}

QString ForecastClient::coordinateText(double value)
{
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    const double magnitude = std::fabs(value);
    if (magnitude < 0.0001 || magnitude >= 1e16)
        return QString::number(value, 'e', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

std::optional<QUrl> ForecastClient::forecastUrl(const QString& baseUrl, double latitude, double longitude)
{
    // A coordinate that is not finite would send "nan" or "inf" to the service.
    if (!std::isfinite(latitude) || !std::isfinite(longitude))
        return std::nullopt;
    const QString text =
        baseUrl + QStringLiteral("/v1/forecast?latitude=") + coordinateText(latitude) +
        QStringLiteral("&longitude=") + coordinateText(longitude) +
        QStringLiteral("&current=temperature_2m,weather_code&daily=sunrise,sunset&timezone=auto");
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool ForecastClient::fetch(double latitude, double longitude, QObject* context, Completion completion) const
{
    const std::optional<QUrl> url = forecastUrl(m_baseUrl, latitude, longitude);
    if (!url)
        return false;

    const QPointer<QObject> guard(context);
    if (!m_network) {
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
    // Without a limit a server that accepts and never answers would hold the request forever.
    request.setTransferTimeout(m_transferTimeoutMs);

    QNetworkReply* reply = m_network->get(request);
    // The transfer time-out only notices silence: a server that trickles a byte now and then would keep
    // the request, and every later one queued behind it, alive for ever. So the whole request has a
    // deadline too, generous enough for a slow link.
    if (m_transferTimeoutMs > 0) {
        QTimer::singleShot(std::chrono::milliseconds(qint64(m_transferTimeoutMs) * wholeRequestTimeoutFactor),
                           reply, [reply] { reply->abort(); });
    }
    auto tooLarge = std::make_shared<bool>(false);
    const auto abortWhenTooLarge = [reply, tooLarge](qint64 size) {
        if (size > maximumReplyBytes && !*tooLarge) {
            *tooLarge = true;
            reply->abort();
        }
    };
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, reply,
        [abortWhenTooLarge](qint64 received, qint64 total) { abortWhenTooLarge(std::max(received, total)); });
    // Decompressed bytes can outgrow the transferred ones.
    QObject::connect(reply, &QIODevice::readyRead, reply,
                     [reply, abortWhenTooLarge] { abortWhenTooLarge(reply->bytesAvailable()); });
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, tooLarge, guard, completion] {
        reply->deleteLater();
        if (!guard)
            return;
        if (*tooLarge || !isHttpResponse(*reply)) {
            completion(std::nullopt);
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.size() > maximumReplyBytes) {
            completion(std::nullopt);
            return;
        }
        completion(OpenMeteoResponse::decode(body));
    });
    return true;
}

} // namespace hourglide
