// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SearchProvider.h"

#include "BuildConfig.h"
#include "Clock.h"
#include "PlaceSearch.h"
#include "SearchResults.h"
#include "TimeServices.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusServiceWatcher>
#include <QLoggingCategory>

// Answers the desktop's searches over D-Bus and turns a chosen result into a request to open the
// panel clock. Each bus slot first passes admit, which charges the caller's budget, then runs the
// plain method that does the work and can also be called directly. Answers are built from the city
// list and time fetched at each call, while activations and launched searches end in request,
// which spaces them out. Bus calls reach the object only once publish has exported it.
Q_LOGGING_CATEGORY(lcSearch, "hourglide.search")

namespace hourglide::search {

namespace {
// GNOME Shell asks twice per keystroke (results, then their texts); a fast typist stays far below.
constexpr int callBurst = 60;
// A caller that has used its 60 calls gets one back about every 33 ms, and the full burst after 2
// seconds.
constexpr int callsPerSecond = 30;

// The terms as they are handed on with a request: none when they are more than a search looks at.
QStringList termsToHandOn(const QStringList& terms)
{
    return queryFor(terms).isEmpty() ? QStringList() : terms;
}
} // namespace

QString SearchProvider::busName()
{
    return QString::fromLatin1(build::appID) + QStringLiteral(".SearchProvider");
}

QString SearchProvider::objectPath()
{
    // An application id of a.b.C gives /a/b/C/SearchProvider.
    return QLatin1Char('/') + QString::fromLatin1(build::appID).replace(QLatin1Char('.'), QLatin1Char('/')) +
           QStringLiteral("/SearchProvider");
}

SearchProvider::SearchProvider(CitySource cities, const Clock& clock, QObject* parent)
    : QObject(parent), m_cities(std::move(cities)), m_clock(clock), m_bus(QString()),
      m_budget(callBurst, callsPerSecond)
{
    // QtDBus can send the list of maps that GetResultMetas returns only once its type is
    // registered.
    qDBusRegisterMetaType<QList<QVariantMap>>();
    m_uptime.start();
}

SearchProvider::~SearchProvider()
{
    if (!m_published)
        return;
    m_bus.unregisterObject(objectPath());
    m_bus.unregisterService(busName());
}

bool SearchProvider::publish(const QDBusConnection& bus, Ownership ownership)
{
    if (m_published)
        return true;
    if (!bus.isConnected() || !bus.interface())
        return false;
    m_bus = bus;
    // The object is exported before the name is claimed, so whoever finds the name finds the
    // object behind it too.
    if (!m_bus.registerObject(objectPath(), this, QDBusConnection::ExportScriptableSlots)) {
        qCWarning(lcSearch) << "could not export the search provider at" << objectPath();
        return false;
    }
    const bool takeOver = ownership == Ownership::TakeOver;
    // TakeOver replaces a holder that allows it and cannot be replaced itself; Yield takes only a
    // free name, never queues for it, and gives way to a later TakeOver.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(busName(),
                                           takeOver ? QDBusConnectionInterface::ReplaceExistingService
                                                    : QDBusConnectionInterface::DontQueueService,
                                           takeOver ? QDBusConnectionInterface::DontAllowReplacement
                                                    : QDBusConnectionInterface::AllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        qCWarning(lcSearch) << "the bus name" << busName() << "is taken";
        m_bus.unregisterObject(objectPath());
        return false;
    }
    m_published = true;
    auto* watcher = new QDBusServiceWatcher(busName(), m_bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& owner) {
                // A name left with no owner at all counts as lost too.
                if (owner != m_bus.baseService())
                    Q_EMIT nameLost();
            });
    return true;
}

QStringList SearchProvider::initialResultSet(const QStringList& terms) const
{
    const QString query = queryFor(terms);
    if (query.isEmpty())
        return {};
    return resultIDs(query, m_cities(), m_clock.now(), PlaceSearch::bundled());
}

QList<QVariantMap> SearchProvider::resultMetas(const QStringList& ids) const
{
    QList<QVariantMap> replies;
    const QList<City> cities = m_cities();
    // The qualifier picks the free function; without it the call would find this class's own
    // method.
    for (const ResultMeta& meta :
         search::resultMetas(ids, cities, m_clock.now(), time::systemZone(), PlaceSearch::bundled())) {
        replies.append({{QStringLiteral("id"), meta.id},
                        {QStringLiteral("name"), meta.name},
                        {QStringLiteral("description"), meta.description}});
    }
    return replies;
}

void SearchProvider::activateResult(const QString& id, const QStringList& terms, uint timestamp)
{
    const QList<City> cities = m_cities();
    const std::optional<ResultCity> city = resolve(id, cities, PlaceSearch::bundled());
    if (!city) {
        qCDebug(lcSearch) << "activated a result that names nothing";
        return;
    }
    SearchRequest request;
    if (city->saved) {
        request.opens = SearchRequest::Opens::Anchor;
        request.name = city->name;
        request.zoneID = time::identifierOf(city->zone);
    } else {
        // An unsaved place keeps the default AddPanel, and the search there starts from the typed
        // terms, not from the place's name.
        request.query = queryFor(terms);
    }
    request.resultID = id;
    request.terms = termsToHandOn(terms);
    request.timestamp = timestamp;
    this->request(std::move(request));
}

// Leaves resultID empty, which marks the request as a search, and is emitted even when the query
// is empty. It shares its gap with activateResult.
void SearchProvider::launchSearch(const QStringList& terms, uint timestamp)
{
    SearchRequest request;
    request.query = queryFor(terms);
    request.terms = termsToHandOn(terms);
    request.timestamp = timestamp;
    this->request(std::move(request));
}

void SearchProvider::request(SearchRequest request)
{
    // The timer is invalid before the first request, so that one passes. Dropped requests do not
    // restart it: with a 500 ms gap, of requests at 0, 400 and 600 ms the first and third are
    // emitted.
    if (m_sinceRequest.isValid() && m_sinceRequest.elapsed() < m_activationGap.count())
        return;
    m_sinceRequest.start();
    Q_EMIT requested(request);
}

bool SearchProvider::admit()
{
    if (!calledFromDBus())
        return true;
    Q_EMIT called();
    if (m_budget.admit(message().service(), m_uptime.elapsed()))
        return true;
    // Sending the error also marks the reply as handled, so the empty value the slot then returns
    // does not go out as a second answer.
    sendErrorReply(QDBusError::LimitsExceeded, QStringLiteral("Too many calls; try again in a moment"));
    return false;
}

QStringList SearchProvider::GetInitialResultSet(const QStringList& terms)
{
    return admit() ? initialResultSet(terms) : QStringList();
}

QStringList SearchProvider::GetSubsearchResultSet(const QStringList& previousResults,
                                                  const QStringList& terms)
{
    // Searching afresh costs no more than filtering what the caller says it got before.
    Q_UNUSED(previousResults);
    return admit() ? initialResultSet(terms) : QStringList();
}

QList<QVariantMap> SearchProvider::GetResultMetas(const QStringList& identifiers)
{
    return admit() ? resultMetas(identifiers) : QList<QVariantMap>();
}

void SearchProvider::ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp)
{
    if (admit())
        activateResult(identifier, terms, timestamp);
}

void SearchProvider::LaunchSearch(const QStringList& terms, uint timestamp)
{
    if (admit())
        launchSearch(terms, timestamp);
}

} // namespace hourglide::search
