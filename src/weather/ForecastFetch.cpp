// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ForecastFetch.h"

#include "OpenMeteoClient.h"
#include "WeatherLog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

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

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Where a redirect may lead: http or https with a host, and never from https down to http.
bool mayFollow(const QUrl& from, const QUrl& to)
{
    if (!to.isValid() || to.host().isEmpty())
        return false;
    const QString scheme = to.scheme();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && from.scheme() == u"http";
}

} // namespace

ForecastFetch::ForecastFetch(QNetworkAccessManager* network, const QNetworkRequest& request, Limits limits,
                             QPointer<QObject> context, Completion completion)
    : QObject(network), m_network(network), m_request(request), m_limits(limits),
      m_context(std::move(context)), m_completion(std::move(completion))
{
    // Redirects are ours to follow, so the transfer time-out is set on every hop.
    m_request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Without a limit a server that accepts and never answers would hold the request forever.
    m_request.setTransferTimeout(m_limits.transferTimeoutMs);
    // The transfer time-out only notices silence: a server that trickles a byte now and then would keep
    // the request, and every later one queued behind it, alive for ever. So the whole request has a
    // deadline too, generous enough for a slow link.
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        qCWarning(lcWeather) << "forecast request abandoned after" << m_limits.wholeRequestTimeoutMs << "ms";
        if (m_reply)
            m_reply->abort();
    });
}

void ForecastFetch::start()
{
    if (m_limits.wholeRequestTimeoutMs > 0)
        m_deadline.start(m_limits.wholeRequestTimeoutMs);
    get(m_request.url());
}

void ForecastFetch::get(const QUrl& url)
{
    QNetworkRequest request = m_request;
    request.setUrl(url);
    QNetworkReply* reply = m_network->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
        abortWhenTooLarge(reply, std::max(received, total));
    });
    // Decompressed bytes can outgrow the transferred ones.
    connect(reply, &QIODevice::readyRead, this,
            [this, reply] { abortWhenTooLarge(reply, reply->bytesAvailable()); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void ForecastFetch::abortWhenTooLarge(QNetworkReply* reply, qint64 size)
{
    if (size > OpenMeteoClient::maximumReplyBytes && !m_tooLarge) {
        m_tooLarge = true;
        reply->abort();
    }
}

void ForecastFetch::onFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (!m_context) {
        deleteLater();
        return;
    }
    // The reply's error text can carry the address, and with it the coordinate: log only the code.
    if (m_tooLarge) {
        qCWarning(lcWeather) << "forecast request failed: the reply is larger than"
                             << OpenMeteoClient::maximumReplyBytes << "bytes";
        finish(std::nullopt);
        return;
    }
    if (!isHttpResponse(*reply)) {
        qCWarning(lcWeather) << "forecast request failed:" << reply->error();
        finish(std::nullopt);
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    if (isRedirect(status) && target.isValid()) {
        const QUrl next = reply->url().resolved(target.toUrl());
        if (m_redirects >= OpenMeteoClient::maximumRedirects) {
            qCWarning(lcWeather) << "forecast request failed: more than" << OpenMeteoClient::maximumRedirects
                                 << "redirects";
            finish(std::nullopt);
            return;
        }
        if (!mayFollow(reply->url(), next)) {
            qCWarning(lcWeather) << "forecast request failed: a redirect to" << next.scheme()
                                 << "address not followed";
            finish(std::nullopt);
            return;
        }
        ++m_redirects;
        get(next);
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.size() > OpenMeteoClient::maximumReplyBytes) {
        qCWarning(lcWeather) << "forecast request failed: the reply is larger than"
                             << OpenMeteoClient::maximumReplyBytes << "bytes";
        finish(std::nullopt);
        return;
    }
    const std::optional<OpenMeteoResponse> response = OpenMeteoResponse::decode(body);
    if (!response)
        qCWarning(lcWeather) << "forecast request failed: HTTP status" << status
                             << "with a body that is not a forecast";
    finish(response);
}

void ForecastFetch::finish(const std::optional<OpenMeteoResponse>& response)
{
    m_deadline.stop();
    deleteLater();
    if (m_context)
        m_completion(response);
}

} // namespace hourglide
