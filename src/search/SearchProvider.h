// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CallBudget.h"
#include "City.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace hourglide {

class Clock;
class PlaceSearch;

namespace search {

// What activating a search result asks the panel clock to open.
struct SearchRequest {
    enum class Opens {
        Anchor,   // the popover, with a saved city as the anchor
        AddPanel, // the popover's add panel, searching for query
    };
    Opens opens = Opens::AddPanel;
    // Anchor: the saved city by its name and zone id (a City's id is not shared between processes).
    QString name;
    QString zoneID;
    // AddPanel
    QString query;
    // The call as it came, to hand it on to another provider: the result (empty: the search itself,
    // LaunchSearch), the terms and the desktop's timestamp.
    QString resultID;
    QStringList terms;
    uint timestamp = 0;
};

// GNOME Shell's search provider (org.gnome.Shell.SearchProvider2) over the user's cities, the
// catalog and the place table. Whatever a caller sends, each answer stays small and cheap: terms,
// ids and their lengths are capped (SearchResults.h), a call with the wrong arguments gets Qt's
// error reply, and a caller that floods gets "LimitsExceeded" until it slows down.
class SearchProvider final : public QObject, public QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Shell.SearchProvider2")
public:
    using CitySource = std::function<QList<City>()>;

    static QString busName();
    static QString objectPath();

    // Which of two processes keeps the bus name: the panel clock takes it over from a provider the
    // bus started, which yields it and ends.
    enum class Ownership { TakeOver, Yield };

    // cities: the user's list, asked for at each search; clock: borrowed, must outlive the provider.
    SearchProvider(CitySource cities, const Clock& clock, QObject* parent = nullptr);
    ~SearchProvider() override;

    // Activations closer together than this are taken as one: more would only pull the popover about.
    static constexpr std::chrono::milliseconds defaultActivationGap{500};
    void setActivationGap(std::chrono::milliseconds gap) { m_activationGap = gap; }

    // Exports the provider and takes the bus name; false when the bus cannot be used or (Yield)
    // another process holds the name.
    bool publish(const QDBusConnection& bus, Ownership ownership);

    // The answers, as the bus methods give them to an admitted caller.
    QStringList initialResultSet(const QStringList& terms) const;
    QList<QVariantMap> resultMetas(const QStringList& ids) const;
    // Emits requested for a result that names something; an activation soon after the last one
    // is ignored.
    void activateResult(const QString& id, const QStringList& terms, uint timestamp);
    void launchSearch(const QStringList& terms, uint timestamp);

public Q_SLOTS:
    // The bus methods.
    Q_SCRIPTABLE QStringList GetInitialResultSet(const QStringList& terms);
    Q_SCRIPTABLE QStringList GetSubsearchResultSet(const QStringList& previousResults,
                                                   const QStringList& terms);
    Q_SCRIPTABLE QList<QVariantMap> GetResultMetas(const QStringList& identifiers);
    Q_SCRIPTABLE void ActivateResult(const QString& identifier, const QStringList& terms, uint timestamp);
    Q_SCRIPTABLE void LaunchSearch(const QStringList& terms, uint timestamp);

Q_SIGNALS:
    void requested(const hourglide::search::SearchRequest& request);
    // Any call from the bus, answered or refused.
    void called();
    // Another process has taken the bus name from this one.
    void nameLost();

private:
    // Counts a call from the bus; false (with the error sent) when its caller is over budget.
    bool admit();
    void request(SearchRequest request);

    CitySource m_cities;
    const Clock& m_clock;
    QDBusConnection m_bus;
    bool m_published = false;
    CallBudget m_budget;
    QElapsedTimer m_uptime;
    QElapsedTimer m_sinceRequest;
    std::chrono::milliseconds m_activationGap = defaultActivationGap;
};

} // namespace search
} // namespace hourglide

Q_DECLARE_METATYPE(hourglide::search::SearchRequest)
