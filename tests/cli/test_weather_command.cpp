// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LoopbackHttpServer.h"
#include "TestData.h"
#include "WaitFor.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using hourglide::test::readTestData;

namespace {

// Runs the weather, place and search commands in a child process and checks what they print
// against a small HTTP server inside the test itself. Each test sets the server's reply, hands its
// base URL to the runner as the first argument, and then compares the exit code and both streams.
// The requests the server recorded show whether the command went to the network and what it asked
// for. Server and test share one event loop, so waiting for the child must keep that loop running.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the runner and waits up to 20 seconds. A child that hangs or crashes gives exit code -1,
// which none of the tests expect, so it shows up as a failed comparison in the caller.
Run runCommand(const QString& baseUrl, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(WEATHER_CLI_RUNNER), QStringList{baseUrl} + arguments);
    Run run;
    // The event loop keeps running so the loopback server can answer.
    if (!hourglide::test::waitFor([&] { return process.state() == QProcess::NotRunning; }, 20000)) {
        // The wait after kill lets the child end before the QProcess is destroyed. Whatever it
        // printed is dropped, and the untouched Run is returned.
        process.kill();
        process.waitForFinished();
        return run;
    }
    // exitCode has no meaning after a crash, so a crash is mapped to -1 instead of passing for a
    // normal end.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestWeatherCommand final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void printsThePanelLines_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        // The name comes from the coordinate and the clock from the reply's zone: the place is
        // Lviv, yet 03:00Z is shown as 12:00, Tokyo time. -3°C would itself convert to 26.6, so
        // 28°F shows that the conversion starts from the unrounded reading.
        QTest::addRow("every line") << readTestData(QStringLiteral("weather/forecast-tokyo.json"))
                                    << QStringList{"weather", "--coordinate", "49.8397,24.0297", "--at",
                                                   "2024-06-01T03:00:00Z"}
                                    << QStringLiteral("Lviv, Ukraine\n"
                                                      "\U0001F327 -3°C  /  28°F\n"
                                                      "Rain\n"
                                                      "Sunrise  04:26\n"
                                                      "Sunset   18:52\n"
                                                      "12:00  local at location\n");
        // 21.4°C is 70.52°F, printed as 71; converting the rounded 21 would give 70. The code has
        // no wording, which leaves an empty third line. Neither sun line is printed, although the
        // sunrise is well formed, and with no clock line the row needs no --at.
        QTest::addRow("unknown code, unknown zone, no sunset, open sea")
            << QByteArray(R"({"timezone":"Nowhere/Land","current":{"temperature_2m":21.4,"weather_code":4},)"
                          R"("daily":{"sunrise":["2024-06-01T05:00"],"sunset":["5 pm"]}})")
            << QStringList{"weather", "--coordinate=0,-140"}
            << QStringLiteral("Locating\u2026\n\U0001F310 21°C  /  71°F\n\n");
        // Differs from the row above in the zone name alone, and the same output is expected.
        QTest::addRow("a POSIX rule for a zone is an unknown zone")
            << QByteArray(R"({"timezone":"Mars","current":{"temperature_2m":21.4,"weather_code":4},)"
                          R"("daily":{"sunrise":["2024-06-01T05:00"],"sunset":["5 pm"]}})")
            << QStringList{"weather", "--coordinate=0,-140"}
            << QStringLiteral("Locating\u2026\n\U0001F310 21°C  /  71°F\n\n");
    }
    void printsThePanelLines()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        LoopbackHttpServer server;
        // The reply has to be in place before the child starts, since runCommand returns when the
        // exchange is already over.
        server.reply(200, reply);
        const Run run = runCommand(server.baseUrl(), arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, 0);
        // A single forecast request covers every line printed: the place name needs none.
        QCOMPARE(server.requests.size(), 1);
    }

    void sendsTheForecastQuery_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("position");
        // Whole numbers are sent with a decimal, so 51 becomes 51.0 in the query.
        QTest::addRow("west") << QStringList{"weather", "--coordinate", "51,-1"}
                              << QByteArray("latitude=51.0&longitude=-1.0");
        // A value that begins with a minus sign could be mistaken for an option; it must be taken
        // as the coordinate.
        QTest::addRow("south, value after the option")
            << QStringList{"weather", "--coordinate", "-33.87,151.21"}
            << QByteArray("latitude=-33.87&longitude=151.21");
        QTest::addRow("south, value joined with =") << QStringList{"weather", "--coordinate=-33.87,151.21"}
                                                    << QByteArray("latitude=-33.87&longitude=151.21");
        // The option after the negative value must still be read as an option and not become part
        // of the position.
        QTest::addRow("south, --at after the value")
            << QStringList{"weather", "--coordinate", "-0.5,-78.5", "--at", "2026-01-01T00:00:00Z"}
            << QByteArray("latitude=-0.5&longitude=-78.5");
    }
    void sendsTheForecastQuery()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, position);
        LoopbackHttpServer server;
        // The content is not checked here; a valid forecast is needed so that the command ends
        // with 0.
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        const Run run = runCommand(server.baseUrl(), arguments);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(server.requests.size(), 1);
        const QByteArray request = server.requests.constFirst();
        // The comparison runs to the end of the request line, so an added, missing or reordered
        // parameter fails. The headers after it are left open.
        QVERIFY2(request.startsWith("GET /v1/forecast?" + position +
                                    "&current=temperature_2m,weather_code&daily=sunrise,sunset&timezone=auto "
                                    "HTTP/1.1\r\n"),
                 request.constData());
    }

    void failedFetchPrintsTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addRow("service error") << 400 << readTestData(QStringLiteral("weather/forecast-error.json"));
        // The reply arrives with status 200 but has the weather code as text. It must count as a
        // failure and not be read as code 1.
        QTest::addRow("wrong type") << 200
                                    << QByteArray(
                                           R"({"timezone":"UTC","current":{"temperature_2m":1,)"
                                           R"("weather_code":"1"},"daily":{"sunrise":[],"sunset":[]}})");
    }
    void failedFetchPrintsTheStatus()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LoopbackHttpServer server;
        server.reply(status, body);
        const Run run = runCommand(server.baseUrl(), {"weather", "--coordinate", "48.8566,2.3522"});
        // A failed fetch exits with 1, apart from the 2 used for wrong arguments, so a script can
        // tell the two cases apart.
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err, QStringLiteral("hourglide: weather: Weather fetch failed\n"));
    }

    void badArgumentsAreOneLineAndExitTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("no coordinate") << QStringList{"weather"};
        // Latitude ends at 90 degrees, so 91 is the first whole number beyond it.
        QTest::addRow("latitude out of range") << QStringList{"weather", "--coordinate", "91,0"};
        QTest::addRow("one number") << QStringList{"weather", "--coordinate", "48.8"};
        // Many number parsers accept nan, and each range comparison with it is false, so a check
        // written as "below or above the limit" would let it through.
        QTest::addRow("not a number") << QStringList{"weather", "--coordinate", "nan,2"};
        // The coordinate is valid, which leaves the instant as the reason for the refusal.
        QTest::addRow("bad instant") << QStringList{"weather", "--coordinate", "48,2", "--at", "tomorrow"};
        QTest::addRow("unexpected argument") << QStringList{"weather", "--coordinate", "48,2", "extra"};
        QTest::addRow("place without coordinate") << QStringList{"place"};
        QTest::addRow("place with a bad coordinate") << QStringList{"place", "48,200"};
    }
    void badArgumentsAreOneLineAndExitTwo()
    {
        QFETCH(QStringList, arguments);
        LoopbackHttpServer server;
        // A valid forecast is ready so that a command that wrongly went on would succeed and be
        // caught by the exit code and the request count.
        server.reply(200, readTestData(QStringLiteral("weather/forecast-paris.json")));
        const Run run = runCommand(server.baseUrl(), arguments);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
        // Arguments are checked before anything is sent, even when the bad one comes after a good
        // coordinate.
        QVERIFY(server.requests.isEmpty());
    }

    void placePrintsOnlyTheName_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("output");
        QTest::addRow("Lviv") << QStringList{"place", "49.8397,24.0297"} << "Lviv, Ukraine\n";
        // After -- nothing is read as an option, so the minus sign is plain data. The space after
        // the comma belongs to the same argument and must be tolerated.
        QTest::addRow("southern hemisphere")
            << QStringList{"place", "--", "-33.8688, 151.2093"} << "Sydney, Australia\n";
        QTest::addRow("negative latitude without --")
            << QStringList{"place", "-33.87,151.21"} << "Sydney, Australia\n";
        QTest::addRow("negative latitude with a space")
            << QStringList{"place", "-33.8688, 151.2093"} << "Sydney, Australia\n";
        // A minus sign followed by a point has no digit to give it away as a number, so a test of
        // the second character for a digit would miss it.
        QTest::addRow("negative latitude, fraction without a digit")
            << QStringList{"place", "-.2201,-78.5124"} << "Quito, Ecuador\n";
        // With no place near the coordinate the command prints the placeholder and still succeeds.
        QTest::addRow("open sea") << QStringList{"place", "0,-140"} << "Locating\u2026\n";
    }
    void placePrintsOnlyTheName()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, output);
        // No reply is set, because place must work without the network; the server is there to
        // show that no request arrives.
        LoopbackHttpServer server;
        const Run run = runCommand(server.baseUrl(), arguments);
        QCOMPARE(run.out, output);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(server.requests.isEmpty());
    }

    // A broken install: no place names and no places, one line in the log, and the forecast as ever.
    void brokenPlaceTable_data()
    {
        QTest::addColumn<QByteArray>("contents"); // empty: no file at all
        QFile real(QStringLiteral(PLACE_TABLE_FILE));
        QVERIFY(real.open(QIODevice::ReadOnly));
        // The damaged variants below are made from the real table, so they stay close to a good
        // one.
        const QByteArray table = real.readAll();
        QTest::addRow("missing") << QByteArray();
        // Empty but not null, unlike the row above: the test creates a file of zero bytes for this
        // one and no file for the other.
        QTest::addRow("empty") << QByteArray("", 0);
        QTest::addRow("not a place table") << QByteArray("<html>404</html>");
        // The start of the file is still genuine here, so looking at the beginning alone would not
        // reveal the damage.
        QTest::addRow("cut short") << table.first(table.size() / 2);
        QByteArray flipped = table;
        // Four bytes change and the size stays the same, so the damage shows in the record's value
        // and not in the file's length.
        flipped[40] = char(0xFF); // the first place's longitude, beyond the antimeridian
        flipped[41] = char(0xFF);
        flipped[42] = char(0xFF);
        flipped[43] = char(0x7F);
        QTest::addRow("damaged record") << flipped;
    }
    void brokenPlaceTable()
    {
        QFETCH(QByteArray, contents);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("places.bin"));
        // A null array skips this block, and the path then names a file that does not exist.
        if (!contents.isNull()) {
            // The inner scope closes the file, which writes its contents out before the child
            // opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        // Starts from the full system environment, so the child keeps the settings this test
        // itself runs with and differs in the one variable added below.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOURGLIDE_TEST_PLACE_TABLE"), path);
        // A failed check in here returns from the lambda and not from the test; the failure is
        // recorded, and the commands that follow still run.
        const auto verifyOneLogLine = [](const Run& run) {
            QCOMPARE(run.err.count(u'\n'), 1);
            QVERIFY2(run.err.contains(u"place table"), qPrintable(run.err));
        };

        LoopbackHttpServer server;
        // The weather run is the one that uses this reply; place and search look up nothing on the
        // server.
        server.reply(200, readTestData(QStringLiteral("weather/forecast-tokyo.json")));
        Run run = runCommand(server.baseUrl(),
                             {"weather", "--coordinate", "49.8397,24.0297", "--at", "2024-06-01T03:00:00Z"},
                             environment);
        QCOMPARE(run.exitCode, 0);
        // Named as a coordinate far from any place is.
        QCOMPARE(run.out, QStringLiteral("Locating\u2026\n"
                                         "\U0001F327 -3°C  /  28°F\n"
                                         "Rain\n"
                                         "Sunrise  04:26\n"
                                         "Sunset   18:52\n"
                                         "12:00  local at location\n"));
        verifyOneLogLine(run);

        // Each command is a new process that meets the broken table afresh, so each has to log its
        // own line.
        run = runCommand(server.baseUrl(), {"place", "49.8397,24.0297"}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Locating\u2026\n"));
        verifyOneLogLine(run);

        run = runCommand(server.baseUrl(), {"search", "--places", "lviv"}, environment);
        QCOMPARE(run.exitCode, 0);
        // Finding nothing is a normal result: the output is empty and the exit code 0, and the log
        // line alone tells of the broken table.
        QCOMPARE(run.out, QString());
        verifyOneLogLine(run);
        // A zone is still found by its id.
        run = runCommand(server.baseUrl(), {"search", "--places", "Australia/Eucla"}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("🇦🇺\tEucla\tAustralia\tAustralia/Eucla\t0\n"));
    }
};

// The QCoreApplication created here provides the event loop that the server and QProcess depend
// on.
QTEST_GUILESS_MAIN(TestWeatherCommand)
#include "test_weather_command.moc"
