// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ReverseGeocoder.h"

#include <QCoreApplication>
#include <QGeoCoordinate>
#include <QList>
#include <QMetaObject>

#include <optional>
#include <utility>

// A reverse geocoder driven by the test. With an automatic reply set, every request completes on the
// next event-loop turn with it; otherwise requests wait until the test completes them in order.
class FakeReverseGeocoder final : public hourglide::ReverseGeocoder {
public:
    void reverseGeocode(const QGeoCoordinate& fix, Completion completion) override
    {
        requests.append(fix);
        if (!automaticReply) {
            m_pending.append(std::move(completion));
            return;
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completion = std::move(completion), places = *automaticReply] {
                completion(places, std::nullopt);
            },
            Qt::QueuedConnection);
    }

    int pendingCount() const { return int(m_pending.size()); }
    // Completes the oldest waiting request.
    void completeNext(const QList<hourglide::PlaceRecord>& places, const std::optional<QString>& error = {})
    {
        if (m_pending.isEmpty())
            return;
        Completion completion = m_pending.takeFirst();
        completion(places, error);
    }

    std::optional<QList<hourglide::PlaceRecord>> automaticReply;
    QList<QGeoCoordinate> requests;

private:
    QList<Completion> m_pending;
};
