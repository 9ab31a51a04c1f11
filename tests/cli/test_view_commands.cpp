// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Preferences.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {

// Runs the built program as a child process and compares its exit code, standard output and
// standard error with exact expected text. Tests that need their own cities write them through
// saveCities before starting the child, so both processes must resolve to the same preferences
// store. init drops the saved list before each test, and a test that saves nothing therefore sees
// the default list. Where times are checked, --at pins the instant, so the results don't depend on
// the day or hour of the run.
struct Result {
    int exitCode = -1;
    QString out;
    QString err;
};

// Blocks without running an event loop, which is enough here because the child needs no answer
// from this process. The caller gets the exit code and both streams and decides itself what counts
// as success.
Result runHourglide(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
    // waitForFinished is also false when the program could not be started. qFatal then aborts the
    // whole test executable instead of failing one test, as the remaining tests would meet the
    // same problem.
    if (!process.waitForFinished(20000))
        qFatal("hourglide did not finish");
    // The streams are read after the child has ended, so the texts are complete. The braces fill
    // Result in the order its fields are declared.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Stores the raw JSON text under the key the program reads. The sync matters: the child opens the
// preferences in its own process, so the value has to be written out before it starts.
void saveCities(const QByteArray& document)
{
    const auto settings = hourglide::prefs::open();
    settings->setValue(hourglide::prefs::savedCitiesKey, document);
    settings->sync();
}

} // namespace

// Runs in Europe/Zagreb with its own preferences; 2026-03-06 is a Friday.
class TestViewCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each data row as well as before each plain test, so cities saved
    // by one row can't leak into the next. It removes one key and leaves other preferences alone.
    void init() { hourglide::prefs::open()->remove(hourglide::prefs::savedCitiesKey); }

    // The label's JSON tooltip lists the saved cities west to east; class marks the bracket.
    void labelJsonListsTheSavedCities_data()
    {
        // An empty locationZone means the option is not passed, and an empty cssClass means the
        // JSON must not have a class key.
        QTest::addColumn<QString>("locationZone");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("cssClass");
        // Saturday night in Zagreb: each line names its day, as the panel menu does.
        const QString cities = QStringLiteral("\nNew York 17:41  Today (Sat)\nTokyo 06:41  Tomorrow (Sun)");
        // 21:41Z in May is 23:41 in Zagreb (+2), 17:41 in New York (-4) and 06:41 the next day in
        // Tokyo (+9).
        QTest::addRow("at home") << ""
                                 << "Sat May 23 | 23:41"
                                 << "Sat May 23 | 23:41" + cities << "";
        // Los Angeles is at -7, so 21:41Z is 14:41 there. That differs from the local clock, which
        // brings both the bracket and the class.
        QTest::addRow("travelling") << "America/Los_Angeles"
                                    << "Sat May 23 | 23:41 [14:41]"
                                    << "Sat May 23 | 23:41 [14:41]" + cities +
                                           "\nLocation zone: America/Los_Angeles"
                                    << "travelling";
        // Berlin shows the same clock as Zagreb, so a bracket would repeat 23:41. The tooltip
        // still names the zone, which shows that this line depends on the zone being given and not
        // on the offset.
        QTest::addRow("away, same offset") << "Europe/Berlin"
                                           << "Sat May 23 | 23:41"
                                           << "Sat May 23 | 23:41" + cities + "\nLocation zone: Europe/Berlin"
                                           << "";
    }
    void labelJsonListsTheSavedCities()
    {
        QFETCH(QString, locationZone);
        QFETCH(QString, text);
        QFETCH(QString, tooltip);
        QFETCH(QString, cssClass);
        // Tokyo is saved first but expected last, so the test fails if the program prints the
        // saved order instead of sorting west to east.
        saveCities(R"([{"name":"Tokyo","timeZoneID":"Asia/Tokyo","flag":"🇯🇵"},)"
                   R"({"name":"New York","timeZoneID":"America/New_York","flag":"🇺🇸"}])");
        QStringList arguments{"label", "--at", "2026-05-23T21:41:00Z", "--json"};
        if (!locationZone.isEmpty())
            arguments << "--location-zone" << locationZone;
        const Result result = runHourglide(arguments);
        QCOMPARE(result.exitCode, 0);
        // Output that is not valid JSON gives an empty object here, and the comparison of text
        // below then fails.
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QCOMPARE(object.value(u"text").toString(), text);
        QCOMPARE(object.value(u"tooltip").toString(), tooltip);
        QCOMPARE(object.value(u"class").toString(), cssClass);
        // toString gives an empty string for a missing key too, so the comparison above can't tell
        // a missing class from an empty one. This line demands that the key is absent.
        QCOMPARE(object.contains(u"class"), !cssClass.isEmpty());
    }

    // Xfce's Generic Monitor reads Pango markup in <txt> and <tool>: names from outside are escaped
    // there, so they show as typed and cannot end a tag early; a click runs this program's `open`.
    void labelGenmonEscapesNamesAndOpensOnClick()
    {
        // The pinned city is the one expected in the label itself, after the dot; New York has no
        // pin and appears in the tooltip alone.
        saveCities(R"([{"name":"R&D </txt><b>","timeZoneID":"Asia/Tokyo","flag":"🇯🇵","pin":true},)"
                   R"({"name":"New York","timeZoneID":"America/New_York","flag":"🇺🇸"}])");
        const Result result = runHourglide(
            {"label", "--at", "2026-05-23T21:41:00Z", "--genmon", "--location-zone", "America/Los_Angeles"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        // The label is built once and used twice below, because the tooltip's first line must
        // repeat the panel text, escaped in the same way.
        const QString label =
            QStringLiteral("Sat May 23 | 23:41 [14:41] · R&amp;D &lt;/txt&gt;&lt;b&gt; 06:41");
        // The two-argument arg fills both places in one pass, so a percent sign in the label or
        // path would not be taken for a marker. The click command is expected to hold the
        // canonical path, with symbolic links resolved.
        QCOMPARE(result.out,
                 QStringLiteral("<txt>%1</txt><tool>%1\n"
                                "New York 17:41  Today (Sat)\n"
                                "R&amp;D &lt;/txt&gt;&lt;b&gt; 06:41  Tomorrow (Sun)\n"
                                "Location zone: America/Los_Angeles</tool>"
                                "<txtclick>'%2' open</txtclick>\n")
                     .arg(label, QFileInfo(QStringLiteral(HOURGLIDE_BINARY)).canonicalFilePath()));
    }

    // The monitor runs the command once per period and waits for it: a follower would never end.
    void labelGenmonStandsAlone_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Between them the rows put --genmon before and after the option it clashes with, so the
        // refusal can't depend on the order.
        QTest::addRow("with --follow") << QStringList{"label", "--genmon", "--follow"};
        QTest::addRow("with --json") << QStringList{"label", "--json", "--genmon"};
    }
    void labelGenmonStandsAlone()
    {
        QFETCH(QStringList, arguments);
        const Result result = runHourglide(arguments);
        // Exit code 2 stands for wrong usage, as in badArgumentsFailWithOneLine. Standard output
        // must stay empty so that no half-built label reaches the panel.
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        QCOMPARE(result.err,
                 QStringLiteral("hourglide: label: --genmon cannot be used with --json or --follow\n"));
    }

    void citiesPrintsTheDefaultListWestToEast()
    {
        const Result result = runHourglide({"cities", "--at", "2026-03-06T13:05:00Z"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        const QStringList lines = result.out.split(u'\n');
        // Fourteen cities, each line ending in a line break, split into fifteen pieces, the last
        // one empty.
        QCOMPARE(lines.size(), 15);
        QCOMPARE(lines.last(), QString());
        // The tab-separated fields are the marker, status, flag, name, day, 24-hour time, 12-hour
        // time, zone ID and distance from the reference. Here 13:05Z is 05:05 in San Francisco,
        // nine hours behind Zagreb's 14:05.
        QCOMPARE(lines[0],
                 QStringLiteral("\toff\t🇺🇸\tSan Francisco\tToday\t05:05\t5:05 AM\tAmerica/Los_Angeles\t-9h"));
        QCOMPARE(lines[3], QStringLiteral("\tworking\t🌐\tUTC\tToday\t13:05\t1:05 PM\tUTC\t-1h"));
        // The star marks the reference city that the distances are counted from. Without --anchor
        // that is the local one.
        QCOMPARE(lines[8],
                 QStringLiteral("*\tworking\t🇭🇷\tZagreb\tToday\t14:05\t2:05 PM\tEurope/Zagreb\tlocal"));
        // Distances are not always whole hours: 18:35 less 14:05 is 4:30.
        QCOMPARE(lines[12],
                 QStringLiteral("\toff\t🇮🇳\tBangalore\tToday\t18:35\t6:35 PM\tAsia/Kolkata\t+4:30h"));
        QCOMPARE(lines[13], QStringLiteral("\toff\t🇵🇭\tManila\tToday\t21:05\t9:05 PM\tAsia/Manila\t+7h"));
    }

    // Shows that the planned time is read on the local clock and not the anchor's. 24:00 in Zagreb
    // on Friday is 00:00 on Saturday, or 23:00Z on Friday, which is why London shows 23:00 and not
    // 24:00. The day words count from that Saturday, so Friday is Yesterday.
    void citiesPlanningWithAnAnchor()
    {
        const Result result = runHourglide(
            {"cities", "--at", "2026-03-06T13:05:00Z", "--planning", "24:00", "--anchor", "London"});
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.split(u'\n');
        QCOMPARE(lines[0],
                 QStringLiteral(
                     "\tworking\t🇺🇸\tSan Francisco\tYesterday\t15:00\t3:00 PM\tAmerica/Los_Angeles\t-8h"));
        // With an anchor, the star and the distances move to London: San Francisco is 8 hours
        // behind it, where the default list has 9 behind Zagreb.
        QCOMPARE(lines[6],
                 QStringLiteral("*\toff\t🇬🇧\tLondon\tYesterday\t23:00\t11:00 PM\tEurope/London\tanchor"));
        // The word local here means no distance from the reference: Dublin has London's offset and
        // gets it, although the computer runs in Zagreb's zone.
        QCOMPARE(lines[5],
                 QStringLiteral("\toff\t🇮🇪\tDublin\tYesterday\t23:00\t11:00 PM\tEurope/Dublin\tlocal"));
        // 23:00Z on Friday is 07:00 on Saturday in Manila, so the status comes from the city's own
        // date, not from London's, where it is still Friday.
        QCOMPARE(lines[13],
                 QStringLiteral("\tweekend\t🇵🇭\tManila\tToday (Sat)\t07:00\t7:00 AM\tAsia/Manila\t+8h"));
    }

    void citiesReadTheSavedList()
    {
        // The raw string leaves \t for the JSON parser, which turns it into a real tab inside the
        // name. Printed as is, it would add a column to the line, so a space is expected. Markup
        // stays as typed, since this output is plain text and not Pango.
        saveCities(QByteArrayLiteral(R"([{"name":"<b>x</b>","timeZoneID":"Asia/Tokyo","flag":"🇯🇵"},)"
                                     R"({"name":"Tab\there","timeZoneID":"Europe/Zagreb","flag":"🇭🇷"}])"));
        const Result result = runHourglide({"cities", "--at", "2026-03-06T13:05:00Z"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out,
                 QStringLiteral("*\tworking\t🇭🇷\tTab here\tToday\t14:05\t2:05 PM\tEurope/Zagreb\tlocal\n"
                                "\toff\t🇯🇵\t<b>x</b>\tToday\t22:05\t10:05 PM\tAsia/Tokyo\t+8h\n"));
    }

    void anchorIgnoresCaseAndComposition_data()
    {
        QTest::addColumn<QString>("anchor");
        // The rows spell one name with one code point or with a plain u and a combining mark, in
        // different letter cases. A comparison by code units would match just the first.
        QTest::addRow("as saved") << QStringLiteral("Z\u00fcrich");
        QTest::addRow("lower case") << QStringLiteral("z\u00fcrich");
        QTest::addRow("upper case") << QStringLiteral("Z\u00dcRICH");
        QTest::addRow("combining diaeresis") << QStringLiteral("Zu\u0308rich");
        QTest::addRow("upper case, combining diaeresis") << QStringLiteral("ZU\u0308RICH");
    }
    void anchorIgnoresCaseAndComposition()
    {
        QFETCH(QString, anchor);
        saveCities(QByteArrayLiteral(R"([{"name":"Z\u00fcrich","timeZoneID":"Europe/Zurich","flag":""},)"
                                     R"({"name":"Tokyo","timeZoneID":"Asia/Tokyo","flag":""}])"));
        const Result result = runHourglide({"cities", "--at", "2026-03-06T13:05:00Z", "--anchor", anchor});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        const QStringList lines = result.out.split(u'\n');
        // value gives an empty string when the output is too short, so the check fails with the
        // output printed instead of reading past the list.
        QVERIFY2(lines.value(0).endsWith(u"\tEurope/Zurich\tanchor"), qPrintable(result.out));
        QVERIFY2(lines.value(1).endsWith(u"\tAsia/Tokyo\t+8h"), qPrintable(result.out));
    }

    void meetingTimesWithOneHourDigit_data()
    {
        QTest::addColumn<QStringList>("shortForm");
        QTest::addColumn<QStringList>("longForm");
        // Both forms run at this one instant; otherwise a minute passing between the two runs
        // could change the output.
        const QString at = QStringLiteral("--at=2026-03-02T08:00:00Z");
        QTest::addRow("meeting") << QStringList{"meeting", "9:30", at} << QStringList{"meeting", "09:30", at};
        QTest::addRow("meeting at midnight")
            << QStringList{"meeting", "0:00", at} << QStringList{"meeting", "00:00", at};
        QTest::addRow("cities --planning") << QStringList{"cities", "--planning", "7:00", at}
                                           << QStringList{"cities", "--planning", "07:00", at};
    }
    void meetingTimesWithOneHourDigit()
    {
        QFETCH(QStringList, shortForm);
        QFETCH(QStringList, longForm);
        // The long form is run first and its output serves as the expectation, so this test checks
        // that the two forms agree and leaves the exact text to other tests.
        const Result expected = runHourglide(longForm);
        QCOMPARE(expected.exitCode, 0);
        const Result result = runHourglide(shortForm);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected.out);
    }

    void meetingPrintsTheCopiedText()
    {
        // The instant gives the date and 18:00 the local time on it: 18:00 in Zagreb on Monday 2
        // March is 17:00Z, hence 09:00 in San Francisco and 22:30 in Bangalore. Names are padded
        // to 16 characters so the dates line up.
        const Result result = runHourglide({"meeting", "18:00", "--at", "2026-03-02T08:00:00Z"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("Meeting at:\n"
                                            "🇺🇸  San Francisco   Mon Mar 2  09:00  PST\n"
                                            "🇺🇸  Chicago         Mon Mar 2  11:00  CST\n"
                                            "🇺🇸  New York        Mon Mar 2  12:00  EST\n"
                                            "🇬🇧  London          Mon Mar 2  17:00  GMT\n"
                                            "🇭🇷  Zagreb          Mon Mar 2  18:00  CET\n"
                                            "🇺🇦  Lviv            Mon Mar 2  19:00  EET\n"
                                            "🇮🇳  Bangalore       Mon Mar 2  22:30  IST\n"));
    }

    void meetingForMyCities_data()
    {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("expected");
        // 18:00 in Zagreb is 17:00Z, and nine hours on it is already 02:00 on Tuesday in Tokyo, so
        // each line has to carry its own date.
        QTest::addRow("own cities west to east")
            << QByteArrayLiteral(R"([{"name":"Tokyo","timeZoneID":"Asia/Tokyo","flag":"🇯🇵"},)"
                                 R"({"name":"Zagreb","timeZoneID":"Europe/Zagreb","flag":"🇭🇷"}])")
            << QStringLiteral("Meeting at:\n"
                              "🇭🇷  Zagreb          Mon Mar 2  18:00  CET\n"
                              "🇯🇵  Tokyo           Tue Mar 3  02:00  JST\n");
        // The break becomes a space, which keeps one city to one line. With an empty flag the two
        // separating spaces remain at the start.
        QTest::addRow("a line break in a name stays on its line")
            << QByteArrayLiteral(R"([{"name":"A\nB","timeZoneID":"Europe/Zagreb","flag":""}])")
            << QStringLiteral("Meeting at:\n  A B             Mon Mar 2  18:00  CET\n");
    }
    void meetingForMyCities()
    {
        QFETCH(QByteArray, saved);
        QFETCH(QString, expected);
        saveCities(saved);
        const Result result = runHourglide({"meeting", "--mine", "18:00", "--at", "2026-03-02T08:00:00Z"});
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, expected);
    }

    void meetingWithoutATimeUsesTheInstant()
    {
        // With no time given, the instant itself is the meeting: 02:00Z on Saturday is still
        // Friday 18:00 in San Francisco but Saturday 07:30 in Bangalore. The weekend mark follows
        // each city's own day.
        const Result result = runHourglide({"meeting", "--at", "2026-03-07T02:00:00Z"});
        QCOMPARE(result.exitCode, 0);
        // Trimming removes the last line break, so the eight pieces are the heading and seven
        // cities.
        const QStringList lines = result.out.trimmed().split(u'\n');
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[1], QStringLiteral("🇺🇸  San Francisco   Fri Mar 6  18:00  PST"));
        QCOMPARE(lines[7], QStringLiteral("🇮🇳  Bangalore       Sat Mar 7  07:30  IST  (weekend)"));
    }

    void overlapPrintsTheCounts()
    {
        // This run must come before saveCities below, as it counts over the default list that init
        // leaves in place.
        const Result result = runHourglide({"overlap", "--at", "2026-03-06T13:05:00Z"});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QStringLiteral("1 1 1 1 1 2 2 2 4 7 10 10 10 9 9 10 9 6 3 3 3 3 3 2\n"));

        // One city makes the row readable: there is one number for each hour of the day, starting
        // at midnight, and Zagreb counts in the eight hours from 09:00 up to 17:00.
        saveCities(QByteArrayLiteral(R"([{"name":"Zagreb","timeZoneID":"Europe/Zagreb","flag":""}])"));
        QCOMPARE(runHourglide({"overlap", "--at", "2026-03-06T13:05:00Z"}).out,
                 QStringLiteral("0 0 0 0 0 0 0 0 0 1 1 1 1 1 1 1 1 0 0 0 0 0 0 0\n"));
        // The day after is a Saturday, when no hour counts as working time.
        QCOMPARE(runHourglide({"overlap", "--at", "2026-03-07T13:05:00Z"}).out,
                 QStringLiteral("0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"));
    }

    void badArgumentsFailWithOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // 09:15 is a well-formed time, so this row reaches the half-hour rule and not the check of
        // the format.
        QTest::addRow("planning off the half hour") << QStringList{"cities", "--planning", "09:15"}
                                                    << "hourglide: cities: invalid meeting time '09:15' "
                                                       "(expected HH:MM or H:MM from 0:00 to 24:00 in half "
                                                       "hours)";
        // 24:00 is the last time accepted, as citiesPlanningWithAnAnchor shows; half an hour later
        // is refused.
        QTest::addRow("planning past the day") << QStringList{"cities", "--planning", "24:30"}
                                               << "hourglide: cities: invalid meeting time '24:30' "
                                                  "(expected HH:MM or H:MM from 0:00 to 24:00 in half hours)";
        QTest::addRow("meeting time with three hour digits")
            << QStringList{"meeting", "009:30"}
            << "hourglide: meeting: invalid meeting time '009:30' "
               "(expected HH:MM or H:MM from 0:00 to 24:00 in half hours)";
        QTest::addRow("meeting time with one minute digit")
            << QStringList{"meeting", "9:3"}
            << "hourglide: meeting: invalid meeting time '9:3' "
               "(expected HH:MM or H:MM from 0:00 to 24:00 in half hours)";
        QTest::addRow("unknown anchor")
            << QStringList{"cities", "--anchor", "Atlantis"} << "hourglide: cities: no city named 'Atlantis'";
        QTest::addRow("bad instant")
            << QStringList{"overlap", "--at", "yesterday"}
            << "hourglide: overlap: invalid instant 'yesterday' (expected ISO 8601 with Z or an "
               "offset, e.g. 2026-05-23T21:41:00Z)";
        QTest::addRow("extra argument")
            << QStringList{"meeting", "09:30", "10:00"} << "hourglide: meeting: unexpected argument '10:00'";
        QTest::addRow("positional for cities")
            << QStringList{"cities", "London"} << "hourglide: cities: unexpected argument 'London'";
    }

    void badArgumentsFailWithOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Result result = runHourglide(arguments);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.out, QString());
        // The whole error stream is compared, so a usage text or a second message after the line
        // would fail the test.
        QCOMPARE(result.err, message + u'\n');
    }
};

// This main function creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestViewCommands)
#include "test_view_commands.moc"
