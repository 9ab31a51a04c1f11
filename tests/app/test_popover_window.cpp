// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelLabel.h"
#include "PopoverWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace hourglide;

namespace {
// Content that would like 3000 pixels but can make do with 200, as a view that scrolls inside can.
class ScrollingContent final : public QWidget {
public:
    ScrollingContent() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum); }
    QSize sizeHint() const override { return QSize(900, 3000); }
    QSize minimumSizeHint() const override { return QSize(900, 200); }
};
} // namespace

class TestPopoverWindow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placement_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRect>("expected");
        // A 1600 × 1000 screen with a 28-point panel on top; the popover is 900 × 700.
        QTest::addRow("unknown point: top-right corner") << QPoint() << QRect(700, 28, 900, 700);
        QTest::addRow("click in the middle of a top panel") << QPoint(800, 28) << QRect(350, 28, 900, 700);
        QTest::addRow("click near the right end") << QPoint(1550, 14) << QRect(700, 28, 900, 700);
        QTest::addRow("click near the left end") << QPoint(30, 14) << QRect(0, 28, 900, 700);
        QTest::addRow("click on a bottom panel opens above it")
            << QPoint(800, 990) << QRect(350, 290, 900, 700);
    }

    void placement()
    {
        QFETCH(QPoint, at);
        QFETCH(QRect, expected);
        const QRect screen(0, 28, 1600, 972);
        QCOMPARE(PopoverWindow::placement(QSize(900, 700), at, screen), expected);
    }

    void aPopoverLargerThanTheScreenKeepsItsTopLeft()
    {
        const QRect screen(0, 0, 800, 600);
        QCOMPARE(PopoverWindow::placement(QSize(900, 840), QPoint(), screen).topLeft(), QPoint(0, 0));
        QCOMPARE(PopoverWindow::placement(QSize(900, 840), QPoint(700, 590), screen).topLeft(), QPoint(0, 0));
    }

    void fittedSize_data()
    {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("least");
        QTest::addColumn<int>("screenHeight");
        QTest::addColumn<int>("expected");
        QTest::addRow("room enough: as tall as the content") << 860 << 400 << 972 << 860;
        QTest::addRow("remove panel open on 1600 x 1000") << 1304 << 400 << 972 << 972;
        QTest::addRow("default list on a 768 laptop") << 860 << 400 << 740 << 740;
        QTest::addRow("1280 x 720") << 1304 << 400 << 692 << 692;
        QTest::addRow("screen below the least height") << 860 << 400 << 300 << 400;
    }

    void fittedSize()
    {
        QFETCH(int, wanted);
        QFETCH(int, least);
        QFETCH(int, screenHeight);
        QFETCH(int, expected);
        const QSize size = PopoverWindow::fittedSize(QSize(900, wanted), QSize(900, least),
                                                     QRect(0, 28, 1280, screenHeight));
        QCOMPARE(size, QSize(900, expected));
    }

    void contentTallerThanTheScreenGetsTheScreensHeight()
    {
        PopoverWindow popover([] { return new ScrollingContent; });
        popover.popUp();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(popover.geometry().top(), screen.top());
        QCOMPARE(popover.height(), screen.height());
        QCOMPARE(popover.content()->height(), screen.height());
    }

    void escapeHidesAndControlQAsksToQuit()
    {
        PopoverWindow popover([] { return new QLabel(QStringLiteral("content")); });
        QSignalSpy appeared(&popover, &PopoverWindow::appeared);
        QSignalSpy quit(&popover, &PopoverWindow::quitRequested);
        popover.popUp();
        QVERIFY(popover.isVisible());
        QCOMPARE(appeared.size(), 1);
        QCOMPARE(popover.width(), PopoverWindow::popoverWidth);
        QVERIFY(QTest::qWaitForWindowActive(&popover));

        QTest::keyClick(&popover, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.size(), 1);
        const QPointer<QWidget> firstContent = popover.content();
        QVERIFY(firstContent);
        QTest::keyClick(&popover, Qt::Key_Escape);
        QVERIFY(!popover.isVisible());
        // A hidden popover keeps no content that could go on redrawing.
        QVERIFY(!popover.content());
        QTRY_VERIFY(!firstContent);

        QTest::qWait(350);
        popover.toggle();
        QVERIFY(popover.isVisible());
        QCOMPARE(appeared.size(), 2);
        QVERIFY(popover.content());
        QCOMPARE(popover.content()->width(), PopoverWindow::popoverWidth);
    }

    void neverATaskbarWindow()
    {
        PopoverWindow popover([] { return new QLabel(QStringLiteral("content")); });
        const Qt::WindowType type = popover.windowType();
        QVERIFY(type == Qt::Popup || type == Qt::Tool);
        QVERIFY(popover.windowFlags() & Qt::FramelessWindowHint);
    }

    void labelGuide_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("guide");
        QTest::addRow("two-digit day") << "Sat May 23 | 23:41"
                                       << "Sat May 00 | 00:00";
        QTest::addRow("one-digit day reserves two") << "Mon Jun 1 | 09:05"
                                                    << "Mon Jun 00 | 00:00";
        QTest::addRow("with the location time") << "Sat May 23 | 23:41 [14:41]"
                                                << "Sat May 00 | 00:00 [00:00]";
        QTest::addRow("one-digit day and location time") << "Mon Jun 1 | 09:05 [00:05]"
                                                         << "Mon Jun 00 | 00:00 [00:00]";
    }

    void labelGuide()
    {
        QFETCH(QString, label);
        QFETCH(QString, guide);
        QCOMPARE(hourglide::labelGuide(label), guide);
    }
};

QTEST_MAIN(TestPopoverWindow)
#include "test_popover_window.moc"
