// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ActivationToken.h"

#include <utility>

namespace hourglide {

// Holds a single token with its arrival time: a newer one replaces both, and taking it empties the
// store before its age is checked.
void ActivationToken::provide(const QString& token, Clock::time_point at)
{
    m_token = token;
    m_providedAt = at;
}

QString ActivationToken::take(Clock::time_point at)
{
    QString token = std::exchange(m_token, QString());
    const auto age = at - m_providedAt;
    // Exactly 1000 ms still passes; a time before the arrival does not.
    if (age < Clock::duration::zero() || age > freshFor)
        return {};
    return token;
}

} // namespace hourglide
