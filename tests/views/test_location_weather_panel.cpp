// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "LocationManager.h"
#include "LocationWeatherPanel.h"
#include "ManualLocation.h"
#include "PlainButton.h"
#include "Preferences.h"
#include "Screenshots.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

// Runs in Europe/Berlin.
class TestLocationWeatherPanel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so no row sees what
    // another left behind. The objects are built from the bottom up: the state refers to the
    // clock, and the panel gets raw pointers to the model and the state. The model is not started
    // here, so a test begins with no place, no fix and no forecast.
    void init()
    {
        // Saved cities and a manual location are stored outside these objects and would outlive
        // them, so both are removed before anything is built.
        prefs::open()->remove(prefs::savedCitiesKey);
        removeManualLocation();
        // A fixed instant lets the tests compare literal strings: 08:30 UTC is 10:30 in Berlin,
        // 17:30 in Tokyo and 18:00 in Darwin.
        m_clock = std::make_unique<ManualClock>(utc("2026-06-12T08:30:00Z"));
        m_state = std::make_unique<ClockState>(*m_clock);
        m_fake = makeFakeLocationWeather(LocationWeather::AuthorizedWhenInUse);
        m_panel = std::make_unique<LocationWeatherPanel>(m_fake.model.get(), m_state.get());
        m_panel->refreshNow();
    }

    // Tears down in the reverse order of init(): the panel goes first because it points at the
    // model and the state, and the clock goes last because the state refers to it.
    void cleanup()
    {
        m_panel.reset();
        m_fake = {};
        m_state.reset();
        m_clock.reset();
    }

    void beforeTheFirstFix()
    {
        QCOMPARE(m_panel->width(), 240);
        QCOMPARE(text("weatherTitleText"), QStringLiteral("Current Location"));
        QCOMPARE(text("placeName"), QStringLiteral("Locating\u2026"));
        QVERIFY(shown("weatherStatus"));
        // Three plain dots here, while the place name above uses the single ellipsis character.
        // They are two separate strings.
        QCOMPARE(text("weatherStatus"), QStringLiteral("Locating..."));
        QVERIFY(!shownRow("weatherRow"));
        QVERIFY(!shownRow("sunRows"));
        QVERIFY(!shownRow("localTimeRow"));
        savePicture("weather-panel-locating");
    }

    void placeNameReplacesTheStatus()
    {
        nameThePlace(QStringLiteral("<b>x</b>"));
        QCOMPARE(text("placeName"), QStringLiteral("<b>x</b>"));
        // text() returns the raw string whatever the format, so the comparison above would pass
        // even if the tags were rendered. A QLabel left on its default format would detect the
        // markup and draw a bold x.
        QCOMPARE(m_panel->findChild<QLabel*>(QStringLiteral("placeName"))->textFormat(), Qt::PlainText);
        QVERIFY(!shown("weatherStatus"));
    }

    void forecastShowsWeatherSunAndLocalTime()
    {
        // The arguments are temperature, weather code, zone, sunrise and sunset. Fahrenheit comes
        // from the unrounded value: 21.4 °C is 70.52 °F, shown as 71, whereas starting from the
        // rounded 21 would give 69.8 and show 70.
        m_fake.model->applyForecast(makeForecast(21.4, 77, QStringLiteral("Asia/Tokyo"),
                                                 QStringLiteral("2026-06-12T04:25"),
                                                 QStringLiteral("2026-06-12T19:00")));
        m_panel->refreshNow();
        QVERIFY(shownRow("weatherRow"));
        QCOMPARE(text("weatherSymbol"), QStringLiteral("❄️"));
        QCOMPARE(text("temperature"), QStringLiteral("21°C  /  71°F"));
        QCOMPARE(text("weatherDescription"), QStringLiteral("Snow"));
        QVERIFY(shownRow("sunRows"));
        // Tokyo wall-clock times while the system zone is Berlin.
        QCOMPARE(text("sunriseText"), QStringLiteral("Sunrise  04:25"));
        QCOMPARE(text("sunsetText"), QStringLiteral("Sunset   19:00"));
        QVERIFY(shownRow("localTimeRow"));
        QCOMPARE(text("localTimeText"), QStringLiteral("17:30  local at location"));

        // No new forecast arrives here. The local time follows the clock state, and the panel
        // repaints by itself some time after the tick, so the next check waits instead of calling
        // refreshNow().
        m_clock->advanceSeconds(60);
        m_state->tick();
        QTRY_COMPARE(text("localTimeText"), QStringLiteral("17:31  local at location"));
    }

    void unknownZoneHidesLocalTimeAndUsesTheSystemZone()
    {
        // Both temperatures land on a half and go away from zero: -2.5 becomes -3, and its
        // Fahrenheit value 27.5 becomes 28. Code 4 is one the panel has no text for, so it falls
        // back to the globe and an empty description.
        auto reply = makeForecast(-2.5, 4, QStringLiteral("Mars/Olympus_Mons"),
                                  QStringLiteral("2026-06-12T05:10"), QStringLiteral("2026-06-12T21:20"));
        m_fake.model->applyForecast(reply);
        m_panel->refreshNow();
        QCOMPARE(text("temperature"), QStringLiteral("-3°C  /  28°F"));
        QCOMPARE(text("weatherSymbol"), QStringLiteral("🌐"));
        QCOMPARE(text("weatherDescription"), QString());
        QVERIFY(shownRow("sunRows"));
        // Without a usable zone the sun times are still shown. Reading and printing them in the
        // same zone keeps the digits, so 05:10 comes out as 05:10.
        QCOMPARE(text("sunriseText"), QStringLiteral("Sunrise  05:10"));
        QVERIFY(!shownRow("localTimeRow"));
        savePicture("weather-panel-unknown-code");
    }

    void oneSunTimeMissingHidesBothRows()
    {
        auto reply = makeForecast(10, 0, QStringLiteral("Europe/Berlin"), QStringLiteral("2026-06-12T05:10"),
                                  QStringLiteral("2026-06-12T21:20"));
        // Starts from a complete reply and blanks one value, so the missing sunset is the one
        // thing that can hide the rows.
        reply.sunset = SunTime{};
        m_fake.model->applyForecast(reply);
        m_panel->refreshNow();
        // The model still keeps the sunrise it got. Hiding the pair is therefore the panel's rule,
        // and the local time row does not depend on it.
        QVERIFY(m_fake.model->sunrise().has_value());
        QVERIFY(!m_fake.model->sunset().has_value());
        QVERIFY(shownRow("weatherRow"));
        QVERIFY(!shownRow("sunRows"));
        QVERIFY(shownRow("localTimeRow"));
    }

    // Feeds the test below, which runs once for each row with a fresh init() and cleanup() around
    // it.
    void statusIsHiddenOnceThePlaceIsKnown_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("failFetch");
        QTest::addColumn<bool>("statusShown");
        QTest::addRow("location error after the place is known") << true << true << false;
        QTest::addRow("error before a place") << false << true << true;
        QTest::addRow("no status, no place") << false << false << false;
    }

    void statusIsHiddenOnceThePlaceIsKnown()
    {
        QFETCH(bool, named);
        QFETCH(bool, failFetch);
        QFETCH(bool, statusShown);
        // The place has to be known before the failure arrives, or this row would test the same
        // order of events as the second one.
        if (named)
            nameThePlace(QStringLiteral("Zagreb, Croatia"));
        if (failFetch) {
            m_fake.manager->fail(QStringLiteral("timed out"));
        } else {
            // A successful forecast clears the status without naming the place.
            m_fake.model->applyForecast(makeForecast(1, 1, QStringLiteral("Europe/Berlin"),
                                                     QStringLiteral("2026-06-12T05:10"),
                                                     QStringLiteral("2026-06-12T21:20")));
        }
        // Waits on the model first, so that the panel is not checked before the news has reached
        // it. In the first row the model does hold the error text while the panel hides it: a
        // known place wins over a status.
        if (failFetch)
            QTRY_COMPARE(m_fake.model->status(), QStringLiteral("Location error: timed out"));
        else
            QTRY_COMPARE(m_fake.model->status(), QString());
        m_panel->refreshNow();
        QCOMPARE(shown("weatherStatus"), statusShown);
        if (!named)
            QCOMPARE(text("placeName"), QStringLiteral("Locating\u2026"));
        if (statusShown) {
            QCOMPARE(text("weatherStatus"), QStringLiteral("Location error: timed out"));
            auto* status = m_panel->findChild<QLabel*>(QStringLiteral("weatherStatus"));
            QVERIFY(status->wordWrap());
            QCOMPARE(status->width(), 220);
            savePicture("weather-panel-status");
        }
    }

    // The column is an int because noLocationService is not one of the LocationWeather values. The
    // button is offered where automatic location cannot work, and held back while permission is
    // given or still undecided.
    void setLocationIsOfferedWhenTheServiceCannotTell_data()
    {
        QTest::addColumn<int>("authorization");
        QTest::addColumn<bool>("offered");
        QTest::addRow("denied") << int(LocationWeather::Denied) << true;
        QTest::addRow("restricted") << int(LocationWeather::Restricted) << true;
        QTest::addRow("no location service") << LocationManager::noLocationService << true;
        QTest::addRow("allowed") << int(LocationWeather::AuthorizedWhenInUse) << false;
        QTest::addRow("not asked yet") << int(LocationWeather::NotDetermined) << false;
    }
    void setLocationIsOfferedWhenTheServiceCannotTell()
    {
        QFETCH(int, authorization);
        QFETCH(bool, offered);
        useModel(authorization);
        QCOMPARE(button("setLocationButton")->isVisibleTo(m_panel.get()), offered);
        QCOMPARE(button("setLocationButton")->text(), QStringLiteral("Set location…"));
        // No place was set by hand, so there is nothing to go back from.
        QVERIFY(!button("automaticLocationButton")->isVisibleTo(m_panel.get()));
        QVERIFY(!shownRow("locationSearch"));
    }

    // Walks the whole round trip: denied, search, pick a place, then return to automatic. After
    // both changes the model and the stored location must agree.
    void settingTheLocationByHandAndGoingBack()
    {
        useModel(LocationWeather::Denied);
        // Keyboard focus needs an active window, so this test really shows the panel and waits for
        // it.
        m_panel->show();
        m_panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_panel.get()));
        savePicture("weather-panel-denied-set-location");

        QTest::mouseClick(button("setLocationButton"), Qt::LeftButton);
        auto* field = m_panel->findChild<QLineEdit*>(QStringLiteral("locationSearchField"));
        QVERIFY(field->isVisibleTo(m_panel.get()));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QVERIFY(!button("setLocationButton")->isVisibleTo(m_panel.get()));
        QTest::keyClicks(field, QStringLiteral("darwin"));
        m_panel->refreshNow();
        savePicture("weather-panel-location-search");
        // Return in the field picks nothing; Down then Return picks the first place.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!m_fake.model->manualLocation());
        QTest::keyClick(field, Qt::Key_Down);
        // Sent to whichever widget has the focus, because Down may have moved it from the field to
        // the list of places.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

        const std::optional<ManualLocation> manual = m_fake.model->manualLocation();
        QVERIFY(manual);
        QCOMPARE(manual->name, QStringLiteral("Darwin, Australia"));
        QCOMPARE(manual->timeZoneID, QStringLiteral("Australia/Darwin"));
        // The choice is also stored, and must read back equal to what the model holds.
        QCOMPARE(readManualLocation(), manual);
        m_panel->refreshNow();
        QCOMPARE(text("placeName"), QStringLiteral("Darwin, Australia"));
        QVERIFY(!shownRow("locationSearch"));
        QVERIFY(button("automaticLocationButton")->isVisibleTo(m_panel.get()));
        // 08:30 UTC is 18:00 in Darwin, nine and a half hours east.
        QVERIFY(shownRow("localTimeRow"));
        // No forecast was applied in this test, so the zone used here comes from the chosen place.
        QCOMPARE(text("localTimeText"), QStringLiteral("18:00  local at location"));
        savePicture("weather-panel-manual-location");

        QTest::mouseClick(button("automaticLocationButton"), Qt::LeftButton);
        m_panel->refreshNow();
        QVERIFY(!m_fake.model->manualLocation());
        QVERIFY(!readManualLocation());
        QCOMPARE(text("placeName"), QStringLiteral("Locating\u2026"));
        // Permission has not changed, so leaving the manual place brings back the denied message
        // and the offer to set a location.
        QCOMPARE(text("weatherStatus"), LocationWeather::deniedText);
        QVERIFY(button("setLocationButton")->isVisibleTo(m_panel.get()));
    }

    void escapeClosesTheSearch()
    {
        useModel(LocationManager::noLocationService);
        QTest::mouseClick(button("setLocationButton"), Qt::LeftButton);
        auto* field = m_panel->findChild<QLineEdit*>(QStringLiteral("locationSearchField"));
        QTest::keyClicks(field, QStringLiteral("kabul"));
        QTest::keyClick(field, Qt::Key_Escape);
        m_panel->refreshNow();
        QVERIFY(!shownRow("locationSearch"));
        QVERIFY(button("setLocationButton")->isVisibleTo(m_panel.get()));
        // Closing the search throws the typed text away; it does not count as a choice.
        QVERIFY(!m_fake.model->manualLocation());
    }

private:
    // A new model with this permission, started, and the panel on it.
    void useModel(int authorization)
    {
        // The panel from init() points at the old model, so it must go before the model is
        // replaced.
        m_panel.reset();
        m_fake = makeFakeLocationWeather(authorization);
        m_fake.model->start();
        m_panel = std::make_unique<LocationWeatherPanel>(m_fake.model.get(), m_state.get());
        m_panel->refreshNow();
    }

    // A misspelt name stops the run with that name in the message. QVERIFY cannot be used here,
    // since it returns without a value.
    QAbstractButton* button(const char* name) const
    {
        auto* found = m_panel->findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no button %s", name);
        return found;
    }

    // A picture of the panel as it stands, for people to compare with the design.
    void savePicture(const char* name)
    {
        // The environment variable wins over the directory compiled in.
        QString dir = qEnvironmentVariable("HOURGLIDE_SCREENSHOT_DIR");
        if (dir.isEmpty())
            dir = QStringLiteral(HOURGLIDE_TEST_SCREENSHOT_DIR);
        QDir().mkpath(dir);
        // Most tests do not show the panel, so nothing has fitted it to its current contents
        // before the grab.
        m_panel->adjustSize();
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".png");
        // A picture that cannot be written gives a warning and does not fail the test.
        if (!m_panel->grab().save(path, "PNG", fastPngQuality))
            qWarning("could not write %s", qPrintable(path));
    }

    // Leads the model to a place by the normal path: the geocoder's answer is prepared first, then
    // the model starts and a fix is delivered. The name comes from the prepared reply, so the
    // coordinates do not affect it.
    void nameThePlace(const QString& locality)
    {
        m_fake.geocoder->automaticReply = QList<PlaceRecord>{{locality, std::nullopt, std::nullopt}};
        m_fake.model->start();
        m_fake.manager->deliver(45.815, 15.982);
        QTRY_COMPARE(m_fake.model->locationName(), locality);
        m_panel->refreshNow();
    }

    QString text(const char* name) const
    {
        auto* label = m_panel->findChild<QLabel*>(QString::fromLatin1(name));
        if (!label)
            qFatal("no label %s", name);
        return label->text();
    }

    // Asks whether the label would be visible if the panel were. isVisible() would be false for
    // everything in a panel that is not on screen. A hidden row between the label and the panel
    // counts as hidden too.
    bool shown(const char* name) const
    {
        return m_panel->findChild<QLabel*>(QString::fromLatin1(name))->isVisibleTo(m_panel.get());
    }

    bool shownRow(const char* name) const
    {
        return m_panel->findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(m_panel.get());
    }

    // Declared in the order of dependence, so that even without cleanup() the members would be
    // destroyed from the panel back to the clock.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ClockState> m_state;
    FakeLocationWeather m_fake;
    std::unique_ptr<LocationWeatherPanel> m_panel;
};

QTEST_MAIN(TestLocationWeatherPanel)
#include "test_location_weather_panel.moc"
