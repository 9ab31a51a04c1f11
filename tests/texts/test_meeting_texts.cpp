// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingCopyText.h"
#include "MeetingTexts.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QTest>

using namespace hourglide;

using hourglide::test::utc;

// Runs in Europe/Zagreb.
class TestMeetingTexts final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this table with timeText by the _data suffix and runs that slot once a row.
    // Values are hours since midnight with the minutes as a fraction, from 0 to 24, where 24 wraps
    // to 00:00.
    void timeText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::addRow("start of the day") << 0.0 << "00:00";
        QTest::addRow("half past nine") << 9.5 << "09:30";
        QTest::addRow("half past one") << 13.5 << "13:30";
        QTest::addRow("last half hour") << 23.5 << "23:30";
        QTest::addRow("top end is midnight") << 24.0 << "00:00";
        // 7/60 and 59/60 have no exact double, so these two rows check that the minutes still come
        // out whole.
        QTest::addRow("current time off the half hours") << 9.0 + 7.0 / 60.0 << "09:07";
        QTest::addRow("current time late") << 23.0 + 59.0 / 60.0 << "23:59";
    }

    void timeText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(plannerTimeText(value), expected);
    }

    // A planned hour of -1 means "follow the clock"; 0 to 24 is a choice and comes back unchanged.
    // Zero is therefore a planned midnight, not an unset value.
    void sliderValueFollowsTheClockUntilPlanning()
    {
        const QDateTime now = utc("2026-03-06T08:07:40Z"); // 09:07 in Zagreb
        QCOMPARE(plannerTimeText(sliderValue(-1, now)), QStringLiteral("09:07"));
        // The 40 seconds are dropped: with them the value would be about 9.128 instead of 9.117,
        // far outside the tolerance QCOMPARE allows for doubles.
        QCOMPARE(sliderValue(-1, now), 9.0 + 7.0 / 60.0);
        QCOMPARE(sliderValue(13.5, now), 13.5);
        QCOMPARE(sliderValue(0, now), 0.0);
        QCOMPARE(plannerModeText(-1), QStringLiteral("(current)"));
        QCOMPARE(plannerModeText(0), QStringLiteral("(planning)"));
        QCOMPARE(plannerModeText(24), QStringLiteral("(planning)"));
    }

    // The date starts in the same column on each line because the name is padded to 16 characters.
    // Lines run from west to east, and the text ends without a line break.
    void copyText_data()
    {
        QTest::addColumn<QDateTime>("meeting");
        QTest::addColumn<QString>("expected");

        // Each line is the same instant in its own zone: 17:00 UTC is 09:00 in San Francisco at
        // -8:00 and 22:30 in Bangalore at +5:30.
        QTest::addRow("Monday 17:00 in London")
            << utc("2026-03-02T17:00:00Z")
            << QStringLiteral("Meeting at:\n"
                              "🇺🇸  San Francisco   Mon Mar 2  09:00  PST\n"
                              "🇺🇸  Chicago         Mon Mar 2  11:00  CST\n"
                              "🇺🇸  New York        Mon Mar 2  12:00  EST\n"
                              "🇬🇧  London          Mon Mar 2  17:00  GMT\n"
                              "🇭🇷  Zagreb          Mon Mar 2  18:00  CET\n"
                              "🇺🇦  Lviv            Mon Mar 2  19:00  EET\n"
                              "🇮🇳  Bangalore       Mon Mar 2  22:30  IST");
        // The weekend mark follows each city's own date: at 02:00 UTC on Saturday it is still
        // 21:00 on Friday in New York.
        QTest::addRow("Friday evening in San Francisco is Saturday further east")
            << utc("2026-03-07T02:00:00Z")
            << QStringLiteral("Meeting at:\n"
                              "🇺🇸  San Francisco   Fri Mar 6  18:00  PST\n"
                              "🇺🇸  Chicago         Fri Mar 6  20:00  CST\n"
                              "🇺🇸  New York        Fri Mar 6  21:00  EST\n"
                              "🇬🇧  London          Sat Mar 7  02:00  GMT  (weekend)\n"
                              "🇭🇷  Zagreb          Sat Mar 7  03:00  CET  (weekend)\n"
                              "🇺🇦  Lviv            Sat Mar 7  04:00  EET  (weekend)\n"
                              "🇮🇳  Bangalore       Sat Mar 7  07:30  IST  (weekend)");
        // In 2026 the United States changes its clocks on 8 March and Europe on 29 March, so San
        // Francisco is at -7:00 here while London is still on GMT.
        QTest::addRow("summer time in the United States only")
            << utc("2026-03-16T15:00:00Z")
            << QStringLiteral("Meeting at:\n"
                              "🇺🇸  San Francisco   Mon Mar 16  08:00  PDT\n"
                              "🇺🇸  Chicago         Mon Mar 16  10:00  CDT\n"
                              "🇺🇸  New York        Mon Mar 16  11:00  EDT\n"
                              "🇬🇧  London          Mon Mar 16  15:00  GMT\n"
                              "🇭🇷  Zagreb          Mon Mar 16  16:00  CET\n"
                              "🇺🇦  Lviv            Mon Mar 16  17:00  EET\n"
                              "🇮🇳  Bangalore       Mon Mar 16  20:30  IST");
    }

    void copyText()
    {
        QFETCH(QDateTime, meeting);
        QFETCH(QString, expected);
        QCOMPARE(meetingCopyText(meeting), expected);
    }

    void copyTextForGivenCities_data()
    {
        using Cities = QList<std::pair<QString, QString>>;
        QTest::addColumn<Cities>("cities");
        QTest::addColumn<QString>("expected");
        // Reykjavik moves ahead of Tokyo, as it lies further west by offset. Tokyo and Seoul are
        // both at +9:00, so they keep the order given, which is not alphabetical.
        QTest::addRow("west to east, ties in list order")
            << Cities{{"Tokyo", "Asia/Tokyo"}, {"Reykjavik", "Atlantic/Reykjavik"}, {"Seoul", "Asia/Seoul"}}
            << QStringLiteral("Meeting at:\n"
                              "🏳  Reykjavik       Mon Mar 2  17:00  GMT\n"
                              "🏳  Tokyo           Tue Mar 3  02:00  JST\n"
                              "🏳  Seoul           Tue Mar 3  02:00  KST");
        // The name is cut to 15 characters, and the sixteenth place of the column stays a space.
        QTest::addRow("long name cut to the column")
            << Cities{{"Llanfairpwllgwyngyll", "Europe/London"}}
            << QStringLiteral("Meeting at:\n🏳  Llanfairpwllgwy Mon Mar 2  17:00  GMT");
        // All 16 characters would fill the column and touch the date, so the exclamation mark is
        // cut.
        QTest::addRow("name of exactly sixteen keeps a space before the date")
            << Cities{{"Sixteen letters!", "Europe/London"}}
            << QStringLiteral("Meeting at:\n🏳  Sixteen letters Mon Mar 2  17:00  GMT");
        // The line feed, the tab and the Unicode line separator each become one space before the
        // cut, which then falls after 15 characters, at "and m".
        QTest::addRow("line break and tab in a name stay on the line")
            << Cities{{"Two\nlines\tand\u2028more", "Europe/London"}}
            << QStringLiteral("Meeting at:\n🏳  Two lines and m Mon Mar 2  17:00  GMT");
        // The last character takes two UTF-16 units, the 15th and 16th. A cut after 15 would leave
        // half of it, so it is dropped whole and two spaces pad the column.
        QTest::addRow("a cut never splits a character")
            << Cities{{QStringLiteral("Fourteen chars\U0001D54F"), "Europe/London"}}
            << QStringLiteral("Meeting at:\n🏳  Fourteen chars  Mon Mar 2  17:00  GMT");
        // The heading has no line break of its own; a break comes before each city.
        QTest::addRow("no cities") << Cities{} << QStringLiteral("Meeting at:");
    }
    void copyTextForGivenCities()
    {
        using Cities = QList<std::pair<QString, QString>>;
        // QFETCH is a macro and would split a type at its comma, so the list of pairs needs an
        // alias to pass as one argument.
        QFETCH(Cities, cities);
        QFETCH(QString, expected);
        QList<City> list;
        for (const auto& [name, zone] : cities)
            list.append(City::make(name, QTimeZone(zone.toLatin1()), QStringLiteral("🏳")));
        QCOMPARE(meetingCopyText(list, utc("2026-03-02T17:00:00Z")), expected);
    }

    // Repeated calls must give the same id for the same city, so the list can't be built with new
    // ids each time. Its size matches the seven lines expected in copyText_data.
    void copyCitiesAreMadeOnce()
    {
        const QUuid first = copyCities().first().id;
        QCOMPARE(copyCities().first().id, first);
        QCOMPARE(copyCities().size(), 7);
    }
};

QTEST_GUILESS_MAIN(TestMeetingTexts)
#include "test_meeting_texts.moc"
