// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "FakeLocationWeather.h"
#include "LocationWeather.h"
#include "LoopbackHttpServer.h"
#include "OpenMeteoClient.h"
#include "TestData.h"
#include "WaitFor.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace hourglide;

using hourglide::test::readTestData;

namespace {

// Runs the posted tasks and the tasks they post, a few generations deep (each call runs only what
// was posted before it).
void settle()
{
    // Four passes run a task, the task it posts and so on, up to four deep. No pass waits for a
    // socket or a timer, so tests that must show no request was sent also count the server's
    // requests after a later good fix.
    for (int generation = 0; generation < 4; ++generation)
        QCoreApplication::sendPostedEvents();
}

using Behaviours = QList<LoopbackHttpServer::Behaviour>;

// Collects the "hourglide.weather" messages while it lives.
class WeatherLogCapture final {
public:
    // The line list is declared before m_previous, so it exists by the time the handler goes in. A
    // message that comes before s_lines is set is dropped by the null check in handle.
    WeatherLogCapture() : m_previous(qInstallMessageHandler(&WeatherLogCapture::handle)) { s_lines = &lines; }
    ~WeatherLogCapture()
    {
        // The earlier handler goes back first, so no new message is sent to handle once the list
        // is about to go.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    QStringList lines;

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // Nothing is passed on to m_previous: while a capture lives, messages of other categories
        // are dropped and do not reach the test output.
        if (s_lines && context.category && QByteArrayView(context.category) == "hourglide.weather")
            s_lines->append(message);
    }
    // The handler is a plain function without an object, so it finds the list through this one
    // pointer. Two captures alive at once would share it, so keep one at a time.
    static inline QStringList* s_lines = nullptr;
    QtMessageHandler m_previous;
};

// The values an earlier successful fetch left; a failed fetch must keep all of them.
Forecast earlierForecast()
{
    // The times carry no offset and are read in the zone given beside them, which
    // verifyEarlierForecastKept relies on.
    return makeForecast(-2.5, 61, QStringLiteral("Asia/Tokyo"), QStringLiteral("2024-06-01T04:26"),
                        QStringLiteral("2024-06-01T18:52"));
}

// A failed QCOMPARE returns from this helper only: the test is marked as failed, but its caller
// goes on with the next line.
void verifyEarlierForecastKept(const LocationWeather& model)
{
    QCOMPARE(model.temperatureC(), -2.5);
    QCOMPARE(model.weatherCode(), 61);
    QCOMPARE(model.localTimeZoneID(), QStringLiteral("Asia/Tokyo"));
    // Tokyo is nine hours ahead of UTC: sunrise at 04:26 on 1 June is 19:26 UTC on 31 May, and
    // sunset at 18:52 is 09:52 UTC on the same day.
    QCOMPARE(model.sunrise(), QDateTime::fromString(QStringLiteral("2024-05-31T19:26:00Z"), Qt::ISODate));
    QCOMPARE(model.sunset(), QDateTime::fromString(QStringLiteral("2024-06-01T09:52:00Z"), Qt::ISODate));
}

QByteArray hugeBody()
{
    // Valid JSON well over the limit, so only the size can make it fail.
    QByteArray body =
        R"({"timezone":"UTC","current":{"temperature_2m":1,"weather_code":0},"daily":{"sunrise":[],"sunset":[]},"pad":")";
    // Two MiB of one letter: twice the limit as plain text, yet tiny once compressed, which the
    // decompression row needs.
    body += QByteArray(2 * 1024 * 1024, 'x');
    body += "\"}";
    return body;
}

// A zlib-compressed response, as a server sends with "Content-Encoding: deflate".
QByteArray deflatedResponse(const QByteArray& body)
{
    // qCompress puts the uncompressed size in four bytes before the zlib stream. HTTP's deflate
    // coding is that stream alone, so with the prefix left in the client could not decode the
    // body.
    const QByteArray compressed = qCompress(body, 9).sliced(4); // without Qt's length prefix
    // Content-Length counts the bytes on the wire, so it is the compressed size.
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: deflate\r\n"
           "Content-Length: " +
           QByteArray::number(compressed.size()) + "\r\nConnection: close\r\n\r\n" + compressed;
}

} // namespace

// Runs real HTTP requests against a server on the loopback interface: a fix handed to the fake
// manager makes the model fetch, and the tests wait for the outcome to show in the model's values
// or status. The network manager is shared by all tests and outlives each test's model, so a reply
// can still be under way after its model is gone.
class TestForecastFetch final : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // The address is set before the model is handed out, because the first fix already starts a
    // fetch.
    FakeLocationWeather modelOn(const LoopbackHttpServer& server)
    {
        FakeLocationWeather fake = makeFakeLocationWeather(LocationWeather::AuthorizedWhenInUse, &m_network);
        fake.openMeteo->setBaseUrl(server.baseUrl());
        return fake;
    }

private Q_SLOTS:
    void firstFixFetchesAndApplies()
    {
        LoopbackHttpServer server;
        QVERIFY(server.isListening());
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(48.8566, 2.3522);

        // The time zone is the sign that the reply was applied. The values below are read without
        // waiting, so the model must have set them by the time this wait ends.
        HOURGLIDE_WAIT_COMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(fake.model->temperatureC(), 21.4);
        QCOMPARE(fake.model->weatherCode(), 3);
        QCOMPARE(fake.model->status(), QString());

        QCOMPARE(server.requests.size(), 1);
        // HTTP ends its lines with CR LF. Splitting at the line feed leaves the carriage return,
        // which trimmed() removes below.
        const QList<QByteArray> lines = server.requests.constFirst().split('\n');
        QCOMPARE(lines.constFirst().trimmed(),
                 QByteArray(
                     "GET /v1/forecast?latitude=48.8566&longitude=2.3522&current=temperature_2m,weather_code"
                     "&daily=sunrise,sunset&timezone=auto HTTP/1.1"));
        // The carriage return pins the end of the header, so a version with anything after it does
        // not match.
        QVERIFY(server.requests.constFirst().contains("User-Agent: Hourglide/" + QByteArray(build::version) +
                                                      "\r"));
    }

    void bodyIsDecodedWhateverTheStatus_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addRow("404") << 404;
        // Qt reports this one as a protocol error rather than a content error.
        QTest::addRow("400") << 400;
        QTest::addRow("503") << 503;
    }
    // The body decides, not the HTTP status: a readable forecast sent with an error status is
    // applied and leaves no failure text.
    void bodyIsDecodedWhateverTheStatus()
    {
        QFETCH(int, httpStatus);
        LoopbackHttpServer server;
        server.reply(httpStatus, readTestData(QStringLiteral("weather/forecast-tokyo.json")));
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(35.6895, 139.6917);
        HOURGLIDE_WAIT_COMPARE(fake.model->localTimeZoneID(), QStringLiteral("Asia/Tokyo"));
        QCOMPARE(fake.model->status(), QString());
    }

    void failuresKeepEveryOtherField_data()
    {
        QTest::addColumn<Behaviours>("behaviours");
        QTest::addColumn<QString>("baseUrl"); // empty: the loopback server
        const QByteArray paris = readTestData(QStringLiteral("weather/forecast-paris.json"));
        // "refused" is a marker, not an address: the test stops the server, so nothing listens on
        // the port the client was given.
        QTest::addRow("connection refused") << Behaviours{} << QStringLiteral("refused");
        // The top-level domain "invalid" is reserved and never resolves, so this row needs no
        // outside network.
        QTest::addRow("host not found") << Behaviours{} << QStringLiteral("http://weather.invalid");
        QTest::addRow("server never answers") << Behaviours{{QByteArray(), 0, false}} << QString();
        // A byte every 10 ms comes well inside the 50 ms transfer timeout, so that timeout cannot
        // be what ends this request.
        QTest::addRow("server trickles a byte at a time for ever")
            << Behaviours{{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                           "100000\r\n\r\n",
                           0, false, 10}}
            << QString();
        // The cut is made from the end and is half the body long, so the headers arrive whole and
        // only JSON is missing.
        QTest::addRow("body stops half-way")
            << Behaviours{{LoopbackHttpServer::httpResponse(200, paris).chopped(paris.size() / 2)}}
            << QString();
        // The counterpart of bodyIsDecodedWhateverTheStatus: here the body is no forecast, so the
        // fetch fails.
        QTest::addRow("HTTP 400 with the service's error body")
            << Behaviours{{LoopbackHttpServer::httpResponse(
                   400, readTestData(QStringLiteral("weather/forecast-error.json")))}}
            << QString();
        QTest::addRow("HTTP 503 with an HTML page")
            << Behaviours{{LoopbackHttpServer::httpResponse(503, "<html><h1>Service Unavailable</h1></html>",
                                                            "text/html")}}
            << QString();
        QTest::addRow("not JSON") << Behaviours{{LoopbackHttpServer::httpResponse(200, "temperature: 21")}}
                                  << QString();
        QByteArray notUtf8 = paris;
        // The bytes FF and FE occur nowhere in valid UTF-8. The rest of the reply stays as it was,
        // so only the encoding can make it fail.
        notUtf8.replace("Europe/Paris", "Europe/\xff\xfe");
        QTest::addRow("not UTF-8") << Behaviours{{LoopbackHttpServer::httpResponse(200, notUtf8)}}
                                   << QString();
        QTest::addRow("larger than 1 MiB")
            << Behaviours{{LoopbackHttpServer::httpResponse(200, hugeBody())}} << QString();
        // With no length announced, the client can notice the size only by counting what arrives.
        QTest::addRow("larger than 1 MiB without a length")
            << Behaviours{{"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" +
                           hugeBody()}}
            << QString();
        // The announced length is far below the limit here, so the decompressed bytes have to be
        // counted.
        QTest::addRow("larger than 1 MiB once decompressed")
            << Behaviours{{deflatedResponse(hugeBody())}} << QString();
        QByteArray noDaily = paris;
        // Renaming the key keeps the JSON valid and leaves "daily" out.
        noDaily.replace("\"daily\":", "\"dailies\":");
        QTest::addRow("member missing")
            << Behaviours{{LoopbackHttpServer::httpResponse(200, noDaily)}} << QString();
        QByteArray codeAsText = paris;
        // This matches the data file's exact spelling, without spaces. If that file were
        // reformatted, nothing would be replaced, the fetch would succeed and the row would fail.
        codeAsText.replace("\"weather_code\":3", "\"weather_code\":\"3\"");
        QTest::addRow("member of the wrong type")
            << Behaviours{{LoopbackHttpServer::httpResponse(200, codeAsText)}} << QString();
    }
    void failuresKeepEveryOtherField()
    {
        QFETCH(Behaviours, behaviours);
        QFETCH(QString, baseUrl);

        LoopbackHttpServer server;
        server.setBehaviours(behaviours);
        FakeLocationWeather fake = modelOn(server);
        if (baseUrl == QLatin1String("refused")) {
            // modelOn has already taken the address, so the client still calls the port that is
            // now closed.
            server.stop();
        } else if (!baseUrl.isEmpty()) {
            fake.openMeteo->setBaseUrl(baseUrl);
        }
        // Short enough for the test; the product keeps Qt's default. A trickle keeps each transfer
        // alive, so the whole request's limit ends it: twice the transfer's instead of four times.
        fake.openMeteo->setTransferTimeout(50);
        if (!behaviours.isEmpty() && behaviours.constFirst().trickleMs > 0)
            fake.openMeteo->setWholeRequestTimeout(100);
        // Applied before the fix, so the model holds values that a failed fetch could overwrite.
        fake.model->applyForecast(earlierForecast());

        WeatherLogCapture log;
        fake.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(fake.model->status(), LocationWeather::fetchFailedText);
        verifyEarlierForecastKept(*fake.model);
        QVERIFY(fake.model->coordinate());
        // The log says why, and never where.
        QVERIFY(!log.lines.isEmpty());
        // Parts of the coordinates are searched for, so shortened forms such as 48.86 and 2.35 are
        // caught too.
        for (const QString& line : std::as_const(log.lines)) {
            QVERIFY2(line.startsWith(u"forecast request"), qPrintable(line));
            QVERIFY2(!line.contains(u"48.8") && !line.contains(u"2.35"), qPrintable(line));
        }
    }

    // The size limit above only means something if compressed replies are read at all.
    void compressedReplyIsDecoded()
    {
        LoopbackHttpServer server;
        server.setBehaviours(
            {{deflatedResponse(readTestData(QStringLiteral("weather/forecast-paris.json")))}});
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(fake.model->status(), QString());
    }

    void productKeepsTheDefaultTransferTimeout()
    {
        // No fix is delivered and nothing is fetched: the test only reads the client's settings as
        // they stand after construction.
        FakeLocationWeather fake = makeFakeLocationWeather(0, &m_network);
        QCOMPARE(fake.openMeteo->transferTimeout(), int(QNetworkRequest::DefaultTransferTimeoutConstant));
        QCOMPARE(fake.openMeteo->wholeRequestTimeout(), int(QNetworkRequest::DefaultTransferTimeoutConstant) *
                                                            OpenMeteoClient::wholeRequestTimeoutFactor);
        QCOMPARE(fake.openMeteo->baseUrl(), QString::fromUtf8(build::weatherBaseUrl));
    }

    void successAfterFailureClearsTheStatus()
    {
        LoopbackHttpServer server;
        // The replies are used in the order of the requests: the first fetch gets the 500, the
        // second the forecast.
        server.setBehaviours({{LoopbackHttpServer::httpResponse(500, "oops")},
                              {LoopbackHttpServer::httpResponse(
                                  200, readTestData(QStringLiteral("weather/forecast-paris.json")))}});
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(fake.model->status(), LocationWeather::fetchFailedText);
        // No second fix is needed: the model kept its coordinate through the failure and fetches
        // for it again.
        fake.model->fetchWeather();
        HOURGLIDE_WAIT_COMPARE(fake.model->status(), QString());
        QCOMPARE(fake.model->temperatureC(), 21.4);
    }

    void overlappingFetchesBothApplyAndTheLastToFinishWins()
    {
        LoopbackHttpServer server;
        // The first reply is held back until release(), while the second goes out at once.
        server.setBehaviours({{LoopbackHttpServer::httpResponse(
                                   200, readTestData(QStringLiteral("weather/forecast-paris.json"))),
                               0, true, 0, true},
                              {LoopbackHttpServer::httpResponse(
                                  200, readTestData(QStringLiteral("weather/forecast-tokyo.json")))}});
        FakeLocationWeather fake = modelOn(server);
        // Paris and Tokyo differ in their zone, so each applied reply adds one signal and the
        // count tells how many have been applied.
        QSignalSpy zones(fake.model.get(), &LocationWeather::localTimeZoneIDChanged);
        fake.manager->deliver(48.8566, 2.3522);
        // The first request must have reached the server before the second starts, or the held
        // reply could go to the wrong one.
        HOURGLIDE_WAIT_COMPARE(server.requests.size(), 1);
        fake.model->fetchWeather();

        // The second request finishes first; the first one's answer comes after it.
        HOURGLIDE_WAIT_COMPARE(zones.size(), 1);
        QCOMPARE(fake.model->localTimeZoneID(), QStringLiteral("Asia/Tokyo"));
        server.release();
        HOURGLIDE_WAIT_COMPARE(zones.size(), 2);
        // The older request's answer replaces the newer one's: the order of arrival counts, not
        // the order of asking.
        QCOMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(fake.model->temperatureC(), 21.4);
    }

    void withoutCoordinateNothingIsRequested()
    {
        LoopbackHttpServer server;
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        FakeLocationWeather fake = modelOn(server);
        QSignalSpy status(fake.model.get(), &LocationWeather::statusChanged);
        fake.model->fetchWeather();
        settle();
        // Fetching without a coordinate is no failure: the status does not change, not even for a
        // moment.
        QVERIFY(status.isEmpty());
        QCOMPARE(fake.model->status(), LocationWeather::locatingText);
        // A fix fetches, and its reply is the only one that reached the server.
        fake.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        // By now a whole round trip has passed, so a request sent by the first fetchWeather()
        // would have been counted as a second one.
        QCOMPARE(server.requests.size(), 1);
    }

    void nonFiniteCoordinateSendsNoRequest()
    {
        LoopbackHttpServer server;
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        FakeLocationWeather fake = modelOn(server);
        QGeoCoordinate broken;
        // Only the latitude is not a number; one bad half is enough to hold back the request.
        broken.setLatitude(std::nan(""));
        broken.setLongitude(2.0);
        fake.manager->deliver({broken});
        // The model does take the broken fix as its coordinate, so the check that stops the
        // request comes after that.
        HOURGLIDE_WAIT_VERIFY(fake.model->coordinate());
        settle();
        // Still the locating text: a request that was never sent is not reported as a failed
        // fetch.
        QCOMPARE(fake.model->status(), LocationWeather::locatingText);
        // The next good fix fetches, and its request is the only one the server saw.
        fake.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(server.requests.constFirst().contains("latitude=48.8566&longitude=2.3522"));
    }

    void modelGoneBeforeTheRequestStartsSendsNothing()
    {
        LoopbackHttpServer server;
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(48.8566, 2.3522);
        fake.model.reset(); // the posted fix and fetch find no model
        // A second model's fix, posted after the first one's, gets its answer; only its request came.
        FakeLocationWeather second = modelOn(server);
        // Both models use the same server, so a request from the first would show up in its count.
        second.manager->deliver(48.8566, 2.3522);
        HOURGLIDE_WAIT_COMPARE(second.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(server.requests.size(), 1);
    }

    void modelGoneWhileTheReplyIsInFlight()
    {
        LoopbackHttpServer server;
        server.setBehaviours({{LoopbackHttpServer::httpResponse(
                                   200, readTestData(QStringLiteral("weather/forecast-paris.json"))),
                               0, true, 0, true}});
        FakeLocationWeather fake = modelOn(server);
        fake.manager->deliver(48.8566, 2.3522);
        // The request has to be at the server before the model goes; otherwise this would repeat
        // the test above.
        HOURGLIDE_WAIT_COMPARE(server.requests.size(), 1);
        fake.model.reset();
        // The reply arrives, finds nothing to write to, and is deleted.
        server.release();
        // Replies are children of their network manager, so an empty list shows that the reply was
        // deleted. As the manager is shared, a reply left over from an earlier test would keep
        // this wait from ending too.
        HOURGLIDE_WAIT_VERIFY(m_network.findChildren<QNetworkReply*>().isEmpty());
    }
};

// Posted events and networking need an application object but no display, so the variant without a
// GUI is enough.
QTEST_GUILESS_MAIN(TestForecastFetch)
#include "test_forecast_fetch.moc"
