// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CoalescedRefresh.h"
#include "PanelLabel.h"
#include "PanelPlatform.h"
#include "PopoverPlacement.h"
#include "PopoverWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

using namespace hourglide;

// Checks the popover in three ways: popoverPlacement() and fittedSize() as plain calculations on
// made-up screens, real windows that are opened, focused, clicked and closed, and panelPlatform()
// on made-up environments. The window tests build a popover of their own with throw-away content,
// so none depends on what another left behind. Before sending keys or expecting a close they wait
// for the window to become active, because showing it does not give it the focus at once. This
// declaration lets a list of screens be a column of the placement rows.
Q_DECLARE_METATYPE(QList<hourglide::ScreenArea>)

namespace {

// Content that would like 3000 pixels but can make do with 200, as a view that scrolls inside can.
class ScrollingContent final : public QWidget {
public:
    // Maximum makes the size hint an upper bound: the height may shrink from 3000 down to the 200
    // of minimumSizeHint().
    ScrollingContent() { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum); }
    QSize sizeHint() const override { return QSize(900, 3000); }
    QSize minimumSizeHint() const override { return QSize(900, 200); }
};

// A popover whose content counts how often it was made.
struct CountedPopover {
    explicit CountedPopover(Qt::WindowType type = Qt::Tool)
        : window(
              [this] {
                  ++made;
                  return new QLabel(QStringLiteral("content"));
              },
              type)
    {}
    // Declared before the window, so it is already 0 if the window's constructor calls the maker,
    // and it outlives the window.
    int made = 0;
    PopoverWindow window;
};

// A 1600 × 1000 screen whose free area leaves out a panel of the given thickness on one edge.
QList<ScreenArea> oneScreen(Qt::Edge panel, int thickness)
{
    const QRect screen(0, 0, 1600, 1000);
    // Only the panel's edge gets a margin: a top panel of 32 leaves (0, 32) with 1600 × 968, and a
    // thickness of 0 leaves the whole screen.
    const QMargins margins(panel == Qt::LeftEdge ? thickness : 0, panel == Qt::TopEdge ? thickness : 0,
                           panel == Qt::RightEdge ? thickness : 0, panel == Qt::BottomEdge ? thickness : 0);
    return {ScreenArea{screen, screen - margins, 1.0}};
}

} // namespace

class TestPopoverWindow final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The popover is centred on the click along the panel, put against the panel on the free side
    // and then pushed back inside the free area. A click at x = 800 gives 800 - 450 = 350.
    void placement_data()
    {
        QTest::addColumn<QList<ScreenArea>>("screens");
        QTest::addColumn<QPoint>("click");
        QTest::addColumn<QRect>("expected");
        // The popover is 900 × 700 throughout.
        const QList<ScreenArea> top = oneScreen(Qt::TopEdge, 32);
        // A default QPoint stands for an unknown position. The corner is x = 1600 - 900 = 700,
        // just below the bar.
        QTest::addRow("unknown point: top-right corner of the free area")
            << top << QPoint() << QRect(700, 32, 900, 700);
        QTest::addRow("pointer on a top bar near its right end")
            << top << QPoint(1436, 5) << QRect(700, 32, 900, 700);
        QTest::addRow("pointer in the middle of a top bar")
            << top << QPoint(800, 10) << QRect(350, 32, 900, 700);
        QTest::addRow("pointer near the left end") << top << QPoint(30, 10) << QRect(0, 32, 900, 700);
        // The free area ends at 1000 - 44 = 956, so the top is 956 - 700 = 256.
        QTest::addRow("bottom panel: above it, on its edge")
            << oneScreen(Qt::BottomEdge, 44) << QPoint(1479, 978) << QRect(700, 256, 900, 700);
        QTest::addRow("left panel: beside it")
            << oneScreen(Qt::LeftEdge, 48) << QPoint(20, 600) << QRect(48, 250, 900, 700);
        // The free area ends at x = 1552, which puts the left edge at 652; 100 - 350 would be
        // above the screen, so the top is 0.
        QTest::addRow("right panel near the top: beside it, on the screen")
            << oneScreen(Qt::RightEdge, 48) << QPoint(1580, 100) << QRect(652, 0, 900, 700);
        const QList<ScreenArea> bare = oneScreen(Qt::TopEdge, 0);
        QTest::addRow("panel reserving nothing, upper half: from the click down")
            << bare << QPoint(800, 28) << QRect(350, 28, 900, 700);
        QTest::addRow("panel reserving nothing, lower half: above the click")
            << bare << QPoint(800, 990) << QRect(350, 290, 900, 700);
        QTest::addRow("point on no screen: top-right corner")
            << top << QPoint(5000, 12) << QRect(700, 32, 900, 700);

        const QList<ScreenArea> two{ScreenArea{QRect(0, 0, 1600, 1000), QRect(0, 32, 1600, 968), 1.0},
                                    ScreenArea{QRect(1600, 0, 1920, 1080), QRect(1600, 0, 1920, 1040), 1.0}};
        QTest::addRow("second screen with a bottom panel")
            << two << QPoint(3000, 1070) << QRect(2550, 340, 900, 700);
        QTest::addRow("second screen, click at its right edge")
            << two << QPoint(3515, 1070) << QRect(2620, 340, 900, 700);
        QTest::addRow("unknown point with two screens: the first one")
            << two << QPoint() << QRect(700, 32, 900, 700);

        // Twice the pixels: hosts send device pixels, the screen is 1280 × 800 for Qt.
        const QList<ScreenArea> dense{ScreenArea{QRect(0, 0, 1280, 800), QRect(0, 16, 1280, 784), 2.0}};
        // Halved, the click is at x = 500, which gives 500 - 450 = 50. Taken as it comes it would
        // give 550, held back to 380, so the row fails if the scale is ignored.
        QTest::addRow("scaled screen, top bar") << dense << QPoint(1000, 10) << QRect(50, 16, 900, 700);
        // 2500 is past the screen's 1280 but halves to 1250, which is on it; 1250 - 450 = 800 is
        // held back to 1280 - 900 = 380.
        QTest::addRow("scaled screen, device pixels beyond its scaled size")
            << dense << QPoint(2500, 20) << QRect(380, 16, 900, 700);
    }

    void placement()
    {
        QFETCH(QList<ScreenArea>, screens);
        QFETCH(QPoint, click);
        QFETCH(QRect, expected);
        QCOMPARE(popoverPlacement(QSize(900, 700), click, screens), expected);
    }

    // Where the popover does not fit, the top left corner wins: aligning the right edges would
    // give x = 800 - 900 = -100 and hide the beginning. The second click is in the lower half of
    // the screen and must not change this.
    void aPopoverLargerThanTheScreenKeepsItsTopLeft()
    {
        const QList<ScreenArea> small{ScreenArea{QRect(0, 0, 800, 600), QRect(0, 24, 800, 576), 1.0}};
        QCOMPARE(popoverPlacement(QSize(900, 840), QPoint(), small).topLeft(), QPoint(0, 24));
        QCOMPARE(popoverPlacement(QSize(900, 840), QPoint(700, 590), small).topLeft(), QPoint(0, 24));
    }

    // The height is the wanted one, cut to the screen's, but never below the least.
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

    void aClickElsewhereClosesIt_data()
    {
        QTest::addColumn<Qt::WindowType>("type");
        QTest::addRow("X11 popup") << Qt::Popup;
        QTest::addRow("tool window (Wayland and others)") << Qt::Tool;
    }

    void aClickElsewhereClosesIt()
    {
        QFETCH(Qt::WindowType, type);
        CountedPopover popover(type);
        QCOMPARE(popover.window.windowType(), type);
        // Beside the popover, which fills the test screen's width.
        QWidget other;
        other.setGeometry(1000, 0, 200, 200);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));

        popover.window.popUp();
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        QVERIFY(popover.window.isOpenAndActive());
        // A click on another window: the press goes there, and the window system moves the focus.
        QTest::mouseClick(other.windowHandle(), Qt::LeftButton, {}, QPoint(50, 50));
        other.activateWindow();
        // The loss of focus is reported through the event loop, so the close is waited for.
        QTRY_VERIFY(!popover.window.isVisible());
    }

    // Qt Test pairs a test with its rows by name, so this hands on the same two window types.
    void escapeClosesIt_data() { aClickElsewhereClosesIt_data(); }

    void escapeClosesIt()
    {
        QFETCH(Qt::WindowType, type);
        CountedPopover popover(type);
        popover.window.popUp();
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        QTest::keyClick(&popover.window, Qt::Key_Escape);
        QVERIFY(!popover.window.isVisible());
        // Escape is no click on the panel item: the next click there opens it again, however soon.
        popover.window.activate();
        QVERIFY(popover.window.isVisible());
    }

    // A call to activate() brings forward an open popover that lacks the focus, closes one that
    // has it, and opens a closed one, unless a click closed it less than sameClickTime() ago.
    void activateFocusesAnUnfocusedPopoverAndClosesAFocusedOne()
    {
        CountedPopover popover;
        QCOMPARE(popover.window.sameClickTime(), 300);
        // Short enough for the test, long enough for two calls in a row.
        popover.window.setSameClickTime(100);
        popover.window.popUp();
        // Shown, and the window system has not given it the focus yet (a compositor that never
        // will does the same): a click on the item brings it forward instead of closing it.
        QVERIFY(popover.window.isVisible());
        QVERIFY(!popover.window.isActiveWindow());
        popover.window.activate();
        QVERIFY(popover.window.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));

        popover.window.activate();
        QVERIFY(!popover.window.isVisible());
        // The click that closed it is not a new one.
        popover.window.activate();
        QVERIFY(!popover.window.isVisible());
        // A later click opens it again.
        QVERIFY(QTest::qWaitFor([&] {
            // Called again and again until the popover opens, so the calls that are ignored must
            // not start the 100 ms afresh. The next line ends the wait as soon as it is visible;
            // another call could close it again.
            popover.window.activate();
            return popover.window.isVisible();
        }));
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
    }

    void theContentIsMadeOnceAndKept()
    {
        CountedPopover popover;
        QSignalSpy appeared(&popover.window, &PopoverWindow::appeared);
        QSignalSpy painted(&popover.window, &PopoverWindow::painted);
        popover.window.prepare();
        QCOMPARE(popover.made, 1);
        QVERIFY(popover.window.content());
        QVERIFY(!popover.window.isVisible());
        QCOMPARE(appeared.size(), 0);

        // The guarded pointer turns null if the content is deleted, so it shows below that hiding
        // kept the widget alive and that no new one took its place.
        const QPointer<QWidget> content = popover.window.content();
        for (int opening = 1; opening <= 2; ++opening) {
            popover.window.popUp();
            QCOMPARE(appeared.size(), opening);
            // The appeared signal is already out when popUp() returns, while painting needs the
            // event loop; one signal an opening is expected of both.
            QTRY_COMPARE(painted.size(), opening);
            QVERIFY(painted.last().at(0).toLongLong() >= 0);
            QCOMPARE(popover.window.width(), PopoverWindow::popoverWidth);
            QCOMPARE(popover.window.content()->width(), PopoverWindow::popoverWidth);
            popover.window.hide();
        }
        QCOMPARE(popover.made, 1);
        QVERIFY(content);
        QCOMPARE(popover.window.content(), content.data());
    }

    void aPreparedPopoverFollowsTheModelsOnlyOnceOpened()
    {
        int refreshes = 0;
        // Set by the maker, so it is valid only after prepare(). Both locals are captured by
        // reference and declared before the popover, so they outlive it.
        CoalescedRefresh* refresh = nullptr;
        PopoverWindow popover([&] {
            auto* content = new QLabel(QStringLiteral("content"));
            refresh = new CoalescedRefresh([&refreshes] { ++refreshes; }, content);
            return content;
        });
        popover.prepare();
        QVERIFY(refresh);
        // Clock ticks while it waits for its first opening cost nothing.
        for (int tick = 0; tick < 3; ++tick) {
            refresh->request();
            // Gives a queued refresh its chance to run; without this the 0 below would prove
            // nothing.
            QCoreApplication::processEvents();
        }
        QCOMPARE(refreshes, 0);
        popover.popUp();
        // The three requests made while it waited come out as one refresh.
        QTRY_COMPARE(refreshes, 1);
        refresh->request();
        QTRY_COMPARE(refreshes, 2);
    }

    void controlQAsksToQuit()
    {
        CountedPopover popover;
        QSignalSpy quit(&popover.window, &PopoverWindow::quitRequested);
        popover.window.popUp();
        QVERIFY(QTest::qWaitForWindowActive(&popover.window));
        QTest::keyClick(&popover.window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.size(), 1);
    }

    void anActivationTokenNeverReachesOtherPrograms()
    {
        // Off Wayland the token means nothing; it must not be left for programs started later.
        qunsetenv("XDG_ACTIVATION_TOKEN");
        CountedPopover popover;
        // Set before popUp(), as it belongs to that opening. The variable was removed first so
        // that one from the test's own surroundings cannot fail the check.
        popover.window.setActivationToken(QStringLiteral("token-from-the-panel"));
        popover.window.popUp();
        QVERIFY(!qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"));
    }

    void neverATaskbarWindow()
    {
        PopoverWindow popover([] { return new QLabel(QStringLiteral("content")); });
        const Qt::WindowType type = popover.windowType();
        QVERIFY(type == Qt::Popup || type == Qt::Tool);
        QVERIFY(popover.windowFlags() & Qt::FramelessWindowHint);
    }

    // "xcb;wayland" is expected only where both displays are named, sway is not running and the
    // user has chosen nothing. An empty result leaves the choice to Qt.
    void panelPlatform_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("expected");
        const QStringList none;
        QTest::addRow("Wayland with XWayland: X11 first")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << none << QByteArray("xcb;wayland");
        QTest::addRow("sway with XWayland: Qt's choice")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:0", "SWAYSOCK=/run/user/1000/sway-ipc.sock"}
            << none << QByteArray();
        QTest::addRow("Wayland alone: Qt's choice")
            << QStringList{"WAYLAND_DISPLAY=wayland-0"} << none << QByteArray();
        QTest::addRow("X11 alone: Qt's choice") << QStringList{"DISPLAY=:0"} << none << QByteArray();
        QTest::addRow("empty DISPLAY is none")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << none << QByteArray();
        QTest::addRow("the user's QT_QPA_PLATFORM stays")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << none
            << QByteArray();
        QTest::addRow("the user's -platform stays")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
            << QStringList{"hourglide", "-platform", "wayland"} << QByteArray();
    }

    void panelPlatform()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, expected);
        // A made-up environment, so the variables of the machine running the test have no say.
        QProcessEnvironment env;
        // Splits at the first "=" only, and "DISPLAY=" becomes a variable that is set but empty.
        for (const QString& entry : environment)
            env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        // Qualified, because the plain name would find this test method.
        QCOMPARE(hourglide::panelPlatform(env, arguments), expected);
    }
};

QTEST_MAIN(TestPopoverWindow)
#include "test_popover_window.moc"
