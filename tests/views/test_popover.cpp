// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The popover as a whole: the footer's panel toggles, the reset each time it appears, the keyboard
// shortcuts, the Welcome button's log line and the header's texts.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "BrandHeader.h"
#include "BuildConfig.h"
#include "CalendarDays.h"
#include "CoalescedRefresh.h"
#include "DayCell.h"
#include "MonthGrid.h"
#include "PlainButton.h"
#include "PopoverFixture.h"
#include "RemoveCityView.h"
#include "SystemLog.h"
#include "WorldClockView.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

using namespace hourglide;

namespace {

// The search covers the whole tree below view and gives null when no PlainButton carries that
// object name, so the names used in these tests must match the ones the views set.
PlainButton* button(QWidget& view, const char* name)
{
    return view.findChild<PlainButton*>(QString::fromLatin1(name));
}

} // namespace

// The tests share no members. Where a test drives the popover, it declares its PopoverModels
// before the view: locals are destroyed in reverse order, so the view goes first, while the models
// it points to still exist.
class TestPopover final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed check, so
    // a log sink set during one test does not stay in place for the next.
    void cleanup() { platform::setSystemLogSink(nullptr); }

    // One letter in "clicks" is one click: 'a' presses the add toggle, 'r' the remove toggle. The
    // other columns hold what must be true after the last click.
    void footerToggles_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("addLabel");
        QTest::addColumn<QString>("removeLabel");
        QTest::addRow("nothing") << "" << false << false << "Add city"
                                 << "Remove city";
        QTest::addRow("add opens") << "a" << true << false << "Done adding"
                                   << "Remove city";
        QTest::addRow("done adding closes") << "aa" << false << false << "Add city"
                                            << "Remove city";
        QTest::addRow("remove replaces add") << "ar" << false << true << "Add city"
                                             << "Done removing";
        // The first 'r' swaps the add panel for the remove panel and the second closes that one.
        // The add panel must not come back, so both labels end as they began.
        QTest::addRow("done removing leaves add closed") << "arr" << false << false << "Add city"
                                                         << "Remove city";
        QTest::addRow("add replaces remove") << "ra" << true << false << "Done adding"
                                             << "Remove city";
        // Remove, add, remove, add, remove: each click replaces the open panel, so five clicks end
        // with the remove panel open.
        QTest::addRow("back and forth") << "rarar" << false << true << "Add city"
                                        << "Done removing";
    }

    void footerToggles()
    {
        QFETCH(QString, clicks);
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        for (const QChar click : clicks) {
            QTest::mouseClick(button(view, click == u'a' ? "addToggle" : "removeToggle"), Qt::LeftButton);
            // Checked after each click rather than at the end, so that a state with both panels
            // open in the middle of a sequence fails as well.
            QVERIFY(!(view.showingAdd() && view.showingRemove()));
            // A closed panel is a null pointer, not a hidden widget. Code that uses addPanel() or
            // removePanel() must therefore open the panel first.
            QCOMPARE(bool(view.addPanel()), view.showingAdd());
            QCOMPARE(bool(view.removePanel()), view.showingRemove());
        }
        // QTEST compares the value with the current row's column of that name, so these strings
        // must match the columns declared in footerToggles_data().
        QTEST(view.showingAdd(), "add");
        QTEST(view.showingRemove(), "remove");
        QTEST(button(view, "addToggle")->text(), "addLabel");
        QTEST(button(view, "removeToggle")->text(), "removeLabel");
    }

    // Changes each piece of state that appear() resets, calls appear() a second time, and checks
    // that all of it is back at its starting value.
    void appearResetsPlanningAndClosesPanels()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        models.state->setSliderHour(9.5);
        // No anchor is set yet, so this toggle sets one; the null check after the second appear()
        // then has something to prove.
        models.state->toggleAnchor(models.state->cities().first().id);
        models.state->shiftMonth(2);
        // A day clicked in the calendar, and a typed time that could not be read.
        QTest::mouseClick(view.secondGrid()->cells(2)[2], Qt::LeftButton);
        // Makes sure that the click did plan a day. Without this, a click that missed would let
        // the null check further down pass for the wrong reason.
        QVERIFY(!models.state->plannedDay().isNull());
        auto* typed = view.findChild<QLineEdit*>(QStringLiteral("typedTimeField"));
        // There is no hour 25, so Return leaves the text in the field and puts up a message, two
        // leftovers for the reset to clear.
        QTest::keyClicks(typed, QStringLiteral("25:00"));
        QTest::keyClick(typed, Qt::Key_Return);
        QVERIFY(!view.findChild<QLabel*>(QStringLiteral("typedTimeMessage"))->text().isEmpty());
        view.footer()->toggleAdd();
        QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("tok"));

        // The call under test: the popover appears again with everything above still in place.
        view.appear();
        QVERIFY(models.state->plannedDay().isNull());
        QVERIFY(typed->text().isEmpty());
        QVERIFY(view.findChild<QLabel*>(QStringLiteral("typedTimeMessage"))->isHidden());
        // -1 is the slider's value while no meeting time is chosen; a chosen one is 0 or more,
        // which is what the other tests check for.
        QCOMPARE(models.state->sliderHour(), -1.0);
        QVERIFY(models.state->anchorCityID().isNull());
        // Compares whole date-times, not just the months, so the reset has to take over the
        // model's current moment itself.
        QCOMPARE(models.state->displayedMonth(), models.state->now());
        QVERIFY(!view.showingAdd() && !view.showingRemove());
        QVERIFY(!view.addPanel() && !view.removePanel());
        // The month had been shifted by two. Both grids must be back at the clock's month and the
        // one after it, without waiting for the event loop.
        QCOMPARE(view.firstGrid()->title(), QStringLiteral("June 2024"));
        QCOMPARE(view.secondGrid()->title(), QStringLiteral("July 2024"));

        // A panel opened again starts with an empty query.
        view.footer()->toggleAdd();
        QVERIFY(view.addPanel()->searchField()->text().isEmpty());
    }

    // Left and Right belong to whichever control has the focus. The test tries them with the
    // popover itself, then the search field, then the slider, and the month may move only in the
    // first case.
    void arrowKeysStepTheMonth()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        // Focus and shortcuts work only in an active window, and the window system may activate it
        // late, so the test waits before sending keys.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();

        QTest::keyClick(&view, Qt::Key_Left);
        // The title may follow the model only after a pass of the event loop, hence the retrying
        // compare. Once it has changed, the second grid is checked directly.
        QTRY_COMPARE(view.firstGrid()->title(), QStringLiteral("May 2024"));
        QCOMPARE(view.secondGrid()->title(), QStringLiteral("June 2024"));
        // Two steps forward from May 2024: June, then July. A press that got lost would leave June
        // in the first grid.
        QTest::keyClick(&view, Qt::Key_Right);
        QTest::keyClick(&view, Qt::Key_Right);
        QTRY_COMPARE(view.firstGrid()->title(), QStringLiteral("July 2024"));
        QCOMPARE(view.secondGrid()->title(), QStringLiteral("August 2024"));

        // While the search field has the focus the arrows move its cursor, not the month.
        view.footer()->toggleAdd();
        QLineEdit* field = view.addPanel()->searchField();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("rome"));
        QTest::keyClick(field, Qt::Key_Left);
        QCoreApplication::processEvents();
        // Typing "rome" leaves the cursor at 4, and one Left moves it to 3, which proves that the
        // field received the key.
        QCOMPARE(field->cursorPosition(), 3);
        // The events were processed just before, so a month change waiting for a refresh would be
        // visible by now.
        QCOMPARE(view.firstGrid()->title(), QStringLiteral("July 2024"));

        // While the planner's slider has the focus the arrows move the meeting time.
        auto* slider = view.findChild<QSlider*>(QStringLiteral("meetingSlider"));
        QVERIFY(slider);
        slider->setFocus();
        QTRY_VERIFY(slider->hasFocus());
        QTest::keyClick(slider, Qt::Key_Right);
        QCoreApplication::processEvents();
        // The value was -1 with no time chosen, so 0 or more shows that the slider took the key.
        QVERIFY(models.state->sliderHour() >= 0);
        QCOMPARE(view.firstGrid()->title(), QStringLiteral("July 2024"));
    }

    // The shortcut and the button must both end in the footer's quitRequested. The signal is only
    // a request: the test runs on after it, and the spy's count adds up from 1 to 2.
    void ctrlQAsksToQuit()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        QSignalSpy quit(view.footer(), &BrandFooter::quitRequested);
        QTest::keyClick(&view, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(quit.count(), 1);
        QTest::mouseClick(button(view, "quitButton"), Qt::LeftButton);
        QCOMPARE(quit.count(), 2);
    }

    // The footer asks; the program decides (it shows the first-run window).
    void welcomeAsksTheProgram()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        // Both spies listen to the view, not to the footer as in ctrlQAsksToQuit(), so this covers
        // the whole way from the buttons to the view's own signals.
        QSignalSpy welcome(&view, &WorldClockView::welcomeRequested);
        QSignalSpy quit(&view, &WorldClockView::quitRequested);
        QTest::mouseClick(button(view, "welcomeButton"), Qt::LeftButton);
        QCOMPARE(welcome.count(), 1);
        QCOMPARE(quit.count(), 0);
        QTest::mouseClick(button(view, "quitButton"), Qt::LeftButton);
        QCOMPARE(quit.count(), 1);
        // The counts add up over the test, so an unchanged 1 means that the quit button did not
        // ask for the welcome window too.
        QCOMPARE(welcome.count(), 1);
    }

    void everyLabelIsPlainText()
    {
        PopoverModels models;
        models.fillWeather();
        models.state->addCity(QStringLiteral("<b>x</b>"), QStringLiteral("Europe/Paris"),
                              QStringLiteral("<i>f</i>"));
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        // Opens a second place that lists the added city, next to the city list itself.
        view.footer()->toggleRemove();
        // Brings the labels up to date at once, because this test never runs the event loop before
        // it searches them.
        view.refreshNow();
        // The city's name and flag are markup-looking text from outside: shown as typed, everywhere.
        int shownLiterally = 0;
        for (QLabel* label : view.findChildren<QLabel*>()) {
            if (label->text() != QStringLiteral("<b>x</b>") && label->text() != QStringLiteral("<i>f</i>"))
                continue;
            // QLabel's default, Qt::AutoText, would guess that these strings are rich text and
            // render the tags instead of showing them.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            // Counting keeps the loop honest: if no label matched, no compare would run and the
            // test would otherwise pass.
            ++shownLiterally;
        }
        // At least the name in the city list and in the remove panel.
        QVERIFY(shownLiterally >= 2);
    }

    // Guards against a refresh that rebuilds the add panel, which would cost the user the typed
    // text and the cursor in the middle of a search.
    void ticksKeepTheSearchFieldAndItsFocus()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        view.footer()->toggleAdd();
        QLineEdit* field = view.addPanel()->searchField();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("par"));
        // The events are processed after each tick, so that three refreshes can run one by one
        // instead of merging into a single one.
        for (int second = 0; second < 3; ++second) {
            models.clock.advanceSeconds(1);
            models.state->tick();
            QCoreApplication::processEvents();
        }
        // A tick changes only the time; a new city changes the list as well, which is the stronger
        // reason for a view to rebuild itself.
        models.state->addCity(QStringLiteral("Oslo"), QStringLiteral("Europe/Oslo"), QString());
        QCoreApplication::processEvents();
        // Compares the pointers first: had the panel made a new field, the test would stop here,
        // before it uses the old one.
        QCOMPARE(view.addPanel()->searchField(), field);
        QVERIFY(field->hasFocus());
        QCOMPARE(field->text(), QStringLiteral("par"));
    }

    void refreshesWaitWhileTheWindowIsClosed_data()
    {
        QTest::addColumn<QString>("window");
        // Refreshes expected for each request made before the last show: 1 if they run as they
        // come, 0 if they are held back.
        QTest::addColumn<int>("whileThere");
        // Never shown nor hidden: a widget under test or being built follows the models.
        QTest::addRow("never shown") << "never shown" << 1;
        QTest::addRow("showing") << "showing" << 1;
        QTest::addRow("closed after showing") << "closed" << 0;
        QTest::addRow("made ahead and kept hidden") << "kept hidden" << 0;
    }

    void refreshesWaitWhileTheWindowIsClosed()
    {
        QFETCH(QString, window);
        QFETCH(int, whileThere);
        QWidget top;
        auto* view = new QWidget(&top);
        int refreshes = 0;
        // The refresh belongs to a child widget while only the window above it is shown and
        // hidden, so it has to follow the window's state and not just its own widget's.
        auto* refresh = new CoalescedRefresh([&refreshes] { ++refreshes; }, view);
        if (window != QLatin1String("never shown")) {
            top.show();
            QVERIFY(QTest::qWaitForWindowExposed(&top));
        }
        if (window == QLatin1String("closed") || window == QLatin1String("kept hidden"))
            top.hide();

        for (int tick = 0; tick < 3; ++tick) {
            refresh->request();
            QCoreApplication::processEvents();
        }
        // Each request had its own pass of the event loop, so three requests give 3 refreshes, or
        // 0 while the window is hidden.
        QCOMPARE(refreshes, whileThere * 3);

        // Shown (again): one refresh catches up with what it missed, no more.
        top.show();
        QCoreApplication::processEvents();
        // A second pass gives a surplus refresh the chance to run before the count is taken.
        QCoreApplication::processEvents();
        // Where all 3 ran, showing the window adds none. Where they were held back, the three
        // missed requests become a single refresh, so the count goes from 0 to 1.
        QCOMPARE(refreshes, whileThere ? 3 : 1);
    }

    void aReopenedPopoverShowsTheCurrentTime()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* time = view.findChild<QLabel*>(QStringLiteral("plannerTimeText"));
        const QString before = time->text();
        view.hide();
        // A whole hour, so the displayed time is bound to differ once the label is refreshed.
        models.clock.advanceSeconds(3600);
        models.state->tick();
        QCoreApplication::processEvents();
        // The hidden view still has the old text, which proves that the change below comes from
        // showing it again and not from the tick.
        QCOMPARE(time->text(), before);
        view.show();
        QTRY_VERIFY(time->text() != before);
    }

    void headerAndLinkTexts()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("versionLabel"))->text(), QStringLiteral("v1.1"));
        QCOMPARE(view.findChild<QLabel*>(QStringLiteral("productName"))->text(), QStringLiteral("Hourglide"));
        // The expected text is taken from the configured address, so the test holds for another
        // website too. host() leaves out the scheme and the path.
        const QString host = QUrl(QString::fromUtf8(build::websiteUrl)).host();
        // An address that cannot be parsed gives an empty host, and an empty link text would then
        // match it.
        QVERIFY(!host.isEmpty());
        QCOMPARE(view.findChild<PlainButton*>(QStringLiteral("websiteLink"))->text(), host);
        QCOMPARE(view.width(), 900);
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPopover)
#include "test_popover.moc"
