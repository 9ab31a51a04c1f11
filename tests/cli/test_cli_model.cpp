// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <csignal>

#include <unistd.h>

namespace {

// Runs the built binary as a child process and checks its exit code, standard output and standard
// error, from plain labels and searches to usage errors and the long-running follower. Most tests
// go through run(), which fixes the time zone and language in the child's environment so that the
// expected text does not depend on the machine. Tests that must send a signal, replace standard
// output or take variables away set up their own QProcess on the same environment() base. An exit
// code of -1 stands for a child that did not finish in time or crashed.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts from the inherited environment, so variables the binary may need to start, such as
// library paths, stay in place; only the zone and the language are replaced.
QProcessEnvironment environment(const QString& tz, const QString& lang = QStringLiteral("C.UTF-8"))
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), tz);
    env.insert(QStringLiteral("LANG"), lang);
    // LC_ALL takes precedence over LANG, so an inherited value would defeat the language asked for
    // if only LANG were set.
    env.insert(QStringLiteral("LC_ALL"), lang);
    return env;
}

// Returns only after the child has ended or 10 seconds have passed, so it does not suit a command
// that keeps running, such as `label --follow`.
Run run(const QStringList& arguments, const QString& tz = QStringLiteral("Europe/Zagreb"),
        const QString& lang = QStringLiteral("C.UTF-8"))
{
    QProcess process;
    process.setProcessEnvironment(environment(tz, lang));
    process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
    if (!process.waitForFinished(10000))
        return {};
    // QProcess gives no meaningful exit code after a crash, so a crash is turned into -1 and
    // cannot pass for an ordinary exit.
    return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
               QString::fromUtf8(process.readAllStandardOutput()),
               QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

// The label and search commands, run as the built program.
class TestCliModel final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void prints_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("tz");
        QTest::addColumn<QString>("expected");
        // 21:41Z is 23:41 in Zagreb, which is at UTC+2 in May. This is also the joined form of the
        // option, with an equals sign; other rows pass the value as a separate argument.
        const QString at = QStringLiteral("--at=2026-05-23T21:41:00Z");
        QTest::addRow("label, no location") << QStringList{"label", at} << "Europe/Zagreb"
                                            << "Sat May 23 | 23:41\n";
        // Los Angeles is at UTC-7 in May, so the same instant reads 14:41 there and is added in
        // brackets.
        QTest::addRow("label, location with another offset")
            << QStringList{"label", at, "--location-zone", "America/Los_Angeles"} << "Europe/Zagreb"
            << "Sat May 23 | 23:41 [14:41]\n";
        // Berlin is also at UTC+2, so the bracket would only repeat the time and is left out,
        // although the zone name differs.
        QTest::addRow("label, location with the same offset")
            << QStringList{"label", at, "--location-zone", "Europe/Berlin"} << "Europe/Zagreb"
            << "Sat May 23 | 23:41\n";
        // 09:05 at +02:00 is 07:05Z, which is 09:05 again in Zagreb. The day of the month is
        // printed without a leading zero.
        QTest::addRow("label, instant with an offset")
            << QStringList{"label", "--at", "2026-06-01T09:05:00+02:00"} << "Europe/Zagreb"
            << "Mon Jun 1 | 09:05\n";
        // London moves to UTC+1 at exactly this instant, so 01:00Z reads 02:00 there, while
        // Reykjavik stays at UTC+0. One second earlier both would show the same time and no
        // bracket would be due.
        QTest::addRow("label, Reykjavik after the spring change")
            << QStringList{"label", "--at", "2026-03-29T01:00:00Z", "--location-zone", "Atlantic/Reykjavik"}
            << "Europe/London"
            << "Sun Mar 29 | 02:00 [01:00]\n";
        // The spaces around the query are ignored. Names that begin with it come first, and
        // Canberra, which has it in the middle, comes last.
        QTest::addRow("search Ber") << QStringList{"search", "  Ber "} << "UTC"
                                    << "🇩🇪\tBerlin, Germany\tEurope/Berlin\n"
                                       "🇨🇭\tBern, Switzerland\tEurope/Zurich\n"
                                       "🇳🇴\tBergen, Norway\tEurope/Oslo\n"
                                       "🇦🇺\tCanberra, Australia\tAustralia/Sydney\n";
        // The match is on the state's abbreviation, as none of these city names contains the
        // query.
        QTest::addRow("search tx") << QStringList{"search", "tx"} << "UTC"
                                   << "🇺🇸\tDallas, TX, United States\tAmerica/Chicago\n"
                                      "🇺🇸\tHouston, TX, United States\tAmerica/Chicago\n"
                                      "🇺🇸\tAustin, TX, United States\tAmerica/Chicago\n";
        // The bytes CC 83 are U+0303, a combining tilde, so the query spells ã as two code points
        // and must still match.
        QTest::addRow("search são with a combining tilde")
            << QStringList{QStringLiteral("search"), QString::fromUtf8("sa\xcc\x83o")} << "UTC"
            << "🇧🇷\tSão Paulo, Brazil\tAmerica/Sao_Paulo\n";
        QTest::addRow("search utc") << QStringList{"search", "utc"} << "UTC"
                                    << "🌐\tUTC, Universal\tUTC\n";
        // With --places a row has five fields instead of three, and the city appears under its
        // catalog name, not the one searched for.
        QTest::addRow("search places: a catalog city by its local name")
            << QStringList{"search", "--places", "bengaluru"} << "UTC"
            << "🇮🇳\tBangalore\tKarnataka, India\tAsia/Kolkata\t5104047\n";
        QTest::addRow("search places: the catalog's own match is not repeated")
            << QStringList{"search", "--places", "sydney"}
            << "UTC"
            // Nor are the parts of that Sydney (its business district, North Sydney, Olympic Park).
            << "🇨🇦\tSydney\tNova Scotia, Canada\tAmerica/Glace_Bay\t105968\n"
               "🇨🇦\tSydney Mines\tNova Scotia, Canada\tAmerica/Glace_Bay\t7312\n"
               "🇺🇸\tHampden Sydney\tVirginia, United States\tAmerica/New_York\t1450\n";
        // Finding nothing is not an error: the output is empty and prints() still expects exit
        // code 0.
        QTest::addRow("search, no match") << QStringList{"search", "zz"} << "UTC"
                                          << "";
        QTest::addRow("search, empty query") << QStringList{"search", ""} << "UTC"
                                             << "";
    }
    void prints()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, tz);
        QFETCH(QString, expected);
        const Run result = run(arguments, tz);
        // Standard error is compared first, so that a failing row shows the program's own message
        // and not just a wrong exit code.
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }

    void englishUnderAnotherLanguage()
    {
        // German would shorten these names to Sa and Mai; the label must keep Sat and May.
        const Run result = run({"label", "--at", "2026-05-23T21:41:00Z"}, "Europe/Zagreb", "de_DE.UTF-8");
        QCOMPARE(result.out, u"Sat May 23 | 23:41\n");
    }

    void jsonTooltipNamesTheLocationZone()
    {
        const Run result =
            run({"label", "--at", "2026-05-23T21:41:00Z", "--json", "--location-zone", "Asia/Tokyo"});
        QCOMPARE(result.exitCode, 0);
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        // 21:41Z is 06:41 on the next day in Tokyo. The bracket holds the time alone, so the
        // change of date does not show in it.
        QCOMPARE(object.value(u"text").toString(), u"Sat May 23 | 23:41 [06:41]");
        QVERIFY(object.value(u"tooltip").toString().startsWith(u"Sat May 23 | 23:41 [06:41]\n"));
        // The zone is the tooltip's last line, with no line break after it.
        QVERIFY(object.value(u"tooltip").toString().endsWith(u"\nLocation zone: Asia/Tokyo"));
        QCOMPARE(object.value(u"class").toString(), u"travelling");
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addRow("malformed instant") << QStringList{"label", "--at", "2026-05-23 21:41"}
                                           << "hourglide: label: invalid instant '2026-05-23 21:41' "
                                              "(expected ISO 8601 with Z or an offset, e.g. "
                                              "2026-05-23T21:41:00Z)\n";
        QTest::addRow("instant without offset") << QStringList{"label", "--at", "2026-05-23T21:41:00"}
                                                << "hourglide: label: invalid instant '2026-05-23T21:41:00' "
                                                   "(expected ISO 8601 with Z or an offset, e.g. "
                                                   "2026-05-23T21:41:00Z)\n";
        QTest::addRow("unknown zone") << QStringList{"label", "--location-zone", "Mars/Olympus_Mons"}
                                      << "hourglide: label: unknown time zone 'Mars/Olympus_Mons'\n";
        // Mars has the letters of a POSIX zone abbreviation, so a lenient lookup could accept it
        // as a rule without an offset. It must be refused like other unknown names.
        QTest::addRow("zone that is a POSIX rule") << QStringList{"label", "--location-zone", "Mars"}
                                                   << "hourglide: label: unknown time zone 'Mars'\n";
        // Zone names commonly stand for files below a zone directory, so a path leading out of it
        // has to be refused as a name too.
        QTest::addRow("zone that is a path") << QStringList{"label", "--location-zone", "../../etc/passwd"}
                                             << "hourglide: label: unknown time zone '../../etc/passwd'\n";
        QTest::addRow("missing value")
            << QStringList{"label", "--at"} << "hourglide: label: missing value after '--at'\n";
        QTest::addRow("value for a switch")
            << QStringList{"label", "--json=yes"} << "hourglide: label: unexpected value after '--json'\n";
        // The error must stay on one line and send no raw control character to the terminal, so
        // the line break comes back as a backslash and n, and the escape character as \x1b.
        QTest::addRow("line break and escape in an instant")
            << QStringList{"label", "--at", "2026\n\x1b[2J"}
            << "hourglide: label: invalid instant '2026\\n\\x1b[2J' (expected ISO 8601 with Z or an offset, "
               "e.g. 2026-05-23T21:41:00Z)\n";
        // The value is quoted with apostrophes, so an apostrophe inside it is escaped as well.
        // U+2028 is a line separator and is written out by its code point.
        QTest::addRow("quote, tab and line separator in a zone")
            << QStringList{"label", "--location-zone", "it's\t\u2028"}
            << "hourglide: label: unknown time zone 'it\\'s\\t\\u{2028}'\n";
        QTest::addRow("line break in an unknown option")
            << QStringList{"search", "--x\ny", "q"} << "hourglide: search: unknown option '--x\\ny'\n";
        QTest::addRow("misspelt option")
            << QStringList{"label", "--loaction-zone", "UTC"}
            << "hourglide: label: unknown option '--loaction-zone' (did you mean '--location-zone'?)\n";
        // Adding the o and dropping the 0 turns this into --json: two edits, still close enough
        // for a suggestion.
        QTest::addRow("option two edits away")
            << QStringList{"label", "--jsn0"}
            << "hourglide: label: unknown option '--jsn0' (did you mean '--json'?)\n";
        // Replacing one x by s and dropping the other two makes three edits, one more than the row
        // above, so nothing is suggested.
        QTest::addRow("option three edits away")
            << QStringList{"label", "--jxxxon"} << "hourglide: label: unknown option '--jxxxon'\n";
        QTest::addRow("negative number is not an option cluster")
            << QStringList{"label", "-33"} << "hourglide: label: unexpected argument '-33'\n";
        QTest::addRow("extra argument to label")
            << QStringList{"label", "now"} << "hourglide: label: unexpected argument 'now'\n";
        QTest::addRow("at with follow") << QStringList{"label", "--follow", "--at", "2026-05-23T21:41:00Z"}
                                        << "hourglide: label: --at and --follow cannot be used together\n";
        QTest::addRow("missing query")
            << QStringList{"search"} << "hourglide: search: missing argument QUERY\n";
        QTest::addRow("places without a query")
            << QStringList{"search", "--places"} << "hourglide: search: missing argument QUERY\n";
        // The query is a single argument, so a name of two words has to be quoted in the shell.
        QTest::addRow("two queries") << QStringList{"search", "new", "york"}
                                     << "hourglide: search: unexpected argument 'york'\n";
        QTest::addRow("unknown option")
            << QStringList{"search", "--fuzzy", "x"} << "hourglide: search: unknown option '--fuzzy'\n";
        // No command is near this word, so the message points to the help where a near miss would
        // get a suggestion.
        QTest::addRow("unknown command")
            << QStringList{"xyzzy"} << "hourglide: unknown command 'xyzzy' (see 'hourglide --help')\n";
        QTest::addRow("misspelt program option")
            << QStringList{"--verison"}
            << "hourglide: unknown option '--verison' (did you mean '--version'?)\n";
        QTest::addRow("unknown program option")
            << QStringList{"-x"} << "hourglide: unknown option '-x' (see 'hourglide --help')\n";
        QTest::addRow("command with swapped letters")
            << QStringList{"lable"} << "hourglide: unknown command 'lable' (did you mean 'label'?)\n";
        QTest::addRow("command missing a letter")
            << QStringList{"wether"} << "hourglide: unknown command 'wether' (did you mean 'weather'?)\n";
        QTest::addRow("command with an escape")
            << QStringList{"\x1b]0;x\x07"}
            << "hourglide: unknown command '\\x1b]0;x\\x07' (see 'hourglide --help')\n";
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err, message);
    }

    void helpNamesTheCommand()
    {
        const Run result = run({"search", "--help"});
        QCOMPARE(result.exitCode, 0);
        QVERIFY2(result.out.startsWith(u"Usage: hourglide search [options] QUERY"), qPrintable(result.out));
    }

    void windowsNeedADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("prefix");
        // With no arguments the panel app is started, so no command name appears in the prefix.
        QTest::addRow("panel app") << QStringList{} << "hourglide: ";
        QTest::addRow("window") << QStringList{"window"} << "hourglide: window: ";
    }

    void windowsNeedADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, prefix);
        QProcess process;
        QProcessEnvironment env = environment(QStringLiteral("Europe/Zagreb"));
        // QT_QPA_PLATFORM goes too, because an inherited value such as offscreen would let Qt
        // start without a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // 1 marks a failure to run, apart from the 2 that usage errors give.
        QCOMPARE(process.exitCode(), 1);
        // The whole of standard error is compared, so an added message from Qt about its platform
        // plugins would fail the test.
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 prefix + QStringLiteral(
                              "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset)\n"));
    }

    void followPrintsUntilSignalled_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("json");
        QTest::addRow("SIGTERM, text") << int(SIGTERM) << false;
        QTest::addRow("SIGINT, JSON") << int(SIGINT) << true;
    }
    void followPrintsUntilSignalled()
    {
        QFETCH(int, signal);
        QFETCH(bool, json);
        QProcess process;
        // Tokyo is at UTC+9 all year and London at UTC+0 or UTC+1, so the bracket is due whenever
        // the test runs.
        process.setProcessEnvironment(environment(QStringLiteral("Asia/Tokyo")));
        QStringList arguments{"label", "--follow", "--location-zone", "Europe/London"};
        if (json)
            arguments.append(QStringLiteral("--json"));
        process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
        QVERIFY(process.waitForStarted());
        // The first line has to arrive well before a minute is over, so the follower must print
        // and flush it at the start.
        QTRY_VERIFY_WITH_TIMEOUT(process.canReadLine(), 5000);
        // Drops the line break, which the pattern below does not allow for.
        const QString line = QString::fromUtf8(process.readLine()).chopped(1);
        const QString label =
            json ? QJsonDocument::fromJson(line.toUtf8()).object().value(u"text").toString() : line;
        // "Fri Dec 18 | 18:43 [09:43]": Tokyo never shares London's offset.
        static const QRegularExpression shape(
            QStringLiteral("^[A-Z][a-z]{2} [A-Z][a-z]{2} \\d{1,2} \\| \\d{2}:\\d{2} \\[\\d{2}:\\d{2}\\]$"));
        QVERIFY2(shape.match(label).hasMatch(), qPrintable(line));
        // Shows that the follower is still at work after its first line, so the exit below is due
        // to the signal.
        QCOMPARE(process.state(), QProcess::Running);

        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(5000));
        // A process ended by a signal it does not handle is reported as CrashExit, so this
        // requires the follower to catch the signal and leave by itself.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 0);
    }

    // Bars leave SIGPIPE ignored for their children: a write to a pipe nobody reads then fails with
    // EPIPE instead of ending the process, and the follower must end by itself.
    void followEndsWhenNobodyReads_data()
    {
        QTest::addColumn<bool>("json");
        QTest::addRow("text") << false;
        QTest::addRow("JSON") << true;
    }
    void followEndsWhenNobodyReads()
    {
        QFETCH(bool, json);
        // The read end is closed before the child starts, since an inherited copy would itself
        // count as a reader and the writes would not fail.
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        // The reader is gone before the first line is written.
        ::close(fds[0]);
        const int writeEnd = fds[1];
        QProcess process;
        process.setProcessEnvironment(environment(QStringLiteral("Europe/Zagreb")));
        // Runs in the child between fork and exec, where few calls are allowed. An ignored signal
        // stays ignored across exec, and dup2 puts the readerless pipe in place of the standard
        // output that QProcess had set up. The descriptor is captured as a plain int, by value.
        process.setChildProcessModifier([writeEnd] {
            ::signal(SIGPIPE, SIG_IGN);
            ::dup2(writeEnd, STDOUT_FILENO);
        });
        QStringList arguments{"label", "--follow"};
        if (json)
            arguments.append(QStringLiteral("--json"));
        process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
        // The result is kept and checked only after the close, because a failing QVERIFY returns
        // at once and would leave the write end open in the test process.
        const bool started = process.waitForStarted();
        ::close(writeEnd);
        QVERIFY(started);
        QVERIFY(process.waitForFinished(5000));
        // A death by SIGPIPE would show as CrashExit here.
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Losing the reader counts as a failure, unlike the 0 given when a signal asks the
        // follower to stop.
        QCOMPARE(process.exitCode(), 1);
    }
};

QTEST_GUILESS_MAIN(TestCliModel)
#include "test_cli_model.moc"
