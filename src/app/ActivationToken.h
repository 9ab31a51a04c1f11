// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>

#include <chrono>

namespace hourglide {

// The token a panel hands over (ProvideXdgActivationToken) just before the click it stands for
// reaches us (Activate, SecondaryActivate), so that a Wayland compositor lets the popover take the
// focus. It is good for that one opening: taken once, and only while fresh. A token left over from an
// earlier click (one that closed the popover, or was ignored) is older than what the user did since,
// and a compositor may then refuse the focus it asks for, where a new window without any would get it.
class ActivationToken final {
public:
    using Clock = std::chrono::steady_clock;
    // The host sends the token and the click together; anything older came with another click.
    static constexpr std::chrono::milliseconds freshFor{1000};

    void provide(const QString& token, Clock::time_point at = Clock::now());
    // The token if it came at most freshFor before at, else nothing; either way it is gone after.
    QString take(Clock::time_point at = Clock::now());

private:
    QString m_token;
    Clock::time_point m_providedAt;
};

} // namespace hourglide
