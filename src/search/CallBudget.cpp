// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CallBudget.h"

#include <algorithm>

namespace hourglide::search {

namespace {
// Callers remembered at most; a caller whose bucket has filled up again is forgotten first.
constexpr qsizetype maxCallers = 256;
} // namespace

bool CallBudget::admit(const QString& caller, qint64 nowMs)
{
    if (!m_buckets.contains(caller) && m_buckets.size() >= maxCallers) {
        forgetIdle(nowMs);
        // So many callers busy at once are a flood themselves: the ones known keep their budget.
        if (m_buckets.size() >= maxCallers)
            return false;
    }
    auto bucket = m_buckets.find(caller);
    if (bucket == m_buckets.end())
        bucket = m_buckets.insert(caller, Bucket{double(m_burst), nowMs});
    const double refill = double(std::max<qint64>(0, nowMs - bucket->at)) * m_perSecond / 1000.0;
    bucket->tokens = std::min(double(m_burst), bucket->tokens + refill);
    bucket->at = nowMs;
    if (bucket->tokens < 1.0)
        return false;
    bucket->tokens -= 1.0;
    return true;
}

void CallBudget::forgetIdle(qint64 nowMs)
{
    const qint64 fillMs = m_perSecond > 0 ? qint64(m_burst) * 1000 / m_perSecond : 0;
    m_buckets.removeIf([&](const auto& entry) { return nowMs - entry.value().at >= fillMs; });
}

} // namespace hourglide::search
