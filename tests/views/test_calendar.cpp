// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The month grid widget shows what the calendar functions compute.
#include "CalendarDays.h"
#include "DayCell.h"
#include "MonthGrid.h"
#include "TimeServices.h"

#include <QtTest>

using namespace hourglide;
using Role = calendar::DayTextColor::Role;

namespace {

// Local midnight of a date in the system zone (TZ of the test).
QDateTime day(int y, int m, int d, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(y, m, d), QTime(hour, minute), time::systemZone());
}

} // namespace

class TestCalendar final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void gridWidgetShowsTheFunctions()
    {
        MonthGrid grid(280);
        grid.setMonth(day(2024, 3, 17, 15, 40), day(2024, 3, 2, 9, 0));
        QCOMPARE(grid.title(), QStringLiteral("March 2024"));
        QCOMPARE(grid.rowCount(), 5);
        QCOMPARE(grid.weekNumberText(0), QStringLiteral("9"));
        const QList<DayCell*> first = grid.cells(0);
        QCOMPARE(first.size(), 7);
        QCOMPARE(first[0]->text(), QStringLiteral("26"));
        QVERIFY(!first[0]->inMonth());
        QVERIFY(first[5]->isToday()); // Saturday 2 March
        QCOMPARE(first[5]->textColor().role, Role::White);

        // A six-row month, then a four-row one: the grid drops the rows it no longer needs.
        grid.setMonth(day(2020, 3, 1), day(2024, 3, 2));
        QCOMPARE(grid.rowCount(), 6);
        grid.setMonth(day(2021, 2, 1), day(2024, 3, 2));
        QCOMPARE(grid.rowCount(), 4);
        QCOMPARE(grid.weekNumberText(3), QStringLiteral("8"));
        QVERIFY(grid.cells(4).isEmpty());
        QVERIFY(!grid.cells(0)[0]->isToday());

        // Header plus columns: 28 + 7 × 32 + 7 × 4.
        grid.adjustSize();
        QCOMPARE(grid.sizeHint().width(), 280);
    }

    void clickingADayAsksToPlanIt()
    {
        MonthGrid grid(280);
        grid.setMonth(day(2026, 3, 17), day(2026, 3, 2, 9, 0));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QSignalSpy activated(&grid, &MonthGrid::dayActivated);
        DayCell* monday30 = grid.cells(5)[0];
        QCOMPARE(monday30->text(), QStringLiteral("30"));
        QTest::mouseClick(monday30, Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().first().toDate(), QDate(2026, 3, 30));
        // A day of the next month drawn in this grid names its own date.
        QTest::keyClick(grid.cells(5)[3], Qt::Key_Return);
        QCOMPARE(activated.last().first().toDate(), QDate(2026, 4, 2));

        // Ringed and read as planned; Tab reaches it first.
        grid.setMonth(day(2026, 3, 17), day(2026, 3, 2, 9, 0), QDate(2026, 3, 30));
        QVERIFY(monday30->isPlanned());
        QVERIFY(!grid.cells(0)[0]->isPlanned());
        QCOMPARE(monday30->accessibleName(), QStringLiteral("Monday 30 March 2026, planned"));
        QCOMPARE(grid.tabStop(), monday30);
        QCOMPARE(monday30->focusPolicy(), Qt::StrongFocus);
        // Without a planned day the tab stop is today, once the focus has left the day it was on.
        monday30->clearFocus();
        grid.setMonth(day(2026, 3, 17), day(2026, 3, 2, 9, 0));
        QVERIFY(grid.tabStop()->isToday());
        QCOMPARE(monday30->focusPolicy(), Qt::ClickFocus);
    }
};

QTEST_MAIN(TestCalendar)
#include "test_calendar.moc"
