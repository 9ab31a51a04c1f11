// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WeatherTexts.h"

#include <QTest>

#include <limits>

using namespace hourglide;

// Pins the exact strings that the weather text functions return for temperatures, weather codes,
// sunrise times and local times. Each `_data` slot fills a table, and Qt Test runs the slot of the
// same name once per row, fetching the columns by name; `localTimeText` has no table and compares
// directly. Rows that fall back on the system's zone hold only if the process already runs in
// Europe/Berlin, since the class sets no zone itself.
class TestWeatherTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void temperatureText_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QString>("text");
        QTest::addRow("21.4") << 21.4 << "21°C  /  71°F";
        // 2.5 °C is 36.5 °F, so both numbers sit on a half; rounding halves to even would give 2
        // and 36.
        QTest::addRow("half rounds away from zero") << 2.5 << "3°C  /  37°F";
        QTest::addRow("negative half, ASCII minus") << -2.5 << "-3°C  /  28°F";
        QTest::addRow("small negative rounds to 0, not -0") << -0.4 << "0°C  /  31°F";
        // 0.3 °C is 32.54 °F, hence 33; converting the already rounded 0 °C would give 32.
        QTest::addRow("Fahrenheit from the unrounded value") << 0.3 << "0°C  /  33°F";
        QTest::addRow("-40 is the same on both scales") << -40.0 << "-40°C  /  -40°F";
        QTest::addRow("no grouping") << 12345.0 << "12345°C  /  22253°F";
        // Finite, but too large for a 64-bit integer: both numbers become "--" and the units stay.
        QTest::addRow("beyond 64 bits") << 1e300 << "--°C  /  --°F";
    }
    void temperatureText()
    {
        QFETCH(double, celsius);
        QFETCH(QString, text);
        // Qualified because the slot of the same name hides the function that the using directive
        // brings in.
        QCOMPARE(hourglide::temperatureText(celsius), text);
    }

    void weatherCodes_data()
    {
        QTest::addColumn<std::optional<qint64>>("code");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("description");
        // The optional parameter turns plain integers and nullopt into the column's exact type,
        // which Qt Test checks. The name goes through "%s" because addRow takes a printf format.
        const auto row = [](const char* name, std::optional<qint64> code, const QString& symbol,
                            const char* text) {
            QTest::addRow("%s", name) << code << symbol << QString::fromUtf8(text);
        };
        // The comparison is exact, so the variation selector U+FE0F counts: sun, cloud and snow
        // carry it, the others don't.
        const QString sun = QStringLiteral("\u2600\uFE0F"), sunCloud = QStringLiteral("\U0001F324"),
                      cloud = QStringLiteral("\u2601\uFE0F"), fog = QStringLiteral("\U0001F32B"),
                      drizzle = QStringLiteral("\U0001F326"), rain = QStringLiteral("\U0001F327"),
                      snow = QStringLiteral("\u2744\uFE0F"), snowCloud = QStringLiteral("\U0001F328"),
                      storm = QStringLiteral("\u26C8"), globe = QStringLiteral("\U0001F310");
        row("0", 0, sun, "Clear");
        row("1", 1, sunCloud, "Mainly clear");
        row("2", 2, sunCloud, "Partly cloudy");
        row("3", 3, cloud, "Overcast");
        row("45", 45, fog, "Fog");
        row("48", 48, fog, "Fog");
        for (qint64 code : {51, 53, 55})
            row(qPrintable(QString::number(code)), code, drizzle, "Drizzle");
        row("56", 56, drizzle, "Freezing drizzle");
        row("57", 57, drizzle, "Freezing drizzle");
        for (qint64 code : {61, 63, 65})
            row(qPrintable(QString::number(code)), code, rain, "Rain");
        row("66", 66, rain, "Freezing rain");
        row("67", 67, rain, "Freezing rain");
        for (qint64 code : {71, 73, 75, 77})
            row(qPrintable(QString::number(code)), code, snow, "Snow");
        for (qint64 code : {80, 81, 82})
            row(qPrintable(QString::number(code)), code, rain, "Rain showers");
        row("85", 85, snowCloud, "Snow showers");
        row("86", 86, snowCloud, "Snow showers");
        row("95", 95, storm, "Thunderstorm");
        row("96", 96, storm, "Thunderstorm with hail");
        row("99", 99, storm, "Thunderstorm with hail");
        // Gaps beside and between listed codes, such as 98 between 96 and 99, so matching by range
        // would fail here. They give the globe and an empty description.
        for (qint64 code : {4, 44, 50, 60, 98, 100, -1})
            row(qPrintable(QStringLiteral("unlisted %1").arg(code)), code, globe, "");
        row("largest", std::numeric_limits<qint64>::max(), globe, "");
        row("no code", std::nullopt, globe, "");
    }
    void weatherCodes()
    {
        QFETCH(std::optional<qint64>, code);
        QFETCH(QString, symbol);
        QFETCH(QString, description);
        QCOMPARE(weatherSymbol(code), symbol);
        QCOMPARE(weatherDescription(code), description);
    }

    void sunTimeText_data()
    {
        QTest::addColumn<std::optional<QString>>("zone");
        QTest::addColumn<QString>("text");
        // The test runs in Europe/Berlin (UTC+2 in June).
        QTest::addRow("in the location's zone")
            << std::optional<QString>(QStringLiteral("Asia/Tokyo")) << "04:26";
        QTest::addRow("no zone: the system's") << std::optional<QString>() << "21:26";
        QTest::addRow("unknown zone: the system's")
            << std::optional<QString>(QStringLiteral("Nowhere/Land")) << "21:26";
        // A string shaped like a file path must fall back just as an unknown zone name does.
        QTest::addRow("a path is no zone")
            << std::optional<QString>(QStringLiteral("../../etc/passwd")) << "21:26";
    }
    void sunTimeText()
    {
        QFETCH(std::optional<QString>, zone);
        QFETCH(QString, text);
        // 19:26 UTC is 21:26 in Berlin but 04:26 the next day in Tokyo (UTC+9), so that row also
        // crosses midnight.
        const QDateTime sunrise = QDateTime::fromString(QStringLiteral("2024-05-31T19:26:00Z"), Qt::ISODate);
        QCOMPARE(hourglide::sunTimeText(sunrise, zone), text);
    }

    void localTimeText()
    {
        // The 59 seconds show that the time is cut to the minute, not rounded: 17:05 here, 17:06
        // one second later.
        const QDateTime now = QDateTime::fromString(QStringLiteral("2024-06-01T08:05:59Z"), Qt::ISODate);
        QCOMPARE(hourglide::localTimeText(now, QStringLiteral("Asia/Tokyo")), QStringLiteral("17:05"));
        QCOMPARE(hourglide::localTimeText(now.addSecs(1), QStringLiteral("Asia/Tokyo")),
                 QStringLiteral("17:06"));
        // A zone with a half-hour offset: UTC-2:30 in June takes 08:05 to 05:35.
        QCOMPARE(hourglide::localTimeText(now, QStringLiteral("America/St_Johns")), QStringLiteral("05:35"));
        // Unlike sunTimeText, an unknown or absent zone gives no text instead of the system's
        // time.
        QCOMPARE(hourglide::localTimeText(now, QStringLiteral("Nowhere/Land")), std::nullopt);
        QCOMPARE(hourglide::localTimeText(now, std::nullopt), std::nullopt);
    }
};

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWeatherTexts)
#include "test_weather_texts.moc"
