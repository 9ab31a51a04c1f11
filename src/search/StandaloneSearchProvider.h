// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "SearchProvider.h"

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <optional>

namespace hourglide {

class Clock;

namespace search {

// The search provider as a process of its own, which the bus starts when the desktop searches and
// no panel clock answers. It reads the saved list at each search and shows nothing; it ends after a
// while without calls, or when the panel clock takes its bus name. Activating a result starts the
// panel clock and hands the activation over to it once it has taken the name.
class StandaloneSearchProvider final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds defaultIdle{15000};
    // How long a hand-over waits for the panel clock to come up.
    static constexpr std::chrono::milliseconds handOverWait{20000};

    // clock: borrowed, must outlive this. clockCommand: the program and arguments that start the
    // panel clock.
    StandaloneSearchProvider(const Clock& clock, QStringList clockCommand,
                             std::chrono::milliseconds idle = defaultIdle,
                             const QDBusConnection& bus = QDBusConnection::sessionBus(),
                             QObject* parent = nullptr);

    // Takes the bus name; false when the bus cannot be used or another provider answers already.
    bool start();

    SearchProvider* provider() { return &m_provider; }

Q_SIGNALS:
    // Idle, replaced, or done handing over: the process may end.
    void finished();

private:
    void handOver(const SearchRequest& request);
    void nameLost();
    void passOn(const SearchRequest& request);
    void finish();

    QDBusConnection m_bus;
    QStringList m_clockCommand;
    SearchProvider m_provider;
    QTimer m_idle;
    QTimer m_handOverTimer;
    std::optional<SearchRequest> m_pending;
    bool m_finished = false;
};

} // namespace search
} // namespace hourglide
