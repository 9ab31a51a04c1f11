// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// A location set by hand: what is stored, that it wins over the location service, survives a
// restart, and that clearing it goes back to the service.
#include "FakeLocationWeather.h"
#include "LocationManager.h"
#include "LoopbackHttpServer.h"
#include "ManualLocation.h"
#include "Preferences.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QTest>

using namespace hourglide;

namespace {

// Serves both as the value handed to the model and as the expected answer. Its coordinates have
// four decimals, so they reappear unchanged as text in the forecast request checked further down.
const ManualLocation paris{QStringLiteral("Paris"), 48.8566, 2.3522, QStringLiteral("Europe/Paris")};

// The recorded reply the loopback server hands out. If the file can't be opened the body is empty,
// so a wrong data directory shows up later, as a temperature that never becomes 21.4.
QByteArray forecastBody()
{
    QFile file(QStringLiteral(HOURGLIDE_TEST_DATA_DIR "/weather/forecast-paris.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Drives a LocationWeather model whose location service and geocoder are fakes and whose forecast
// server is a local one. The stored location lives in the preferences, outside any model, so it is
// state the tests share: one test builds a second model to see what a restart finds, another
// writes the store behind the model's back.
class TestManualLocation final : public QObject {
    Q_OBJECT

    QNetworkAccessManager m_network;

    // The base URL is replaced before the caller can start the model, so forecast requests go to
    // the local server. The network manager belongs to the test object and so outlives each model
    // returned here.
    FakeLocationWeather modelOn(const LoopbackHttpServer& server, int authorization)
    {
        FakeLocationWeather fake = makeFakeLocationWeather(authorization, &m_network);
        fake.openMeteo->setBaseUrl(server.baseUrl());
        return fake;
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row, so a location stored by one can't
    // leak into the next.
    void init() { removeManualLocation(); }
    // Runs once after the last test, so that Paris doesn't stay behind in the preferences.
    void cleanupTestCase() { removeManualLocation(); }

    void storedForm_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        // The one valid row is made by the encoder itself, so it checks that encoding and decoding
        // undo each other and not one fixed spelling of the JSON.
        QTest::addRow("as written") << encodeManualLocation(paris) << true;
        QTest::addRow("not JSON") << QByteArray("Paris") << false;
        QTest::addRow("an array") << QByteArray("[1]") << false;
        QTest::addRow("blank name") << QByteArray(
                                           R"({"name":"  ","latitude":1,"longitude":2,"timeZoneID":"UTC"})")
                                    << false;
        // A number in quotes is refused, not converted.
        QTest::addRow("latitude as text")
            << QByteArray(R"({"name":"A","latitude":"1","longitude":2,"timeZoneID":"UTC"})") << false;
        // Latitude ends at 90 degrees, so 91 is well-formed JSON with an impossible value.
        QTest::addRow("beyond the pole")
            << QByteArray(R"({"name":"A","latitude":91,"longitude":2,"timeZoneID":"UTC"})") << false;
        QTest::addRow("unknown zone")
            << QByteArray(R"({"name":"A","latitude":1,"longitude":2,"timeZoneID":"Mars/Base"})") << false;
        QTest::addRow("zone that is a path")
            << QByteArray(R"({"name":"A","latitude":1,"longitude":2,"timeZoneID":"../../etc/passwd"})")
            << false;
    }
    void storedForm()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        const std::optional<ManualLocation> decoded = decodeManualLocation(json);
        QCOMPARE(decoded.has_value(), valid);
        // Just the encoded Paris row is valid, so a decoded value can be compared with that
        // constant.
        if (valid)
            QCOMPARE(*decoded, paris);
    }

    void setByHandWithoutALocationServiceAndAfterARestart()
    {
        LoopbackHttpServer server;
        server.reply(200, forecastBody());
        {
            // The inner block ends this model's life before the second one is built. What the
            // second one knows must then come from the preferences, while the server outside the
            // block counts the requests of both.
            FakeLocationWeather fake = modelOn(server, LocationManager::noLocationService);
            fake.model->start();
            QCOMPARE(fake.model->status(), LocationWeather::unavailableText);
            QVERIFY(fake.model->setManualLocation(paris));
            // Name, zone and coordinate are checked without waiting: they come from the location
            // just set. The temperature needs a reply from the server, hence the waiting
            // comparison.
            QCOMPARE(fake.model->locationName(), QStringLiteral("Paris"));
            QCOMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
            QCOMPARE(fake.model->coordinate(), QGeoCoordinate(48.8566, 2.3522));
            QTRY_COMPARE(fake.model->temperatureC(), 21.4);
        }
        QCOMPARE(readManualLocation(), paris);
        // The saved-cities document is another key and stays as it was.
        QVERIFY(!prefs::open()->contains(prefs::savedCitiesKey));

        // Name and zone are there before start(), so building the model is enough to read the
        // stored location. The temperature is not stored and stays empty until a forecast arrives.
        FakeLocationWeather restarted = modelOn(server, LocationManager::noLocationService);
        QCOMPARE(restarted.model->locationName(), QStringLiteral("Paris"));
        QCOMPARE(restarted.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QVERIFY(!restarted.model->temperatureC());
        restarted.model->start();
        QTRY_COMPARE(restarted.model->temperatureC(), 21.4);
        // One request for each model: the first after the location was set, the second after
        // start().
        QCOMPARE(server.requests.size(), 2);
        QVERIFY(
            server.requests.constLast().startsWith("GET /v1/forecast?latitude=48.8566&longitude=2.3522&"));
    }

    void theLocationServiceWinsOnlyWithoutOne()
    {
        LoopbackHttpServer server;
        server.reply(200, forecastBody());
        FakeLocationWeather fake = modelOn(server, LocationWeather::AuthorizedWhenInUse);
        // The fake geocoder answers by itself with a city, no middle part and a country, which the
        // model later shows as "Lviv, Ukraine".
        fake.geocoder->automaticReply =
            QList<PlaceRecord>{{QStringLiteral("Lviv"), std::nullopt, QStringLiteral("Ukraine")}};
        // Set before the service delivers its fix, so the fix arrives while the manual location is
        // in force and must not replace it.
        QVERIFY(fake.model->setManualLocation(paris));
        fake.model->start();
        fake.manager->deliver(49.8397, 24.0297);
        // The fix, then its place name, each arrive on a later turn of the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(fake.model->locationName(), QStringLiteral("Paris"));
        QCOMPARE(fake.model->coordinate(), QGeoCoordinate(48.8566, 2.3522));

        // "Use automatic location": the service's latest fix is the location again.
        QVERIFY(fake.model->clearManualLocation());
        QVERIFY(!readManualLocation());
        // The coordinate is back at once, without a new fix, so the model kept the one it received
        // while Paris was in force. The name may take further turns of the event loop.
        QCOMPARE(fake.model->coordinate(), QGeoCoordinate(49.8397, 24.0297));
        QTRY_COMPARE(fake.model->locationName(), QStringLiteral("Lviv, Ukraine"));
    }

    void followsAChangeMadeByAnotherProcess()
    {
        // With the service denied, the manual location is the one source of a place, so removing
        // it must bring back the denied state.
        FakeLocationWeather fake = makeFakeLocationWeather(LocationWeather::Denied);
        fake.model->start();
        // Writes the preferences directly, as another process would. The model takes the change
        // over when reloadManualLocation() is called.
        QVERIFY(writeManualLocation(paris));
        fake.model->reloadManualLocation();
        QCOMPARE(fake.model->locationName(), QStringLiteral("Paris"));
        QVERIFY(removeManualLocation());
        fake.model->reloadManualLocation();
        QVERIFY(!fake.model->manualLocation());
        QCOMPARE(fake.model->locationName(), QString());
        QCOMPARE(fake.model->status(), LocationWeather::deniedText);
        QVERIFY(!fake.model->localTimeZoneID());
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The generated moc code is included after
// it because the Q_OBJECT class is defined in this source file and has no header.
QTEST_GUILESS_MAIN(TestManualLocation)
#include "test_manual_location.moc"
