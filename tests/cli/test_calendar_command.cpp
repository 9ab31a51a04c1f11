// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// `hourglide calendar` prints the grids the popover draws, from the same functions.
#include "CalendarDays.h"
#include "TimeServices.h"

#include <QProcess>
#include <QtTest>

using namespace hourglide;

// Starts the built binary once per data row and judges it by exit code and both output streams. A
// good instant is compared with grid lines computed inside the test process, so the child must
// resolve the same local time zone as the test. The literal titles then catch a wrong month that
// both sides would share.
class TestCalendarCommand final : public QObject {
    Q_OBJECT

private:
    struct Result {
        int exitCode;
        QString out;
        QString err;
    };

    Result run(const QStringList& arguments)
    {
        QProcess process;
        process.start(QStringLiteral(HOURGLIDE_BINARY), QStringList{QStringLiteral("calendar")} + arguments);
        // A child that fails to start or overruns 20 seconds gives -1, which matches neither
        // expected exit code.
        if (!process.waitForFinished(20000))
            return {-1, {}, {}};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

private Q_SLOTS:
    void printsBothGrids_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<QString>("secondTitle");
        QTest::addRow("end of May 2024") << "2024-05-30T10:00:00Z"
                                         << "May 2024"
                                         << "June 2024";
        // 23:30Z is already 00:30 on 1 January one hour east of UTC, so this row needs a system
        // zone ahead of UTC.
        QTest::addRow("new year's eve, local time") << "2024-12-31T23:30:00Z"
                                                    << "January 2025"
                                                    << "February 2025";
        // February has no 31st, so stepping a month on must not spill into March.
        QTest::addRow("31 January") << "2024-01-31T12:00:00+01:00"
                                    << "January 2024"
                                    << "February 2024";
    }

    void printsBothGrids()
    {
        QFETCH(QString, instant);
        const QDateTime now = *time::parseIsoInstant(instant);
        const Result result = run({QStringLiteral("--at"), instant});
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.isEmpty());
        const QStringList expected =
            calendar::monthGridLines(now, now) + calendar::monthGridLines(calendar::followingMonth(now), now);
        // join() puts breaks only between lines, so the last line's break is added here.
        QCOMPARE(result.out, expected.join(u'\n') + u'\n');
        QTEST(expected.first(), "firstTitle");
        // The first grid's line count is the index of the second grid's title.
        const qsizetype secondTitle = calendar::monthGridLines(now, now).size();
        QTEST(expected[secondTitle], "secondTitle");
        // Today is marked once, in the first grid.
        QCOMPARE(result.out.count(u'*'), 1);
    }

    void badArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addRow("no offset") << QStringList{"--at", "2024-05-30T10:00:00"};
        QTest::addRow("not a date") << QStringList{"--at", "tomorrow"};
        QTest::addRow("stray argument") << QStringList{"june"};
    }

    void badArguments()
    {
        QFETCH(QStringList, arguments);
        const Result result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        QVERIFY(result.out.isEmpty());
        QCOMPARE(result.err.count(u'\n'), 1);
    }
};

QTEST_MAIN(TestCalendarCommand)
#include "test_calendar_command.moc"
