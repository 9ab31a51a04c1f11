// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The colours the popover paints the working-hours states in.
#include "OverlapCounts.h"
#include "StatusColors.h"

#include <QtTest>

using namespace hourglide;

// Compares the colour functions with each other and with overlapCellOpacity, not with fixed
// values, so the palette can change without edits here.
class TestStatusColors final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dotsDifferByState()
    {
        QVERIFY(statusDotColor(StatusDot::Working) != statusDotColor(StatusDot::Off));
        QVERIFY(statusDotColor(StatusDot::Weekend) != statusDotColor(StatusDot::Off));
    }

    void overlapCellsTakeTheirOpacity_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("scale");
        QTest::addRow("nobody") << 0 << 3;
        QTest::addRow("scale one") << 1 << 1;
        QTest::addRow("one of three") << 1 << 3;
        QTest::addRow("busiest") << 3 << 3;
    }

    void overlapCellsTakeTheirOpacity()
    {
        QFETCH(int, count);
        QFETCH(int, scale);
        // The colour holds its alpha in a limited number of steps, so the two are compared within
        // 0.01, not exactly.
        QVERIFY(qAbs(overlapCellColor(count, scale).alphaF() - overlapCellOpacity(count, scale)) < 0.01);
    }

    void emptyCellsAreGrayAndOthersGreen()
    {
        QVERIFY(overlapCellColor(0, 1).rgb() != overlapCellColor(1, 1).rgb());
        // rgb() leaves the alpha out: one of three and three of three must share a hue and may
        // differ only in opacity.
        QCOMPARE(overlapCellColor(1, 3).rgb(), overlapCellColor(3, 3).rgb());
    }
};

QTEST_MAIN(TestStatusColors)
#include "test_status_colors.moc"
