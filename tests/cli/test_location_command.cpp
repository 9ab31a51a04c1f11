// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `location`, run as the built program: what it sets, shows and clears, its errors, and that it
// tells a running panel clock.
#include "BuildConfig.h"
#include "ManualLocation.h"
#include "SingleInstance.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace hourglide;

namespace {

// Runs the `location` command in a child process and checks it from both sides: by its output and
// by the stored location that this process reads back. Test and program share that storage, so
// each case starts from a cleared one and the last leaves none behind. An exitCode of -1 stands
// for a program that crashed, did not finish in time or did not start.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Started here and waited for with the event loop running, so a panel clock in this process can
// answer the program's message.
Run run(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A fixed zone keeps the program's results independent of the machine's own.
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Zagreb"));
    process.setProcessEnvironment(env);
    // Connected before start(), so a program that ends quickly can't finish unseen.
    QSignalSpy finished(&process, &QProcess::finished);
    // The command name is put in front, so run({}) is a bare `location`, which shows the current
    // setting.
    process.start(QStringLiteral(HOURGLIDE_BINARY), QStringList{QStringLiteral("location")} + arguments);
    // On a time-out the default Run is returned, and the QProcess destructor kills a program that
    // is still running.
    if (!finished.wait(10000))
        return {};
    // After a crash exitCode() has no meaning, so it is mapped to -1, which no test expects.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

// Expected both from `clear` and from showing the setting when none is stored.
const QString automatic = QStringLiteral("automatic\tfrom the location service\n");

} // namespace

class TestLocationCommand final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row as well as each test, so no row sees what another
    // one stored.
    void init() { removeManualLocation(); }
    void cleanupTestCase() { removeManualLocation(); }

    void setShowAndClear_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("stored"); // the zone set by hand; empty: none
        QTest::addRow("a place by name")
            << QStringList{"set", "St. John's"}
            << "set by hand\tSt. John's, Canada\t47.56494,-52.70931\tAmerica/St_Johns\n"
            << "America/St_Johns";
        // Typed in lower case and under another name than the one printed: 'bengaluru' has to come
        // back as Bangalore.
        QTest::addRow("a catalog city by its local name")
            << QStringList{"set", "bengaluru"}
            << "set by hand\tBangalore, India\t12.97194,77.59369\tAsia/Kolkata\n"
            << "Asia/Kolkata";
        // The "--" ends the options; without it "-33.87,151.21" would be read as one. The name is
        // found from the coordinate, but the coordinate printed is the one given, to five
        // decimals.
        QTest::addRow("a coordinate, named like a fix")
            << QStringList{"set", "--", "-33.87,151.21"}
            << "set by hand\tSydney, Australia\t-33.87000,151.21000\tAustralia/Sydney\n"
            << "Australia/Sydney";
        QTest::addRow("clear") << QStringList{"clear"} << automatic << "";
    }
    void setShowAndClear()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QFETCH(QString, stored);
        // Something set before, so clearing has something to clear.
        QVERIFY(writeManualLocation(
            {QStringLiteral("Paris, France"), 48.85, 2.35, QStringLiteral("Europe/Paris")}));
        const Run set = run(arguments);
        QCOMPARE(set.err, QString());
        QCOMPARE(set.exitCode, 0);
        QCOMPARE(set.out, printed);
        // With nothing stored the fallback is a null QString, which compares equal to the empty
        // text of the "clear" row.
        const std::optional<ManualLocation> location = readManualLocation();
        QCOMPARE(location ? location->timeZoneID : QString(), stored);
        // A second process has to read back what the first one stored and print the same line.
        const Run shown = run({});
        QCOMPARE(shown.exitCode, 0);
        QCOMPARE(shown.out, printed);
    }

    // Exit code 2 is for a command that is written wrongly, 1 for a well-formed one whose place is
    // not found.
    void errors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addRow("unknown action")
            << QStringList{"move"} << 2
            << "hourglide: location: unknown action 'move' (expected set or clear)\n";
        QTest::addRow("set without a place")
            << QStringList{"set"} << 2 << "hourglide: location: set needs a place or LAT,LON\n";
        QTest::addRow("set with a blank place")
            << QStringList{"set", "  "} << 2 << "hourglide: location: set needs a place or LAT,LON\n";
        QTest::addRow("clear with a place")
            << QStringList{"clear", "Paris"} << 2 << "hourglide: location: clear takes no place\n";
        QTest::addRow("no such place")
            << QStringList{"set", "qqqzzz"} << 1
            << "hourglide: location: no place matches 'qqqzzz' (try 'hourglide search --places')\n";
    }
    void errors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QTEST(result.exitCode, "exitCode");
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, message);
        // init() left nothing stored, so a location found here would have been written by the
        // failed command.
        QVERIFY(!readManualLocation());
    }

    void theRunningPanelClockIsTold()
    {
        platform::SingleInstance instance(QString::fromLatin1(build::appID));
        // This process must hold the primary role before the program starts, or there would be
        // nobody to receive its message.
        QCOMPARE(instance.becomePrimaryOrSend(platform::InstanceMessage::Verb::Open),
                 platform::SingleInstance::Role::Primary);
        QSignalSpy received(&instance, &platform::SingleInstance::received);
        QCOMPARE(run({"set", "Asia/Kabul"}).exitCode, 0);
        // run() keeps the event loop going until the program ends, so the message has already been
        // delivered and counted here.
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.constFirst().constFirst().value<platform::InstanceMessage::Verb>(),
                 platform::InstanceMessage::Verb::Location);
        QCOMPARE(readManualLocation()->name, QStringLiteral("Kabul, Afghanistan"));
        QCOMPARE(run({"clear"}).exitCode, 0);
        // Clearing is announced as well as setting; the spy keeps counting, so two is the total
        // for both runs.
        QCOMPARE(received.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestLocationCommand)
#include "test_location_command.moc"
