// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "FakeForecastSource.h"
#include "FakeReverseGeocoder.h"
#include "LocationWeather.h"
#include "PositioningLocationManager.h"
#include "TestData.h"
#include "WaitFor.h"

#include <QGeoPositionInfoSource>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using namespace hourglide;

namespace {

// A source that reports what the test tells it to, for the errors the NMEA plugin cannot produce.
class ScriptedSource final : public QGeoPositionInfoSource {
public:
    ScriptedSource() : QGeoPositionInfoSource(nullptr) {}

    QGeoPositionInfo lastKnownPosition(bool = false) const override { return {}; }
    // All methods are declared as supported because the base class masks a preferred method with
    // this set. With a narrower set, the preference that accuracyAsksForCoarseFixes reads back
    // could be altered here and not by the manager.
    PositioningMethods supportedPositioningMethods() const override { return AllPositioningMethods; }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return m_error; }
    void startUpdates() override { ++starts; }
    void stopUpdates() override { ++stops; }
    void requestUpdate(int = 0) override {}

    void report(Error error)
    {
        // Stored before the signal goes out, so that a slot which calls error() while handling it
        // reads the same value it was sent.
        m_error = error;
        Q_EMIT errorOccurred(error);
    }
    void position(double latitude, double longitude)
    {
        Q_EMIT positionUpdated(
            QGeoPositionInfo(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc()));
    }

    int starts = 0;
    int stops = 0;

private:
    Error m_error = NoError;
};

struct Model {
    std::unique_ptr<LocationWeather> weather;
    FakeReverseGeocoder* geocoder = nullptr;
};

// Takes over the manager and builds a LocationWeather on it with fake services. The geocoder's
// address is taken before the unique_ptr is moved away; afterwards the Model holds only a borrowed
// pointer, usable as long as its weather keeps the geocoder alive.
Model modelOn(std::unique_ptr<LocationManager> manager)
{
    auto geocoder = std::make_unique<FakeReverseGeocoder>();
    Model model;
    model.geocoder = geocoder.get();
    // Its forecasts fail, as without a network.
    model.weather = std::make_unique<LocationWeather>(std::move(manager), std::move(geocoder),
                                                      std::make_unique<FakeForecastSource>());
    return model;
}

} // namespace

class TestPositioningLocationManager final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Positioning hides plugins not marked testable (NMEA among them) while it sees Qt Test
        // running; this test is about driving that very plugin.
        qunsetenv("QT_QTESTLIB_RUNNING");
    }

    void recordedWalkThroughTheNmeaPlugin()
    {
        const QString log = hourglide::test::testDataPath(QStringLiteral("weather/paris-walk.nmea"));
        QGeoPositionInfoSource* source = QGeoPositionInfoSource::createSource(
            QStringLiteral("nmea"), {{QStringLiteral("nmea.source"), log}}, nullptr);
        QVERIFY2(source, "the Qt Positioning NMEA plugin is missing");
        auto manager = std::make_unique<PositioningLocationManager>(source);
        // Has to be read here, as the next step moves the manager into the model and leaves this
        // pointer null.
        QCOMPARE(manager->authorizationStatus(), int(LocationWeather::NotDetermined));
        Model model = modelOn(std::move(manager));
        // Attached before start(), so that no status written during the walk is missed by the
        // count at the end.
        QSignalSpy statusWrites(model.weather.get(), &LocationWeather::statusChanged);

        // Asking for permission starts the source; its first position means "allowed while in use".
        model.weather->start();
        HOURGLIDE_WAIT_COMPARE_WITH_TIMEOUT(model.weather->authorizationStatus(),
                                            int(LocationWeather::AuthorizedWhenInUse), 5000);
        // The fourth request shows that the recording has been followed to the position checked
        // below. Reading the coordinate sooner could give an earlier point of the walk, or nothing
        // to dereference.
        HOURGLIDE_WAIT_COMPARE_WITH_TIMEOUT(model.geocoder->requests.size(), 4, 10000);

        const QGeoCoordinate last = *model.weather->coordinate();
        // A millionth of a degree of latitude is about 0.1 m; the hundred-thousandth allowed for
        // the longitude is about 0.7 m this far north.
        QVERIFY(std::abs(last.latitude() - 48.8567) < 1e-6);
        QVERIFY(std::abs(last.longitude() - 2.394606) < 1e-5);
        // The first fix and the 3 km move fetch; the steps of a few dozen metres do not.
        HOURGLIDE_WAIT_COMPARE(statusWrites.size(), 2);
        QCOMPARE(model.weather->status(), LocationWeather::fetchFailedText);
    }

    void sourceFailureIsALocationError()
    {
        // Finds a port where nobody listens: port 0 lets the system choose a free one, and closing
        // the server leaves connections to it refused. The number is read before close(), since a
        // server that no longer listens reports port 0.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        QGeoPositionInfoSource* source = QGeoPositionInfoSource::createSource(
            QStringLiteral("nmea"),
            {{QStringLiteral("nmea.source"), QStringLiteral("socket://127.0.0.1:%1").arg(port)}}, nullptr);
        QVERIFY(source);
        Model model = modelOn(std::make_unique<PositioningLocationManager>(source));
        model.weather->start();
        HOURGLIDE_WAIT_VERIFY_WITH_TIMEOUT(
            model.weather->status().startsWith(QStringLiteral("Location error: ")), 5000);
        // A failed connection says nothing about permission, so the status stays undecided and
        // does not become Denied.
        QCOMPARE(model.weather->authorizationStatus(), int(LocationWeather::NotDetermined));
    }

    void noSourceMeansLocationUnavailable()
    {
        auto manager = std::make_unique<PositioningLocationManager>(nullptr);
        QCOMPARE(manager->authorizationStatus(), LocationManager::noLocationService);
        Model model = modelOn(std::move(manager));
        model.weather->start();
        QCOMPARE(model.weather->status(), LocationWeather::unavailableText);
    }

    void permissionFollowsWhatTheSourceReports()
    {
        auto* source = new ScriptedSource;
        auto manager = std::make_unique<PositioningLocationManager>(source);
        // Borrowed from the unique_ptr, which stays in this test: the manager is driven directly,
        // with no LocationWeather reacting to its signals.
        PositioningLocationManager* raw = manager.get();
        QSignalSpy changes(raw, &LocationManager::authorizationChanged);
        QSignalSpy failures(raw, &LocationManager::failed);

        raw->requestWhenInUseAuthorization();
        raw->startUpdatingLocation(); // already running: not started twice
        QCOMPARE(source->starts, 1);

        source->report(QGeoPositionInfoSource::AccessError);
        // A refusal shows up as a change of authorization only: one authorizationChanged, no
        // failed, and the source is stopped.
        QCOMPARE(raw->authorizationStatus(), int(LocationWeather::Denied));
        QCOMPARE(changes.size(), 1);
        QCOMPARE(failures.size(), 0);
        QCOMPARE(source->stops, 1);

        // Asking again may succeed (the user switched location services on).
        raw->startUpdatingLocation();
        // The same call did nothing while the source was running; the refusal stopped it, so now
        // it counts as a second start.
        QCOMPARE(source->starts, 2);
        source->position(50.45, 30.52);
        // The second position finds the permission already granted, so the count below goes from 1
        // to 2 and not to 3.
        source->position(50.46, 30.52);
        QCOMPARE(raw->authorizationStatus(), int(LocationWeather::AuthorizedWhenInUse));
        QCOMPARE(changes.size(), 2); // only on a change

        // A timeout is the opposite case to AccessError: failed is emitted with a text, and the
        // permission already granted stays as it was.
        source->report(QGeoPositionInfoSource::UpdateTimeoutError);
        QCOMPARE(failures.size(), 1);
        QCOMPARE(failures.constFirst().constFirst().toString(),
                 QStringLiteral("No position arrived in time."));
        QCOMPARE(raw->authorizationStatus(), int(LocationWeather::AuthorizedWhenInUse));
    }

    void accuracyAsksForCoarseFixes()
    {
        auto* source = new ScriptedSource;
        // The model is kept in a variable so that the manager outlives the check. start() is not
        // called: the preference must be in place once the model is built.
        Model model = modelOn(std::make_unique<PositioningLocationManager>(source));
        QCOMPARE(source->preferredPositioningMethods(),
                 QGeoPositionInfoSource::NonSatellitePositioningMethods);
    }

    void defaultSourceIsUsableOrUnavailable()
    {
        // Depends on the machine: GeoClue present or not. Either way the value is one start handles.
        const auto manager = PositioningLocationManager::createDefault();
        QVERIFY(manager);
        const int status = manager->authorizationStatus();
        QVERIFY(status == LocationWeather::NotDetermined || status == LocationManager::noLocationService);
    }
};

QTEST_GUILESS_MAIN(TestPositioningLocationManager)
#include "test_positioning_location_manager.moc"
