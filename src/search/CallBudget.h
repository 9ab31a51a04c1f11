// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QHash>
#include <QString>

namespace hourglide::search {

// How many calls each caller may make: a burst at once, then a steady rate (a token bucket per
// caller), so one caller's flood is refused without keeping the others from an answer.
class CallBudget final {
public:
    CallBudget(int burst, int perSecond) : m_burst(burst), m_perSecond(perSecond) {}

    // Whether caller may make one more call at nowMs (a monotonic clock in milliseconds); the call
    // is counted when it may.
    bool admit(const QString& caller, qint64 nowMs);

private:
    struct Bucket {
        double tokens = 0;
        qint64 at = 0;
    };

    void forgetIdle(qint64 nowMs);

    int m_burst;
    int m_perSecond;
    QHash<QString, Bucket> m_buckets;
};

} // namespace hourglide::search
