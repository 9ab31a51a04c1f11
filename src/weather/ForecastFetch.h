// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "OpenMeteoResponse.h"

#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace hourglide {

// One forecast request from the first hop to the decoded reply. Redirects are followed here rather
// than by Qt, so that every hop gets the transfer time-out, at most OpenMeteoClient::maximumRedirects
// are followed, and only to http or https (never from https to http). The whole request, all hops
// together, has one deadline. Lives as a child of the network access manager and deletes itself once
// the completion has run.
class ForecastFetch final : public QObject {
public:
    // response: the decoded reply, or none when the request or its decoding failed.
    using Completion = std::function<void(const std::optional<OpenMeteoResponse>& response)>;

    struct Limits {
        int transferTimeoutMs = 0;     // 0: none
        int wholeRequestTimeoutMs = 0; // 0: none
    };

    ForecastFetch(QNetworkAccessManager* network, const QNetworkRequest& request, Limits limits,
                  QPointer<QObject> context, Completion completion);

    void start();

private:
    void get(const QUrl& url);
    void onFinished(QNetworkReply* reply);
    void finish(const std::optional<OpenMeteoResponse>& response);
    void abortWhenTooLarge(QNetworkReply* reply, qint64 size);

    QNetworkAccessManager* m_network;
    QNetworkRequest m_request;
    Limits m_limits;
    QPointer<QObject> m_context;
    Completion m_completion;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    int m_redirects = 0;
    bool m_tooLarge = false;
};

} // namespace hourglide
