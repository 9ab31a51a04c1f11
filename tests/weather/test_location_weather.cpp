// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "FakeLocationWeather.h"
#include "LocationWeather.h"
#include "PlaceRecord.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

using namespace hourglide;

namespace {

// The starting point of the distance tests and the position most other tests deliver.
const QGeoCoordinate paris(48.8566, 2.3522);

// Runs the posted tasks and the tasks they post, a few generations deep (each call runs only what
// was posted before it).
void settle()
{
    // Only posted events are delivered here. Timers do not fire, so the weather timer cannot slip
    // in a fetch between two counts; tests that need its ticks use QTRY macros, which run the
    // event loop.
    for (int generation = 0; generation < 4; ++generation)
        QCoreApplication::sendPostedEvents();
}

// A point due east of from, at least metres away as QGeoCoordinate measures it.
QGeoCoordinate eastOf(const QGeoCoordinate& from, double metres)
{
    // Placing a point and measuring its distance can round differently, so a point placed at 2000
    // m may measure slightly less and miss the refetch threshold. The loop adds a micrometre at a
    // time until the measured distance reaches metres; the excess is far too small to lift the
    // 1999 m case to 2000 m.
    double distance = metres;
    QGeoCoordinate to = from.atDistanceAndAzimuth(distance, 90.0);
    while (from.distanceTo(to) < metres) {
        distance += 1e-6;
        to = from.atDistanceAndAzimuth(distance, 90.0);
    }
    return to;
}

// Returns null for no timer and also for two or more, so a caller that checks the result also
// catches a timer left over from an earlier start.
QTimer* weatherTimer(const LocationWeather& model)
{
    const QList<QTimer*> timers = model.findChildren<QTimer*>(QStringLiteral("weatherTimer"));
    return timers.size() == 1 ? timers.constFirst() : nullptr;
}

} // namespace

// Each test drives the model through the fake manager, geocoder and forecast source, then runs the
// posted tasks with settle or a QTRY macro before checking the result. Where no forecast source
// answers, a fetch ends in exactly one status write, so the tests count statusChanged signals to
// count fetches.
class TestLocationWeather final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void constructionReadsThePermissionAndDoesNothingElse_data()
    {
        QTest::addColumn<int>("authorization");
        QTest::addRow("never asked") << 0;
        QTest::addRow("denied") << 2;
        QTest::addRow("allowed while in use") << 4;
        QTest::addRow("no location service") << 5;
    }
    void constructionReadsThePermissionAndDoesNothingElse()
    {
        QFETCH(int, authorization);
        FakeLocationWeather fake = makeFakeLocationWeather(authorization);
        const LocationWeather& model = *fake.model;
        QCOMPARE(model.authorizationStatus(), authorization);
        QCOMPARE(model.status(), QStringLiteral("Locating..."));
        QCOMPARE(model.locationName(), QString());
        QVERIFY(!model.coordinate() && !model.temperatureC() && !model.weatherCode() && !model.sunrise() &&
                !model.sunset() && !model.localTimeZoneID());
        QCOMPARE(fake.manager->desiredAccuracy, 1000.0);
        QCOMPARE(fake.manager->permissionRequests, 0);
        QCOMPARE(fake.manager->updateStarts, 0);
        // The search is not limited to a name: no timer of any kind may exist until start creates
        // one.
        QVERIFY(model.findChildren<QTimer*>().isEmpty());
    }

    void startActsOnTheCurrentPermission_data()
    {
        QTest::addColumn<int>("authorization");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("permissionRequests");
        QTest::addColumn<int>("updateStarts");
        const QString denied = LocationWeather::deniedText;
        QTest::addRow("never asked: prompt, status kept") << 0 << "Locating..." << 1 << 0;
        QTest::addRow("restricted") << 1 << denied << 0 << 0;
        QTest::addRow("denied") << 2 << denied << 0 << 0;
        QTest::addRow("always") << 3 << "Locating..." << 0 << 1;
        QTest::addRow("when in use") << 4 << "Locating..." << 0 << 1;
        // start treats a value it does not know, such as -1, like a missing location service. A
        // later permission change to an unknown value is handled differently: it leaves the status
        // alone.
        QTest::addRow("no location service") << 5 << "Location unavailable" << 0 << 0;
        QTest::addRow("negative value") << -1 << "Location unavailable" << 0 << 0;
    }
    void startActsOnTheCurrentPermission()
    {
        QFETCH(int, authorization);
        QFETCH(QString, status);
        QFETCH(int, permissionRequests);
        QFETCH(int, updateStarts);

        // The model is built while the permission is 0 and the row's value is set afterwards, so
        // start can act on it only by reading the manager again.
        FakeLocationWeather fake = makeFakeLocationWeather(0);
        fake.manager->setAuthorization(authorization);
        fake.model->start();

        QCOMPARE(fake.model->status(), status);
        QCOMPARE(fake.manager->permissionRequests, permissionRequests);
        QCOMPARE(fake.manager->updateStarts, updateStarts);
        // start reads the permission but does not publish it.
        QCOMPARE(fake.model->authorizationStatus(), 0);
        // Whatever the permission, the weather timer runs.
        QTimer* timer = weatherTimer(*fake.model);
        QVERIFY(timer);
        QVERIFY(timer->isActive());
        // The interval is in milliseconds: 900 * 1000 is 15 minutes.
        QCOMPARE(timer->interval(), 900 * 1000);
        QVERIFY(!timer->isSingleShot());
    }

    void startTwiceLeavesOneTimerCountingFromTheSecondCall()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        fake.model->start();
        // A QPointer turns null when its object is destroyed. No events run between the second
        // start and the check, so the old timer must be deleted at once and not with deleteLater.
        QPointer<QTimer> first = weatherTimer(*fake.model);
        QVERIFY(first);
        first->start(1000); // as if most of the interval had passed
        fake.model->start();
        QVERIFY(!first);
        QTimer* second = weatherTimer(*fake.model);
        QVERIFY(second);
        // The old timer had at most 1000 ms left, a fresh one has nearly 900000. The bound allows
        // one second for the test itself to run.
        QVERIFY(second->remainingTime() > 899 * 1000);
    }

    void timerTicksFetchAndTickWithoutCoordinateDoesNothing()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        // Attached before start, so the zero below also shows that start writes no status when the
        // permission is already granted.
        QSignalSpy statusWrites(fake.model.get(), &LocationWeather::statusChanged);
        fake.model->start();
        QTimer* timer = weatherTimer(*fake.model);
        QSignalSpy ticks(timer, &QTimer::timeout);
        // Replaces the 15 minute interval with 5 ms so that real ticks arrive during the test.
        timer->start(5);
        QTRY_VERIFY(ticks.size() >= 3);
        settle();
        QCOMPARE(statusWrites.size(), 0);

        fake.manager->deliver(paris.latitude(), paris.longitude());
        QTRY_COMPARE(fake.model->status(), LocationWeather::fetchFailedText);
        // The failure text is the same each time, so this count can grow only because
        // statusChanged is emitted for every write, not just for a changed text.
        QTRY_VERIFY(statusWrites.size() >= 3); // the fix's fetch and then timed ones
    }

    void permissionChangeIsAppliedLater_data()
    {
        QTest::addColumn<int>("authorization");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("updateStarts");
        QTest::addRow("granted starts updates") << 4 << "Locating..." << 1;
        QTest::addRow("always starts updates") << 3 << "Locating..." << 1;
        QTest::addRow("refused") << 2 << QString(LocationWeather::deniedText) << 0;
        QTest::addRow("restricted") << 1 << QString(LocationWeather::deniedText) << 0;
        QTest::addRow("back to never asked: only the field") << 0 << "Locating..." << 0;
        // Unlike in start, an unknown value here is published but neither changes the status nor
        // starts updates.
        QTest::addRow("unknown value: only the field") << 7 << "Locating..." << 0;
    }
    void permissionChangeIsAppliedLater()
    {
        QFETCH(int, authorization);
        QFETCH(QString, status);
        QFETCH(int, updateStarts);

        // With permission 0, start asks once and starts no updates, so the updateStarts of a row
        // come from the change alone.
        FakeLocationWeather fake = makeFakeLocationWeather(0);
        fake.model->start();
        QSignalSpy published(fake.model.get(), &LocationWeather::authorizationStatusChanged);
        fake.manager->changeAuthorization(authorization);
        QCOMPARE(published.size(), 0); // posted, not applied where it arrived

        QTRY_COMPARE(published.size(), 1);
        QCOMPARE(fake.model->authorizationStatus(), authorization);
        QCOMPARE(fake.model->status(), status);
        QCOMPARE(fake.manager->updateStarts, updateStarts);
        QCOMPARE(fake.manager->permissionRequests, 1); // only start's
    }

    void grantAfterDenialKeepsTheDeniedText()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(2);
        fake.model->start();
        fake.manager->changeAuthorization(4);
        QTRY_COMPARE(fake.model->authorizationStatus(), 4);
        // The grant starts updates but writes no status, so the old text stays until something
        // else, such as a fetch, replaces it.
        QCOMPARE(fake.model->status(), LocationWeather::deniedText);
        QCOMPARE(fake.manager->updateStarts, 1);
    }

    void batchOfFixesIsHandledAsItsNewest()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        QSignalSpy coordinates(fake.model.get(), &LocationWeather::coordinateChanged);
        QSignalSpy statusWrites(fake.model.get(), &LocationWeather::statusChanged);
        const QGeoCoordinate newest(50.45, 30.52);
        fake.manager->deliver({QGeoCoordinate(1, 1), QGeoCoordinate(2, 2), newest});
        // The batch is handled in a posted task, so nothing has changed yet when deliver returns.
        QVERIFY(!fake.model->coordinate());
        settle();
        QCOMPARE(coordinates.size(), 1);
        QCOMPARE(fake.model->coordinate(), newest);
        // The geocoder is asked once, for the last fix of the batch; the two older ones are
        // dropped before any work is done for them.
        QCOMPARE(fake.geocoder->requests, QList<QGeoCoordinate>{newest});
        QCOMPARE(statusWrites.size(), 1); // without a network each fetch ends in one status write
    }

    void emptyUpdateDoesNothing()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        QSignalSpy coordinates(fake.model.get(), &LocationWeather::coordinateChanged);
        // An empty batch has no newest fix to take, so the model must stop before it reads one.
        fake.manager->deliver(QList<QGeoCoordinate>());
        settle();
        QCOMPARE(coordinates.size(), 0);
        QVERIFY(fake.geocoder->requests.isEmpty());
    }

    void refetchDistanceIsMeasuredFromTheLastMovementFetch_data()
    {
        QTest::addColumn<QList<double>>("moves"); // metres east, each from the previous fix
        QTest::addColumn<QList<int>>("fetchesAfterEach");
        QTest::addRow("1999 m does not fetch") << QList<double>{1999} << QList<int>{0};
        QTest::addRow("2000 m fetches") << QList<double>{2000} << QList<int>{1};
        // The first move fetches and becomes the reference. The next point is 1500 m from it, too
        // near, and the one after is 2100 m away, so the running count goes 1, 1, 2.
        QTest::addRow("2000 m moves the reference") << QList<double>{2000, 1500, 600} << QList<int>{1, 1, 2};
        // The distances from the first fix are 700, 1400 and 2100 m. Measured from the previous
        // fix instead, no move would reach 2000 m.
        QTest::addRow("small moves add up") << QList<double>{700, 700, 700} << QList<int>{0, 0, 1};
    }
    void refetchDistanceIsMeasuredFromTheLastMovementFetch()
    {
        QFETCH(QList<double>, moves);
        QFETCH(QList<int>, fetchesAfterEach);

        FakeLocationWeather fake = makeFakeLocationWeather(4);
        QSignalSpy statusWrites(fake.model.get(), &LocationWeather::statusChanged);
        QGeoCoordinate at = paris;
        fake.manager->deliver({at});
        settle();
        QCOMPARE(statusWrites.size(), 1); // the first fix always fetches
        for (int i = 0; i < moves.size(); ++i) {
            at = eastOf(at, moves[i]);
            fake.manager->deliver({at});
            settle();
            // The count is a running total; the 1 taken off is the fetch of the first fix.
            QCOMPARE(int(statusWrites.size()) - 1, fetchesAfterEach[i]);
        }
        // Every fix is geocoded, fetched or not.
        QCOMPARE(fake.geocoder->requests.size(), moves.size() + 1);
    }

    void timedFetchLeavesTheReferenceAlone()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        QSignalSpy statusWrites(fake.model.get(), &LocationWeather::statusChanged);
        fake.manager->deliver({paris});
        settle();
        fake.model->fetchWeather(); // as the timer does
        settle();
        QCOMPARE(statusWrites.size(), 2);
        // 1500 m from the first fix is below the threshold. Had the timed fetch cleared the
        // reference, this fix would count as a first one and fetch.
        const QGeoCoordinate first = eastOf(paris, 1500);
        fake.manager->deliver({first});
        settle();
        QCOMPARE(statusWrites.size(), 2);
        // Only 1500 m from the previous fix but about 3000 m from paris, which is still the
        // reference, so this one fetches.
        fake.manager->deliver({eastOf(first, 1500)});
        settle();
        QCOMPARE(statusWrites.size(), 3);
    }

    void fetchAsksTheSourceAndAppliesWhatItAnswers()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        // Held requests stay open until completeNext, so the test can choose each answer and when
        // it comes.
        fake.forecasts->hold = true;
        fake.manager->deliver({paris});
        settle();
        QCOMPARE(fake.forecasts->requests, QList<QGeoCoordinate>{paris});

        // The sunrise is 03:50 UTC on 1 June 2024, which is 05:50 in Paris. The sunset is marked
        // as given but has no instant, so the model must show none.
        Forecast forecast{21.4, 3, QStringLiteral("Europe/Paris"),
                          SunTime{true, QDateTime::fromSecsSinceEpoch(1717213800, QTimeZone::utc())},
                          SunTime{true, std::nullopt}};
        fake.forecasts->completeNext(forecast);
        QCOMPARE(fake.model->temperatureC(), 21.4);
        QCOMPARE(fake.model->weatherCode(), 3);
        QCOMPARE(fake.model->localTimeZoneID(), QStringLiteral("Europe/Paris"));
        QCOMPARE(fake.model->sunrise(), forecast.sunrise.instant);
        QVERIFY(!fake.model->sunset());
        QCOMPARE(fake.model->status(), QString());

        // A failed request keeps the forecast; one without sun times keeps the sunrise.
        fake.model->fetchWeather();
        settle();
        fake.forecasts->completeNext(std::nullopt);
        QCOMPARE(fake.model->status(), LocationWeather::fetchFailedText);
        QCOMPARE(fake.model->temperatureC(), 21.4);
        fake.model->fetchWeather();
        settle();
        // Both sun times are left at their defaults, unlike the earlier {true, std::nullopt}; the
        // temperature is replaced while the sunrise of the first forecast stays.
        fake.forecasts->completeNext(Forecast{5, 0, QStringLiteral("Europe/Paris"), {}, {}});
        QCOMPARE(fake.model->temperatureC(), 5.0);
        QCOMPARE(fake.model->sunrise(), forecast.sunrise.instant);
        QCOMPARE(fake.forecasts->requests.size(), 3);
    }

    void placeName_data()
    {
        QTest::addColumn<PlaceRecord>("place");
        QTest::addColumn<QString>("name");
        QTest::addRow("locality and country")
            << PlaceRecord{"Lviv", "Lviv Oblast", "Ukraine"} << "Lviv, Ukraine";
        QTest::addRow("division when there is no locality")
            << PlaceRecord{std::nullopt, "Kings County", "United States"} << "Kings County, United States";
        QTest::addRow("only a country") << PlaceRecord{std::nullopt, std::nullopt, "Ukraine"} << "Ukraine";
        QTest::addRow("nothing") << PlaceRecord{} << "";
        // The division steps in only when the locality is absent. An empty locality is present, so
        // it is chosen, and then left out when the parts are joined, which leaves the country
        // without a comma.
        QTest::addRow("empty locality hides the division")
            << PlaceRecord{"", "Kings County", "United States"} << "United States";
        QTest::addRow("no country") << PlaceRecord{"Lviv", std::nullopt, std::nullopt} << "Lviv";
    }
    void placeName()
    {
        QFETCH(PlaceRecord, place);
        QFETCH(QString, name);
        // The qualifier is needed: inside the class, plain placeName means this test slot, which
        // hides the function being tested.
        QCOMPARE(hourglide::placeName(place), name);
    }

    void geocodingSetsTheNameLaterEvenWhenEmpty()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        fake.manager->deliver({QGeoCoordinate(49.84, 24.03)});
        settle();
        QCOMPARE(fake.geocoder->pendingCount(), 1);
        // Of several records the first one gives the name; the second is there to show that it is
        // ignored.
        fake.geocoder->completeNext(
            {PlaceRecord{"Lviv", std::nullopt, "Ukraine"}, PlaceRecord{"Other", {}, {}}});
        QCOMPARE(fake.model->locationName(), QString()); // written by a posted task
        QTRY_COMPARE(fake.model->locationName(), QStringLiteral("Lviv, Ukraine"));

        fake.manager->deliver({QGeoCoordinate(49.85, 24.03)});
        settle();
        // Created after the first name was set, so it counts only the write made by the second
        // geocoding.
        QSignalSpy names(fake.model.get(), &LocationWeather::locationNameChanged);
        // A successful answer with no usable parts still replaces the name, here Lviv, Ukraine,
        // with an empty one. A failed geocoding keeps it instead.
        fake.geocoder->completeNext({PlaceRecord{}});
        QTRY_COMPARE(names.size(), 1);
        QCOMPARE(fake.model->locationName(), QString());
    }

    void failedGeocodingKeepsTheName()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        fake.geocoder->automaticReply = QList<PlaceRecord>{PlaceRecord{"Paris", {}, "France"}};
        fake.manager->deliver({paris});
        QTRY_COMPARE(fake.model->locationName(), QStringLiteral("Paris, France"));

        // Without an automatic reply the next request stays pending, so the test can complete it
        // with an error.
        fake.geocoder->automaticReply.reset();
        QSignalSpy names(fake.model.get(), &LocationWeather::locationNameChanged);
        // A 10 m move is geocoded but too short for a new weather fetch, so the status checked at
        // the end is still the one from the first fix.
        fake.manager->deliver({eastOf(paris, 10)});
        settle();
        fake.geocoder->completeNext({}, QStringLiteral("network down"));
        settle();
        QCOMPARE(names.size(), 0);
        QCOMPARE(fake.model->locationName(), QStringLiteral("Paris, France"));
        QCOMPARE(fake.model->status(), LocationWeather::fetchFailedText); // the error is not shown
    }

    void locationFailureSetsTheStatusUntilTheNextWrite()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(4);
        // Applying a forecast clears the status, which gives an empty text to compare with before
        // the failure's posted task runs.
        fake.model->applyForecast(makeForecast(3, 0, QStringLiteral("UTC"),
                                               QStringLiteral("2024-06-01T05:00"),
                                               QStringLiteral("2024-06-01T21:00")));
        fake.manager->fail(QStringLiteral("No position arrived in time."));
        QCOMPARE(fake.model->status(), QString());
        QTRY_COMPARE(fake.model->status(), QStringLiteral("Location error: No position arrived in time."));
        QCOMPARE(fake.model->temperatureC(), 3.0);
        fake.manager->changeAuthorization(2);
        // The location error has no special hold on the status: the next writer, here the refused
        // permission, replaces it.
        QTRY_COMPARE(fake.model->status(), LocationWeather::deniedText);
    }

    void callbacksForAGoneModelDoNothing()
    {
        FakeLocationWeather fake = makeFakeLocationWeather(0);
        fake.geocoder->automaticReply = QList<PlaceRecord>{PlaceRecord{"Paris", {}, "France"}};
        fake.model->start();
        fake.manager->changeAuthorization(4);
        fake.manager->deliver({paris});
        fake.manager->fail(QStringLiteral("gone"));
        // The model must go before settle runs, while the permission change, the fix and the
        // failure are all still queued. There is nothing to compare afterwards: the test passes if
        // the tasks run without touching the destroyed model.
        fake.model.reset(); // the posted tasks now find no model
        settle();

        // A geocoding that completes after the model is gone.
        FakeLocationWeather second = makeFakeLocationWeather(4);
        second.geocoder->automaticReply = QList<PlaceRecord>{PlaceRecord{"Paris", {}, "France"}};
        second.manager->deliver({paris});
        // A single pass on purpose: settle would go on to deliver the geocoder's answer while the
        // model still exists.
        QCoreApplication::sendPostedEvents(); // the fix is handled and the geocoding's answer posted
        QCOMPARE(second.geocoder->requests.size(), 1);
        // The request has been made but its answer is still queued, so the answer now arrives for
        // a model that no longer exists.
        second.model.reset();
        settle();
    }
};

// Creates a QCoreApplication, which the posted tasks and timers need, without requiring a display.
QTEST_GUILESS_MAIN(TestLocationWeather)
#include "test_location_weather.moc"
