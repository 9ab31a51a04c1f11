// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Clock.h"
#include "SearchBus.h"
#include "SearchProvider.h"
#include "SearchResults.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QTest>

#include <memory>

using namespace hourglide;
using namespace hourglide::search;
using hourglide::test::SearchCaller;
using hourglide::test::utc;

namespace {

// The id of a saved city is "saved:", its zone and its name. Tests that use this one rely on
// init() storing Tokyo under exactly this name and zone.
const QString tokyoID = QStringLiteral("saved:Asia/Tokyo:Tokyo");

// Gives an empty string for a reply that is no error, so comparing it with an error name also
// fails when the call was accepted.
QString errorOf(const QDBusMessage& reply)
{
    return reply.type() == QDBusMessage::ErrorMessage ? reply.errorName() : QString();
}

} // namespace

// The provider on a private bus as GNOME Shell calls it: the replies, the activations, who keeps
// the bus name, and callers that send what no shell would.
class TestSearchProvider final : public QObject {
    Q_OBJECT

private:
    // A Friday: 20:57 in Zagreb and 04:57 on Saturday in Tokyo. The "Tomorrow (Sat)" expected
    // below depends on this instant.
    ManualClock m_clock{utc("2026-12-18T19:57:00Z")};
    // Read by the provider through the function given in init(), so a test can change it between
    // two calls. It and the clock are declared before the provider and so outlive it.
    QList<City> m_cities;
    std::unique_ptr<SearchProvider> m_provider;
    std::unique_ptr<SearchCaller> m_shell;

    // The provider answers again after whatever came before.
    void stillAnswers() { QCOMPARE(m_shell->results({"tokyo"}).value(0), tokyoID); }

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so no activation or call
    // count carries over from one row to the next.
    void init()
    {
        m_cities = {City::make("Zagreb", QTimeZone("Europe/Zagreb"), {}),
                    City::make("Tokyo", QTimeZone("Asia/Tokyo"), {})};
        // The function captures this and returns the list as it is when called, not as it was when
        // the provider was made.
        m_provider = std::make_unique<SearchProvider>([this] { return m_cities; }, m_clock);
        // With no gap, each activation counts by itself. The test of merged activations sets the
        // default gap again.
        m_provider->setActivationGap(std::chrono::milliseconds(0));
        // If the name cannot be had, the check fails here and Qt Test skips the test function,
        // rather than letting it talk to some other owner.
        QVERIFY(m_provider->publish(QDBusConnection::sessionBus(), SearchProvider::Ownership::TakeOver));
        m_shell = std::make_unique<SearchCaller>("shell");
    }
    void cleanup()
    {
        // The caller goes before the provider it calls. A test may already have reset the
        // provider; resetting an empty pointer does nothing.
        m_shell.reset();
        m_provider.reset();
    }

    void tokyoWithItsTime()
    {
        const QStringList ids = m_shell->results({"tokyo"});
        // value(0) gives an empty string for an empty list, so a search without results fails the
        // comparison instead of reading past the end.
        QCOMPARE(ids.value(0), tokyoID);
        const QString time = m_clock.now().toTimeZone(QTimeZone("Asia/Tokyo")).toString("HH:mm");
        // The caller flattens a meta to "id|name|description". The time is worked out from the
        // same clock, here 04:57; +8h is Tokyo's UTC+9 against a local zone at UTC+1.
        QCOMPARE(m_shell->metas(ids).value(0),
                 tokyoID + "|Tokyo " + time + "|Tomorrow (Sat), +8h, Asia/Tokyo");
        QCOMPARE(m_shell->metas(ids).size(), ids.size());
        // A later search, whatever it says came before, is answered as a first one.
        const QDBusMessage sub =
            m_shell->call("GetSubsearchResultSet", {QStringList(10000, "bogus"), QStringList{"tok"}});
        QCOMPARE(sub.arguments().value(0).toStringList(), m_shell->results({"tok"}));
        // The list is read at each search.
        m_cities.removeLast();
        // removeLast() dropped Tokyo, which init() stores second. Only the saved id has to be
        // gone: the catalog may still answer the same word under an id of its own.
        QVERIFY(!m_shell->results({"tokyo"}).contains(tokyoID));
        // An id handed out before the city was removed gets an empty list, not an error.
        QCOMPARE(m_shell->metas({tokyoID}), QStringList());
    }

    void wrongArgumentsGetAnError_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        // The arguments travel with the D-Bus types of their variants, so 42 goes out as an
        // integer where a list of strings is expected.
        QTest::addRow("a number for the terms") << "GetInitialResultSet" << QVariantList{42};
        QTest::addRow("a string for the terms") << "GetInitialResultSet" << QVariantList{"tokyo"};
        QTest::addRow("no terms") << "GetInitialResultSet" << QVariantList{};
        QTest::addRow("one list too many")
            << "GetInitialResultSet" << QVariantList{QStringList{"a"}, QStringList{"b"}};
        QTest::addRow("subsearch without terms") << "GetSubsearchResultSet" << QVariantList{QStringList{}};
        QTest::addRow("metas of a number") << "GetResultMetas" << QVariantList{7};
        QTest::addRow("activate without terms") << "ActivateResult" << QVariantList{tokyoID};
        // The count is right here and only the type of the first argument is wrong; the row above
        // has the right type but too few arguments.
        QTest::addRow("activate a number") << "ActivateResult" << QVariantList{1, QStringList{}, 0u};
        QTest::addRow("timestamp as text") << "LaunchSearch" << QVariantList{QStringList{"x"}, "now"};
        QTest::addRow("no such method") << "GetEverything" << QVariantList{};
    }
    void wrongArgumentsGetAnError()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QSignalSpy requested(m_provider.get(), &SearchProvider::requested);
        // A method is looked up by its name together with its argument types, so a wrong signature
        // gets the same error as a name that does not exist.
        QCOMPARE(errorOf(m_shell->call(method, arguments)),
                 QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"));
        // The refusal comes before any handling: not even the rows with a usable id or terms lead
        // to a request.
        QCOMPARE(requested.size(), 0);
        stillAnswers();
    }

    void hugeArgumentsGetLittle_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QStringList>("reply");
        const QString megabyte(1 << 20, 'x');
        // One "tokyo" would find the city; it is the number of terms that empties the answer.
        QTest::addRow("ten thousand terms")
            << "GetInitialResultSet" << QVariantList{QStringList(10000, "tokyo")} << QStringList();
        QTest::addRow("a megabyte term")
            << "GetInitialResultSet" << QVariantList{QStringList{megabyte}} << QStringList();
        QTest::addRow("ten thousand unknown ids")
            << "GetResultMetas" << QVariantList{QStringList(10000, "saved:x:y")} << QStringList();
        QTest::addRow("a megabyte id")
            << "GetResultMetas" << QVariantList{QStringList{megabyte}} << QStringList();
    }
    void hugeArgumentsGetLittle()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QStringList, reply);
        const QDBusMessage answer = m_shell->call(method, arguments);
        // Too much input is answered with an ordinary, empty reply, unlike wrong types, which get
        // an error.
        QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
        // Metas come back as a list of maps, which toStringList() cannot read, so these rows check
        // the count and leave the reply column unused.
        if (method == "GetResultMetas")
            QCOMPARE(qdbus_cast<QList<QVariantMap>>(answer.arguments().value(0)).size(), 0);
        else
            QCOMPARE(answer.arguments().value(0).toStringList(), reply);
        stillAnswers();
    }

    void activating_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("anchor");
        QTest::addColumn<QString>("query");
        // The expected query is empty although "tok" was typed: a saved city is named by its name
        // and zone instead.
        QTest::addRow("a saved city: the anchor")
            << "ActivateResult" << QVariantList{tokyoID, QStringList{"tok"}, 7u} << true << "";
        // The query is what was typed, "Osa", and not the name of the city behind the id.
        QTest::addRow("a catalog city: the add panel")
            << "ActivateResult" << QVariantList{"catalog:146", QStringList{"Osa"}, 7u} << false << "Osa";
        QTest::addRow("the search itself: the add panel")
            << "LaunchSearch" << QVariantList{QStringList{"new", "york"}, 7u} << false << "new york";
        QTest::addRow("ten thousand terms: an empty add panel")
            << "LaunchSearch" << QVariantList{QStringList(10000, "x"), 7u} << false << "";
    }
    void activating()
    {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, anchor);
        QFETCH(QString, query);
        QSignalSpy requested(m_provider.get(), &SearchProvider::requested);
        QCOMPARE(m_shell->call(method, arguments).type(), QDBusMessage::ReplyMessage);
        // Counted straight after the reply without waiting, so the request has to be emitted by
        // the time the caller has its answer. It also guards the first() below.
        QCOMPARE(requested.size(), 1);
        const auto request = requested.first().first().value<SearchRequest>();
        QCOMPARE(request.opens == SearchRequest::Opens::Anchor, anchor);
        QCOMPARE(request.query, query);
        QCOMPARE(request.timestamp, 7u);
        if (anchor) {
            QCOMPARE(request.name, QStringLiteral("Tokyo"));
            QCOMPARE(request.zoneID, QStringLiteral("Asia/Tokyo"));
        }
        // Handed on as it came, but never more terms than a search looks at.
        QCOMPARE(request.terms.size() <= maxTerms, true);
    }

    void activatingWhatNamesNothingDoesNothing()
    {
        QSignalSpy requested(m_provider.get(), &SearchProvider::requested);
        // An id without a known prefix, a well-formed one for a row that does not exist, and a
        // megabyte of text: each gets a normal reply, since the caller did nothing wrong in form.
        for (const QString& id : {QString("bogus"), QString("catalog:99999"), QString(1 << 20, 's')})
            QCOMPARE(m_shell->call("ActivateResult", {id, QStringList{"x"}, 0u}).type(),
                     QDBusMessage::ReplyMessage);
        QCOMPARE(requested.size(), 0);
    }

    void activationsCloseTogetherAreOne()
    {
        m_provider->setActivationGap(SearchProvider::defaultActivationGap);
        QSignalSpy requested(m_provider.get(), &SearchProvider::requested);
        // Sent without waiting for replies, so that all twenty fall within one gap.
        for (int i = 0; i < 20; ++i)
            m_shell->bus().asyncCall(SearchCaller::message("ActivateResult", {tokyoID, QStringList{}, 0u}));
        // D-Bus keeps the order of one sender's messages, so once this later search is answered
        // the activations before it have been delivered and can be counted.
        stillAnswers();
        QCOMPARE(requested.size(), 1);
    }

    void aFloodIsRefusedAndOthersStillAnswered()
    {
        // A connection of its own makes it a different caller on the bus from the shell, which is
        // what the last check needs.
        SearchCaller flooder("flooder");
        QList<QDBusPendingCall> calls;
        for (int i = 0; i < 400; ++i)
            calls.append(
                flooder.bus().asyncCall(SearchCaller::message("GetInitialResultSet", {QStringList{"to"}})));
        // The provider lives in this process and needs a running event loop to answer; this keeps
        // it running until every call has a reply or the time is up.
        QTRY_VERIFY(std::all_of(calls.begin(), calls.end(),
                                [](const QDBusPendingCall& c) { return c.isFinished(); }));
        const auto refused = std::count_if(calls.begin(), calls.end(), [](const QDBusPendingCall& c) {
            return c.isError() && c.error().type() == QDBusError::LimitsExceeded;
        });
        // More than half must be refused. The exact number is left open and printed on failure.
        QVERIFY2(refused > 200, qPrintable(QString::number(refused)));
        // Calls within the allowance are answered normally, and LimitsExceeded is the only error
        // the others may get.
        QVERIFY(std::none_of(calls.begin(), calls.end(), [](const QDBusPendingCall& c) {
            return c.isError() && c.error().type() != QDBusError::LimitsExceeded;
        }));
        // The shell, another caller, is not held back by it.
        stillAnswers();
    }

    void thePanelClockTakesTheNameOver()
    {
        // Frees the name init() took. Otherwise the yielding provider below would not get it.
        m_provider.reset();
        const QString standaloneBus = QStringLiteral("standalone");
        // The bus gives a name to a connection, not to an object. The two providers need separate
        // connections for one to lose the name to the other.
        QDBusConnection standaloneConnection =
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, standaloneBus);
        {
            // This block ends the providers before their named connection is closed below.
            SearchProvider standalone([this] { return m_cities; }, m_clock);
            QVERIFY(standalone.publish(standaloneConnection, SearchProvider::Ownership::Yield));
            QSignalSpy lost(&standalone, &SearchProvider::nameLost);
            // A second one that would yield does not get it.
            SearchProvider another([this] { return m_cities; }, m_clock);
            QVERIFY(!another.publish(m_shell->bus(), SearchProvider::Ownership::Yield));

            SearchProvider clock([this] { return m_cities; }, m_clock);
            QVERIFY(clock.publish(QDBusConnection::sessionBus(), SearchProvider::Ownership::TakeOver));
            // The loss is reported by a signal from the bus, so the event loop has to run before
            // it can be seen.
            QVERIFY(lost.wait());
            // The owner must be the connection the clock published on, which shows that the name
            // moved and was not merely given up.
            QCOMPARE(
                QDBusConnection::sessionBus().interface()->serviceOwner(SearchProvider::busName()).value(),
                QDBusConnection::sessionBus().baseService());
            stillAnswers();
            // Once the panel clock has it, a provider the bus would start cannot take it.
            SearchProvider late([this] { return m_cities; }, m_clock);
            QVERIFY(!late.publish(m_shell->bus(), SearchProvider::Ownership::Yield));
        }
        QDBusConnection::disconnectFromBus(standaloneBus);
    }
};

QTEST_GUILESS_MAIN(TestSearchProvider)
#include "test_search_provider.moc"
