// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LoopbackHttpServer.h"
#include "OpenMeteoClient.h"
#include "TestData.h"
#include "WaitFor.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

using namespace hourglide;

using hourglide::test::readTestData;

namespace {

// The whole reply is built by hand: an empty body and a closed connection end each hop, so the
// next request needs a new connection. The location goes in unescaped and must hold no line
// breaks.
QByteArray redirect(int status, const QByteArray& location)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

// Serves both as a redirect target and as the expected request line, so its coordinates must match
// the ones fetch passes.
const QByteArray forecastPath = "/v1/forecast?latitude=48.8566&longitude=2.3522&current=temperature_2m,"
                                "weather_code&daily=sunrise,sunset&timezone=auto";

using Behaviours = QList<LoopbackHttpServer::Behaviour>;

// An empty response alone could mean no answer yet or a failed request; done tells the two apart,
// so tests wait for it before they look at response.
struct Outcome {
    bool done = false;
    std::optional<Forecast> response;
};

} // namespace

// Redirects of the forecast request: each hop keeps the transfer time-out, only a few are followed,
// and only to http or https.
class TestForecastRedirects final : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // Fetches through first, whose replies may send the client on to second.
    std::shared_ptr<Outcome> fetch(const LoopbackHttpServer& first)
    {
        // The client is destroyed when fetch returns, before a test starts waiting, so the request
        // must be able to finish without it.
        OpenMeteoClient client(&m_network);
        client.setBaseUrl(first.baseUrl());
        // A silent hop must fail at the transfer time-out, long before the whole-request deadline.
        client.setTransferTimeout(50);
        client.setWholeRequestTimeout(60000);
        // The callback holds its own share of the outcome, so a late answer still has somewhere to
        // write after a failed check has ended the test.
        auto outcome = std::make_shared<Outcome>();
        const bool started = client.fetch(48.8566, 2.3522, this, [outcome](const auto& response) {
            outcome->done = true;
            outcome->response = response;
        });
        // Null means the request did not start and no callback is to be waited for; callers check
        // this before they use the outcome.
        return started ? outcome : nullptr;
    }

private Q_SLOTS:
    void silentHopFailsAtTheTransferTimeout_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("otherPort");
        QTest::addRow("302 to the same path, relative") << 302 << false;
        QTest::addRow("301 to the same path, relative") << 301 << false;
        QTest::addRow("307 to another local port") << 307 << true;
        QTest::addRow("308 to another local port") << 308 << true;
    }
    void silentHopFailsAtTheTransferTimeout()
    {
        QFETCH(int, status);
        QFETCH(bool, otherPort);
        LoopbackHttpServer first;
        LoopbackHttpServer second;
        second.hang();
        // A relative location leads back to first, an absolute one to the port of second.
        const QByteArray location = otherPort ? second.baseUrl().toUtf8() + forecastPath : forecastPath;
        // The second entry is the silent hop of the relative rows; in the other rows second plays
        // that part.
        first.setBehaviours(Behaviours{{redirect(status, location)}, {QByteArray(), 0, false}});

        const auto outcome = fetch(first);
        QVERIFY(outcome);
        HOURGLIDE_WAIT_VERIFY(outcome->done);
        QVERIFY(!outcome->response);
        // One request per hop, wherever the second one lands: 2 + 0 for a relative location, 1 + 1
        // for the other port. Fewer would mean that the redirect was not followed, more that the
        // client tried again.
        QCOMPARE(first.requests.size() + second.requests.size(), 2);
    }

    void redirectedForecastIsDecoded()
    {
        LoopbackHttpServer first;
        LoopbackHttpServer second;
        second.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        first.setBehaviours({{redirect(303, second.baseUrl().toUtf8() + forecastPath)}});
        const auto outcome = fetch(first);
        QVERIFY(outcome);
        HOURGLIDE_WAIT_VERIFY(outcome->done);
        QVERIFY(outcome->response);
        QCOMPARE(outcome->response->timeZoneID, QStringLiteral("Europe/Paris"));
        QCOMPARE(second.requests.size(), 1);
        // The path and query of the location must arrive unchanged, commas included, and the
        // method must still be GET after a 303.
        QVERIFY(second.requests.constFirst().startsWith("GET " + forecastPath + " HTTP/1.1\r\n"));
    }

    void endlessRedirectsStopAfterAFew()
    {
        LoopbackHttpServer server;
        // Each redirect points back to the path that produced it, so only the client's own limit
        // can end the chain.
        server.setBehaviours({{redirect(302, forecastPath)}});
        const auto outcome = fetch(server);
        QVERIFY(outcome);
        HOURGLIDE_WAIT_VERIFY(outcome->done);
        QVERIFY(!outcome->response);
        // The 1 is the original request. With a limit of 3, for example, the server would see 4
        // requests, and the fourth redirect would not be followed.
        QCOMPARE(server.requests.size(), 1 + OpenMeteoClient::maximumRedirects);
    }

    void redirectsLeaveOnlyForHttp_data()
    {
        QTest::addColumn<QByteArray>("location");
        QTest::addRow("file") << QByteArray("file:///etc/passwd");
        QTest::addRow("ftp") << QByteArray("ftp://127.0.0.1/forecast");
        QTest::addRow("data") << QByteArray("data:application/json,{}");
        // This location inherits http from the request, so it passes the scheme rule and has to
        // fail at the name lookup instead; .invalid is reserved and does not resolve.
        QTest::addRow("scheme-relative, to a host that does not exist")
            << QByteArray("//weather.invalid/v1/forecast");
    }
    void redirectsLeaveOnlyForHttp()
    {
        QFETCH(QByteArray, location);
        LoopbackHttpServer server;
        // The second reply is there for a client that comes back to this server; the request count
        // below would then be 2.
        server.setBehaviours({{redirect(302, location)}, {LoopbackHttpServer::httpResponse(200, "{}")}});
        const auto outcome = fetch(server);
        QVERIFY(outcome);
        HOURGLIDE_WAIT_VERIFY(outcome->done);
        QVERIFY(!outcome->response);
        QCOMPARE(server.requests.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestForecastRedirects)
#include "test_forecast_redirects.moc"
