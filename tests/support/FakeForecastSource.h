// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ForecastSource.h"

#include <QGeoCoordinate>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <optional>
#include <utility>

// A forecast source driven by the test. Unless told to hold them, requests are answered on a later
// event-loop turn with reply: none (the default) fails them, as a source without a network does.
class FakeForecastSource final : public hourglide::ForecastSource {
public:
    bool fetch(double latitude, double longitude, QObject* context, Completion completion) override
    {
        requests.append(QGeoCoordinate(latitude, longitude));
        Pending pending{QPointer<QObject>(context), std::move(completion)};
        if (hold) {
            m_pending.append(std::move(pending));
            return true;
        }
        QMetaObject::invokeMethod(
            context,
            [pending = std::move(pending), forecast = reply] {
                if (pending.context)
                    pending.completion(forecast);
            },
            Qt::QueuedConnection);
        return true;
    }

    int pendingCount() const { return int(m_pending.size()); }
    // Answers the oldest held request at once.
    void completeNext(const std::optional<hourglide::Forecast>& forecast)
    {
        if (m_pending.isEmpty())
            return;
        const Pending pending = m_pending.takeFirst();
        if (pending.context)
            pending.completion(forecast);
    }

    QList<QGeoCoordinate> requests;
    std::optional<hourglide::Forecast> reply;
    bool hold = false;

private:
    struct Pending {
        QPointer<QObject> context;
        Completion completion;
    };
    QList<Pending> m_pending;
};
