// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `city` refusing bad input, run as the built program: one line in the house style, exit code 2,
// and the settings file byte for byte as it was.
#include "Preferences.h"
#include "ProgramRun.h"
#include "SettingsFile.h"

#include <QFile>
#include <QTest>

using namespace hourglide;

namespace {

// Builds one city list with the program itself, then runs each refused command against it and
// compares the settings file before and after. The rows share that list, since initTestCase() runs
// once ahead of them, so a row that wrote something would also disturb the rows after it. The file
// is read anew at each call, and one that cannot be opened reads as empty.
QByteArray settingsBytes()
{
    QFile file(prefs::filePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Runs in Europe/Zagreb with its own preferences.
class TestCityCommandErrors final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A list with three cities shown in the panel, written by the program itself.
    void initTestCase()
    {
        // Pins left from an earlier run would take up places in the panel and could make the
        // setup's own pins fail.
        prefs::open()->remove(prefs::savedCitiesKey);
        // Three pins fill the panel, which the fourth-pin row relies on, and that row's message
        // lists these names.
        for (const char* name : {"New York", "London", "Manila"})
            QCOMPARE(runProgram({"city", "pin", name}).exitCode, 0);
        // Priya is in the list but not pinned, so rows naming her get past the name lookup and
        // fail for their own reason.
        QCOMPARE(runProgram({"city", "rename", "Bangalore", "Priya"}).exitCode, 0);
        // Two failed reads would compare as equal in refused(), so this proves that the file can
        // be read and holds the list.
        QVERIFY(settingsBytes().contains("Priya"));
    }

    void refused_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString control =
            QStringLiteral("a name cannot hold tabs, line breaks or other control characters");
        QTest::addRow("unknown city") << QStringList{"rename", "Atlantis", "X"} << "no city named 'Atlantis'";
        // The near match is only offered in the message; the command must not act on it.
        QTest::addRow("unknown city, near a known one")
            << QStringList{"pin", "Zagrab"} << "no city named 'Zagrab' (did you mean 'Zagreb'?)";
        // London is in the list, yet its first three letters must not select it.
        QTest::addRow("a part of a name is no name") << QStringList{"remove", "Lon"} << "no city named 'Lon'";
        QTest::addRow("empty new name") << QStringList{"rename", "Priya", ""} << "a name cannot be empty";
        QTest::addRow("blank new name") << QStringList{"rename", "Priya", "   "} << "a name cannot be empty";
        // One character past the limit of 64.
        QTest::addRow("too long a name") << QStringList{"rename", "Priya", QString(65, u'p')}
                                         << "a name can have at most 64 characters; this one has 65";
        QTest::addRow("a line break in a name") << QStringList{"rename", "Priya", "Pri\nya"} << control;
        QTest::addRow("an escape in a name") << QStringList{"add", "tokyo", "--name", "\x1b[2J"} << control;
        QTest::addRow("rename without the new name")
            << QStringList{"rename", "Priya"} << "rename needs the new name";
        QTest::addRow("hours not a range") << QStringList{"hours", "Priya", "10-19"}
                                           << "invalid hours '10-19' (expected HH:MM-HH:MM, e.g. 10:00-19:00 "
                                              "or 22:00-06:00 overnight)";
        QTest::addRow("hour 24") << QStringList{"hours", "Priya", "10:00-24:00"}
                                 << "invalid hours '10:00-24:00' (expected HH:MM-HH:MM, e.g. 10:00-19:00 or "
                                    "22:00-06:00 overnight)";
        // The range is well formed, so the message names the one time at fault: 58 is not a
        // multiple of five.
        QTest::addRow("off the five-minute grid")
            << QStringList{"hours", "Priya", "10:00-18:58"}
            << "invalid hours '10:00-18:58': 18:58 is not on a five-minute step";
        QTest::addRow("unknown day") << QStringList{"hours", "Priya", "10:00-19:00", "--days", "sun-thur"}
                                     << "invalid days 'sun-thur' (expected days such as mon-fri, sun-thu or "
                                        "mon,wed,fri)";
        // An empty value after --days counts as given and wrong, not as left out.
        QTest::addRow("no days") << QStringList{"hours", "Priya", "--days", ""}
                                 << "invalid days '' (expected days such as mon-fri, sun-thu or mon,wed,fri)";
        QTest::addRow("--default with hours") << QStringList{"hours", "Priya", "10:00-19:00", "--default"}
                                              << "--default takes no hours or days";
        QTest::addRow("a fourth pin") << QStringList{"pin", "Priya"}
                                      << "up to three cities can be shown in the panel; unpin one first "
                                         "(shown: New York, London, Manila)";
        // The panel is full as well, so the expected message also fixes the order of checks: the
        // misplaced option is reported before the pin limit.
        QTest::addRow("--days for another action")
            << QStringList{"pin", "Priya", "--days", "mon-fri"} << "--days is only for hours";
        QTest::addRow("--name for another action")
            << QStringList{"rename", "Priya", "X", "--name", "Y"} << "--name is only for add";
        QTest::addRow("nothing to add") << QStringList{"add", "qqqzzz"}
                                        << "no city, place or time zone matches 'qqqzzz' (try 'hourglide "
                                           "search --places')";
        QTest::addRow("unknown action")
            << QStringList{"pinn", "Priya"} << "unknown action 'pinn' (did you mean 'pin'?)";
        QTest::addRow("no city named") << QStringList{"unpin"} << "unpin needs the name of a city";
        // As above, the extra argument is reported before the full panel.
        QTest::addRow("one argument too many")
            << QStringList{"pin", "Priya", "now"} << "unexpected argument 'now'";
    }
    void refused()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Read just before the run, so the last comparison covers this one command.
        const QByteArray before = settingsBytes();
        const ProgramRun result = runProgram(QStringList{"city"} + arguments);
        // Compared before the exit code, so that a failing row shows what the program said.
        QCOMPARE(result.err, QStringLiteral("hourglide: city: ") + message + u'\n');
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(settingsBytes(), before);
    }
};

QTEST_GUILESS_MAIN(TestCityCommandErrors)
#include "test_city_command_errors.moc"
