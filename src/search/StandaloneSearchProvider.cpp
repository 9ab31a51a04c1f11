// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StandaloneSearchProvider.h"

#include "ClockState.h"
#include "DefaultCities.h"
#include "SavedCityStore.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QLoggingCategory>
#include <QProcess>

// Answers desktop searches for a limited time and passes an activated result on to the panel
// clock. The idle timer runs between calls; an activation stops it, stores the request, starts the
// panel clock and sets the hand-over timer instead. Losing the bus name is the sign that the panel
// clock is up: a stored request is then sent to it, and without one the work is over. Timeouts,
// failures and the reply all end in finish, which emits finished once.
Q_DECLARE_LOGGING_CATEGORY(lcSearch)

namespace hourglide::search {

namespace {
// The list as the panel clock would show it: nothing usable stored means the default list.
QList<City> savedCities()
{
    QList<City> saved = SavedCityStore(ClockState::citiesKey).load();
    return saved.isEmpty() ? defaultCities() : saved;
}
} // namespace

StandaloneSearchProvider::StandaloneSearchProvider(const Clock& clock, QStringList clockCommand,
                                                   std::chrono::milliseconds idle, const QDBusConnection& bus,
                                                   QObject* parent)
    : QObject(parent), m_bus(bus), m_clockCommand(std::move(clockCommand)), m_provider(&savedCities, clock)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idle);
    connect(&m_idle, &QTimer::timeout, this, &StandaloneSearchProvider::finish);
    m_handOverTimer.setSingleShot(true);
    m_handOverTimer.setInterval(handOverWait);
    connect(&m_handOverTimer, &QTimer::timeout, this, [this] {
        qCWarning(lcSearch) << "the panel clock did not take over the search in time";
        finish();
    });
    // Counted from when the call has been answered: a slow answer does not eat into the wait.
    connect(
        &m_provider, &SearchProvider::called, this,
        [this] {
            // Starting a running timer begins the whole wait again, so it counts from the latest
            // call. This runs queued, possibly after handOver has stopped the idle timer; without
            // the check it would restart that timer and could end the process in the middle of a
            // hand-over.
            if (!m_handOverTimer.isActive() && !m_finished)
                m_idle.start();
        },
        Qt::QueuedConnection);
    connect(&m_provider, &SearchProvider::requested, this, &StandaloneSearchProvider::handOver);
    connect(&m_provider, &SearchProvider::nameLost, this, &StandaloneSearchProvider::nameLost);
}

bool StandaloneSearchProvider::start()
{
    if (!m_provider.publish(m_bus, SearchProvider::Ownership::Yield))
        return false;
    // Only started once the name is held; after a false return the caller should not wait for
    // finished.
    m_idle.start();
    return true;
}

void StandaloneSearchProvider::handOver(const SearchRequest& request)
{
    // The newest activation is the one the user meant.
    const bool starting = m_pending.has_value();
    // A later activation replaces the stored one but neither starts a second panel clock nor
    // extends the wait: of three quick activations, the third is passed on.
    m_pending = request;
    if (starting)
        return;
    m_idle.stop();
    m_handOverTimer.start();
    // Detached, so that the panel clock outlives this process. The check for an empty command must
    // come first, as first() needs an element.
    if (m_clockCommand.isEmpty() || !QProcess::startDetached(m_clockCommand.first(), m_clockCommand.mid(1))) {
        qCWarning(lcSearch) << "could not start the panel clock:" << m_clockCommand;
        finish();
    }
}

void StandaloneSearchProvider::nameLost()
{
    // The panel clock answers from now on: it gets what was asked of us meanwhile.
    if (m_pending) {
        // passOn gets a reference into m_pending, so the reset has to follow it. finish is left to
        // the reply; the hand-over timer keeps running and limits that wait too.
        passOn(*m_pending);
        m_pending.reset();
        return;
    }
    finish();
}

void StandaloneSearchProvider::passOn(const SearchRequest& request)
{
    // An empty result id stands for opening the search itself. LaunchSearch takes the terms and
    // the timestamp, ActivateResult the id before them.
    const bool launch = request.resultID.isEmpty();
    QDBusMessage call = QDBusMessage::createMethodCall(
        SearchProvider::busName(), SearchProvider::objectPath(),
        QStringLiteral("org.gnome.Shell.SearchProvider2"),
        launch ? QStringLiteral("LaunchSearch") : QStringLiteral("ActivateResult"));
    if (!launch)
        call << request.resultID;
    call << request.terms << request.timestamp;
    // Addressed by bus name, so it may only be sent once the panel clock owns that name; earlier
    // it would come back to this process.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        if (done->isError())
            qCWarning(lcSearch) << "the panel clock refused the search's activation:"
                                << done->error().message();
        done->deleteLater();
        finish();
    });
}

void StandaloneSearchProvider::finish()
{
    // More than one path can lead here, such as the hand-over timeout followed by a late reply.
    if (m_finished)
        return;
    m_finished = true;
    m_idle.stop();
    m_handOverTimer.stop();
    Q_EMIT finished();
}

} // namespace hourglide::search
