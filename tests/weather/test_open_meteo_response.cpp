// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "FakeLocationWeather.h"
#include "LocationWeather.h"
#include "OpenMeteoClient.h"
#include "OpenMeteoResponse.h"
#include "TestData.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

using namespace hourglide;

using hourglide::test::readTestData;

namespace {

// Callers pass text ending in Z. Without such a suffix Qt would read the time in the system's
// zone, and the expected instants would depend on the machine.
QDateTime utc(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

// A minimal valid reply with one member replaced by raw JSON text.
QByteArray replyWith(const QByteArray& current, const QByteArray& daily,
                     const QByteArray& timezone = "\"Europe/Paris\"")
{
    // The parts are pasted in unquoted and unchecked, so a caller can put in a wrong type or
    // broken bytes. A time zone that should be a string must bring its own quotes.
    return "{\"timezone\":" + timezone + ",\"current\":" + current + ",\"daily\":" + daily + "}";
}

// Carries a "time" member that the weather_code and temperature rows below leave out, so a reply
// is valid with it and without it.
const QByteArray goodCurrent = R"({"time":"2024-06-01T14:15","temperature_2m":21.4,"weather_code":3})";
const QByteArray goodDaily = R"({"sunrise":["2024-06-01T05:50"],"sunset":["2024-06-01T21:43"]})";

} // namespace

// Follows a forecast from the request to the model: a coordinate becomes text, the text goes into
// a URL, a reply body is decoded into an OpenMeteoResponse, and toForecast() turns that into what
// applyForecast() writes to the model. The replies are recorded files or strings built here.
// Sunrise and sunset stay local text without an offset until they are read in the reply's zone, so
// the expected instants depend on which zone is chosen.
class TestOpenMeteoResponse final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins the exact digits, since the text goes straight into the request URL: the shortest form
    // that reads back as the same number, ".0" after whole degrees, and an exponent for sizes
    // below 0.0001.
    void coordinateText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addRow("Paris latitude") << 48.8566 << "48.8566";
        QTest::addRow("San Francisco longitude") << -122.4194 << "-122.4194";
        QTest::addRow("whole degrees keep one decimal") << 51.0 << "51.0";
        QTest::addRow("negative whole degree") << -1.0 << "-1.0";
        QTest::addRow("zero") << 0.0 << "0.0";
        // The exponent has at least two digits, and no ".0" is added to the 5.
        QTest::addRow("below 0.0001 uses an exponent") << 0.00005 << "5e-05";
        QTest::addRow("negative tiny value") << -0.000015 << "-1.5e-05";
        QTest::addRow("0.0001 itself is plain") << 0.0001 << "0.0001";
        // The sum is not exactly 0.3 in binary. A fixed number of decimals would hide that, while
        // the shortest exact form needs 17 digits.
        QTest::addRow("shortest round trip, not a rounded one") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::addRow("antimeridian") << 180.0 << "180.0";
    }
    void coordinateText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(OpenMeteoClient::coordinateText(value), text);
        // QCOMPARE lets two doubles differ by a tiny relative amount, so this shows that the text
        // reads back as the number, and the comparison of the text above pins the digits.
        QCOMPARE(text.toDouble(), value);
    }

    void forecastUrlIsPlainConcatenation()
    {
        // The result is optional: it is empty when the parts don't make a usable URL, as the
        // refusals below show.
        const auto url =
            OpenMeteoClient::forecastUrl(QStringLiteral("https://api.open-meteo.com"), 48.8566, 2.3522);
        QVERIFY(url);
        // Compared in fully encoded form, so the order of the parameters and the unescaped commas
        // are part of what is checked.
        QCOMPARE(url->toString(QUrl::FullyEncoded),
                 QStringLiteral("https://api.open-meteo.com/v1/forecast?latitude=48.8566&longitude=2.3522"
                                "&current=temperature_2m,weather_code&daily=sunrise,sunset&timezone=auto"));
    }

    // Each row has one bad input and is otherwise usable, so a refusal can have just one cause.
    // NaN and infinity have no meaning as degrees, yet would turn into text without complaint.
    void forecastUrlRefusesWhatIsNotACoordinate_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("base");
        const QString base = QStringLiteral("https://api.open-meteo.com");
        QTest::addRow("NaN latitude") << std::nan("") << 2.0 << base;
        QTest::addRow("infinite longitude") << 48.0 << std::numeric_limits<double>::infinity() << base;
        QTest::addRow("negative infinity") << -std::numeric_limits<double>::infinity() << 2.0 << base;
        QTest::addRow("base without scheme and host") << 48.0 << 2.0 << QStringLiteral("not a url");
    }
    void forecastUrlRefusesWhatIsNotACoordinate()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QString, base);
        QVERIFY(!OpenMeteoClient::forecastUrl(base, latitude, longitude));
    }

    void decodesARecordedReply()
    {
        const auto response =
            OpenMeteoResponse::decode(readTestData(QStringLiteral("weather/forecast-paris.json")));
        QVERIFY(response);
        QCOMPARE(response->timezone, QStringLiteral("Europe/Paris"));
        QCOMPARE(response->current.temperature_2m, 21.4);
        QCOMPARE(response->current.weather_code, 3);
        // The reply covers seven days. The model reads the first entry of each list, as the daily
        // rows further down show.
        QCOMPARE(response->daily.sunrise.size(), 7);
        // Decoding keeps the time as the text it was. The conversion to an instant comes later,
        // when the zone is known.
        QCOMPARE(response->daily.sunrise.constFirst(), QStringLiteral("2024-06-01T05:50"));
        QCOMPARE(response->daily.sunset.constFirst(), QStringLiteral("2024-06-01T21:43"));
    }

    // A body is accepted whole or refused whole. The valid rows mark how far the decoder gives
    // way: whole numbers written in either form and empty daily lists. The others each break one
    // thing.
    void decodeIsStrict_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("valid");
        QTest::addRow("minimal reply") << replyWith(goodCurrent, goodDaily) << true;
        // 3.0 has no fraction and counts as the integer 3, while 3.5 below is refused and not
        // rounded.
        QTest::addRow("integral code written as 3.0")
            << replyWith(R"({"temperature_2m":1,"weather_code":3.0})", goodDaily) << true;
        QTest::addRow("integer temperature")
            << replyWith(R"({"temperature_2m":-7,"weather_code":0})", goodDaily) << true;
        // Empty lists are a valid reply. The model takes them as no news and keeps the times it
        // has, as tested further down.
        QTest::addRow("empty daily arrays")
            << replyWith(goodCurrent, R"({"sunrise":[],"sunset":[]})") << true;
        QTest::addRow("service error reply")
            << readTestData(QStringLiteral("weather/forecast-error.json")) << false;
        QTest::addRow("daily missing")
            << QByteArray(R"({"timezone":"UTC","current":)" + goodCurrent + "}") << false;
        QTest::addRow("current missing")
            << QByteArray(R"({"timezone":"UTC","daily":)" + goodDaily + "}") << false;
        QTest::addRow("timezone missing")
            << QByteArray("{\"current\":" + goodCurrent + ",\"daily\":" + goodDaily + "}") << false;
        QTest::addRow("weather_code as a string")
            << replyWith(R"({"temperature_2m":1,"weather_code":"3"})", goodDaily) << false;
        QTest::addRow("weather_code with a fraction")
            << replyWith(R"({"temperature_2m":1,"weather_code":3.5})", goodDaily) << false;
        // A valid JSON number, but far outside qint64, so converting it without a range check
        // would give no meaningful code.
        QTest::addRow("weather_code beyond 64 bits")
            << replyWith(R"({"temperature_2m":1,"weather_code":1e300})", goodDaily) << false;
        QTest::addRow("weather_code null")
            << replyWith(R"({"temperature_2m":1,"weather_code":null})", goodDaily) << false;
        QTest::addRow("temperature as a string")
            << replyWith(R"({"temperature_2m":"21.4","weather_code":3})", goodDaily) << false;
        // The text has no quotes of its own here, so the reply holds the number 7200 where a
        // string is needed.
        QTest::addRow("timezone as a number") << replyWith(goodCurrent, goodDaily, "7200") << false;
        QTest::addRow("current as an array") << replyWith("[]", goodDaily) << false;
        QTest::addRow("sunrise as a string")
            << replyWith(goodCurrent, R"({"sunrise":"2024-06-01T05:50","sunset":[]})") << false;
        QTest::addRow("a number inside sunset")
            << replyWith(goodCurrent, R"({"sunrise":[],"sunset":[1717271000]})") << false;
        // The reply inside is a good one, so the refusal comes from the array around it.
        QTest::addRow("top level array")
            << QByteArray("[" + replyWith(goodCurrent, goodDaily) + "]") << false;
        QTest::addRow("not JSON") << QByteArray("<html><body>502 Bad Gateway</body></html>") << false;
        QTest::addRow("empty body") << QByteArray() << false;
        // The first 40 bytes end just inside the "current" object, after {"t, so the JSON is left
        // open.
        QTest::addRow("cut off half-way") << replyWith(goodCurrent, goodDaily).left(40) << false;
        // The bytes FF and FE can't occur in UTF-8. The JSON around them is well formed, so the
        // refusal comes from the encoding.
        QTest::addRow("not UTF-8") << replyWith(goodCurrent, goodDaily, "\"Europe/Par\xff\xfeis\"") << false;
    }
    void decodeIsStrict()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, valid);
        QCOMPARE(OpenMeteoResponse::decode(body).has_value(), valid);
    }

    void largestCodesSurviveDecoding()
    {
        // The lowest qint64, minus 2 to the power of 63. Its size is one more than the largest
        // positive qint64, so reading the digits first and negating afterwards would overflow.
        const auto response = OpenMeteoResponse::decode(
            replyWith(R"({"temperature_2m":1,"weather_code":-9223372036854775808})", goodDaily));
        QVERIFY(response);
        QCOMPARE(response->current.weather_code, std::numeric_limits<qint64>::min());
    }

    void applyWritesTheFieldsInOrder()
    {
        FakeLocationWeather fake = makeFakeLocationWeather();
        LocationWeather& model = *fake.model;
        QStringList order;
        // Takes any of the model's change signals and notes its name when it fires. The list
        // therefore shows both the order and the number of changes.
        const auto record = [&order, &model](auto signal, const char* name) {
            QObject::connect(&model, signal, &model, [&order, name] { order << QString::fromLatin1(name); });
        };
        record(&LocationWeather::temperatureCChanged, "temperatureC");
        record(&LocationWeather::weatherCodeChanged, "weatherCode");
        record(&LocationWeather::localTimeZoneIDChanged, "localTimeZoneID");
        record(&LocationWeather::sunriseChanged, "sunrise");
        record(&LocationWeather::sunsetChanged, "sunset");
        record(&LocationWeather::statusChanged, "status");

        model.applyForecast(toForecast(
            *OpenMeteoResponse::decode(readTestData(QStringLiteral("weather/forecast-paris.json")))));
        // The comparison is with the whole list, so each signal fires exactly once. Status comes
        // last, so whoever reacts to it has already been told of the other five changes.
        QCOMPARE(order, (QStringList{"temperatureC", "weatherCode", "localTimeZoneID", "sunrise", "sunset",
                                     "status"}));
        QCOMPARE(model.temperatureC(), 21.4);
        QCOMPARE(model.weatherCode(), 3);
        QCOMPARE(model.localTimeZoneID(), QStringLiteral("Europe/Paris"));
        // Paris is two hours ahead of UTC in June: 05:50 there is 03:50 UTC, and 21:43 is 19:43.
        QCOMPARE(model.sunrise(), utc(QStringLiteral("2024-06-01T03:50:00Z")));
        QCOMPARE(model.sunset(), utc(QStringLiteral("2024-06-01T19:43:00Z")));
        QCOMPARE(model.status(), QString());
    }

    void tokyoSunriseIsReadInTokyo()
    {
        // The test runs in America/Los_Angeles: the reply's zone must win over the system's.
        FakeLocationWeather fake = makeFakeLocationWeather();
        fake.model->applyForecast(toForecast(
            *OpenMeteoResponse::decode(readTestData(QStringLiteral("weather/forecast-tokyo.json")))));
        // Tokyo is nine hours ahead, so 04:26 on 1 June falls on 31 May in UTC. Read in Los
        // Angeles, the same text would be 11:26 UTC on 1 June.
        QCOMPARE(fake.model->sunrise(), utc(QStringLiteral("2024-05-31T19:26:00Z")));
        QCOMPARE(fake.model->sunset(), utc(QStringLiteral("2024-06-01T09:52:00Z")));
    }

    void unknownZoneReadsTimesInTheSystemZone()
    {
        FakeLocationWeather fake = makeFakeLocationWeather();
        fake.model->applyForecast(makeForecast(10, 0, QStringLiteral("Mars/Olympus_Mons"),
                                               QStringLiteral("2024-06-01T05:12"),
                                               QStringLiteral("2024-06-01T21:00")));
        // The identifier is kept as the reply gave it, although no zone can be found for it.
        QCOMPARE(fake.model->localTimeZoneID(), QStringLiteral("Mars/Olympus_Mons"));
        // System zone: America/Los_Angeles, UTC-7 in June.
        QCOMPARE(fake.model->sunrise(), utc(QStringLiteral("2024-06-01T12:12:00Z")));
    }

    // A daily list has three outcomes: an empty one keeps the old time, a readable first entry
    // replaces it, and an unreadable first entry clears it. For sunset, "not kept" means replaced
    // by 21:00 on 1 June, since no row clears it.
    void dailyEntriesUpdateOnlyWhatTheyCarry_data()
    {
        QTest::addColumn<QStringList>("sunrise");
        QTest::addColumn<QStringList>("sunset");
        QTest::addColumn<bool>("sunriseKept");
        QTest::addColumn<bool>("sunriseCleared");
        QTest::addColumn<bool>("sunsetKept");
        QTest::addRow("empty arrays keep both") << QStringList() << QStringList() << true << false << true;
        // Times are read to the minute and no further. Added seconds make the entry unreadable, so
        // the old sunrise is dropped and not left standing as if it were current.
        QTest::addRow("seconds clear the sunrise")
            << QStringList{"2024-06-01T05:12:00"} << QStringList{"2024-06-01T21:00"} << false << true
            << false;
        QTest::addRow("an offset clears the sunrise")
            << QStringList{"2024-06-01T05:12+02:00"} << QStringList() << false << true << true;
        // The second sunrise could be read but isn't tried after the first one fails. In the same
        // way the stray second sunset does no harm.
        QTest::addRow("only the first entry counts")
            << QStringList{"garbage", "2024-06-02T05:12"} << QStringList{"2024-06-01T21:00", "x"} << false
            << true << false;
    }
    void dailyEntriesUpdateOnlyWhatTheyCarry()
    {
        QFETCH(QStringList, sunrise);
        QFETCH(QStringList, sunset);
        QFETCH(bool, sunriseKept);
        QFETCH(bool, sunriseCleared);
        QFETCH(bool, sunsetKept);

        FakeLocationWeather fake = makeFakeLocationWeather();
        LocationWeather& model = *fake.model;
        // Gives the model earlier values, so that "kept" can be told from "never set". With UTC as
        // the zone, the local texts and the expected instants show the same clock time.
        model.applyForecast(makeForecast(5, 1, QStringLiteral("UTC"), QStringLiteral("2024-05-31T04:00"),
                                         QStringLiteral("2024-05-31T20:00")));
        // The two empty strings are placeholders: the lists they end up in are replaced by the
        // row's own just below.
        OpenMeteoResponse next = makeOpenMeteoResponse(6, 2, QStringLiteral("UTC"), QString(), QString());
        next.daily.sunrise = sunrise;
        next.daily.sunset = sunset;
        model.applyForecast(toForecast(next));

        // The temperature is new in each row, so a daily entry that can't be read doesn't hold up
        // the rest of the forecast.
        QCOMPARE(model.temperatureC(), 6.0);
        QCOMPARE(model.status(), QString());
        if (sunriseKept)
            QCOMPARE(model.sunrise(), utc(QStringLiteral("2024-05-31T04:00:00Z")));
        if (sunriseCleared)
            QVERIFY(!model.sunrise());
        if (sunsetKept)
            QCOMPARE(model.sunset(), utc(QStringLiteral("2024-05-31T20:00:00Z")));
        else
            QCOMPARE(model.sunset(), utc(QStringLiteral("2024-06-01T21:00:00Z")));
    }
};

QTEST_GUILESS_MAIN(TestOpenMeteoResponse)
#include "test_open_meteo_response.moc"
