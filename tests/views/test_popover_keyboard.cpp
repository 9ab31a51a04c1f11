// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The popover without a mouse: the order Tab visits the controls in, Return and Space on the focused
// control, and Escape closing an open panel before the popover.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "DayCell.h"
#include "MonthGrid.h"
#include "PopoverFixture.h"
#include "RemoveCityView.h"
#include "WorldClockView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace hourglide;

namespace {

// Object names in the order Tab visits them from the popover's own focus, a run of equal names as
// one entry "name ×n"; it stops where the chain comes round.
QStringList tabOrder(WorldClockView& view)
{
    // Starts from the popover itself, so the first Tab lands on the first control of the chain.
    view.setFocus(Qt::OtherFocusReason);
    QStringList names;
    QString last;
    int run = 0;
    QWidget* first = nullptr;
    // The limit only ends a chain that never comes back to its first control. The longest order
    // expected below has 81 stops: 20 before the panel, 56 in it and 5 in the footer.
    for (int i = 0; i < 200; ++i) {
        // The key goes to whatever has the focus now, since the focus moves with each press.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (!focused || focused == first)
            break;
        // Remembered after the check above, so the first control does not end the walk on its own
        // first visit. Widgets are compared, not names, because many share a name.
        if (!first)
            first = focused;
        const QString name = focused->objectName();
        // Neighbours with the same name only raise the counter: 14 city rows in a row end up as
        // the one entry "cityRow ×14".
        if (name == last) {
            ++run;
            continue;
        }
        // A run is written when a different name follows it. An empty name is skipped, which
        // covers the start of the walk and also leaves out controls without an object name.
        if (!last.isEmpty())
            names.append(run > 1 ? QStringLiteral("%1 ×%2").arg(last).arg(run) : last);
        last = name;
        run = 1;
    }
    // No other name follows the last run, so the loop has not written it yet.
    if (!last.isEmpty())
        names.append(run > 1 ? QStringLiteral("%1 ×%2").arg(last).arg(run) : last);
    return names;
}

} // namespace

// Most keys here go to QApplication::focusWidget(), which is null without an active window. That
// is why the tests show the window, activate it and wait before they press anything.
class TestPopoverKeyboard final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected order is the same in all rows, calendar, cities, planner and then footer, with
    // the open panel's controls between the planner and the footer.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("order");
        // One day of each month grid is the Tab stop; the arrows move within the month.
        const QStringList rows{"dayCell ×2",      "cityRow ×14",         "typedTimeField",
                               "copyTimesButton", "copyTimesMenuButton", "meetingSlider"};
        const QStringList footer{"addToggle", "removeToggle", "websiteLink", "welcomeButton", "quitButton"};
        QTest::addRow("no panel") << "none" << rows + footer;
        QTest::addRow("add panel after the planner") << "add" << rows + QStringList{"searchField"} + footer;
        // Each city's row: its two edits, whether it shows in the panel, and removing it.
        QStringList removeRows;
        // The four names alternate, so tabOrder() folds none of them: 14 cities give 56 separate
        // entries.
        for (int i = 0; i < 14; ++i)
            removeRows << "renameButton"
                       << "hoursButton"
                       << "pinBox"
                       << "removeButton";
        QTest::addRow("remove panel after the planner") << "remove" << rows + removeRows + footer;
    }

    void tabOrder()
    {
        QFETCH(QString, panel);
        QFETCH(QStringList, order);
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        if (panel == QLatin1String("add"))
            view.footer()->toggleAdd();
        if (panel == QLatin1String("remove"))
            view.footer()->toggleRemove();
        // Applies waiting changes now, so that the controls do not change during the walk.
        view.refreshNow();
        // The :: is needed: inside the class, plain tabOrder means this test function, which hides
        // the helper above.
        QCOMPARE(::tabOrder(view), order);
    }

    // Keys are stored as int and turned back into Qt::Key when pressed. Key_Return is the main key
    // and Key_Enter the one on the keypad; Qt reports them separately, so both are tried.
    void returnAndSpaceActivateTheFocusedControl_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::addRow("return on Add city") << "addToggle" << int(Qt::Key_Return) << true << false;
        QTest::addRow("space on Add city") << "addToggle" << int(Qt::Key_Space) << true << false;
        QTest::addRow("return on Remove city") << "removeToggle" << int(Qt::Key_Return) << false << true;
        QTest::addRow("enter on Remove city") << "removeToggle" << int(Qt::Key_Enter) << false << true;
    }

    void returnAndSpaceActivateTheFocusedControl()
    {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        auto* button = view.findChild<QAbstractButton*>(target);
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key(key));
        // Both states are compared, so a key that opened the wrong panel, or toggled the right one
        // twice, fails.
        QCOMPARE(view.showingAdd(), add);
        QCOMPARE(view.showingRemove(), remove);
    }

    void returnOnACityRowSetsTheAnchor()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        // Past the two month grids' days.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Each month grid is one Tab stop, so the third Tab reaches the first city row.
        QWidget* row = QApplication::focusWidget();
        QCOMPARE(row->objectName(), QStringLiteral("cityRow"));
        QTest::keyClick(row, Qt::Key_Return);
        QVERIFY(!models.state->anchorCityID().isNull());
        // The same row acts as a toggle: Return has set the anchor and Space takes it away again.
        // The row widget must outlive the first change, as the pointer is used once more.
        QTest::keyClick(row, Qt::Key_Space);
        QVERIFY(models.state->anchorCityID().isNull());
    }

    void arrowsMoveAmongTheDaysAndReturnPlansOne()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.appear();
        // Kept for comparison, to show later that moving among the days did not turn the page.
        const QDateTime month = models.state->displayedMonth();
        QTest::keyClick(&view, Qt::Key_Tab);
        auto* day = qobject_cast<DayCell*>(QApplication::focusWidget());
        QVERIFY(day);
        // With no day planned, the grid's Tab stop is today, so the first Tab lands there.
        QVERIFY(day->isToday());
        // While a day has the focus the arrows move it and leave the month alone.
        QTest::keyClick(day, Qt::Key_Right);
        auto* next = qobject_cast<DayCell*>(QApplication::focusWidget());
        QVERIFY(next && next != day);
        QCOMPARE(next->day().date(), day->day().date().addDays(1));
        QTest::keyClick(next, Qt::Key_Down);
        auto* week = qobject_cast<DayCell*>(QApplication::focusWidget());
        QVERIFY(week);
        // Right moved one day and Down a week, so the focus is 1 + 7 = 8 days after the start.
        QCOMPARE(week->day().date(), day->day().date().addDays(8));
        QCOMPARE(models.state->displayedMonth(), month);
        QTest::keyClick(week, Qt::Key_Return);
        QCOMPARE(models.state->plannedDay(), week->day().date());
        // Planning a day also picks a meeting time, so the slider leaves its unset value of -1.
        QVERIFY(models.state->sliderHour() >= 0);
        // The model changes at once, but the cell shows it only after a refresh, hence the retry.
        QTRY_VERIFY(week->isPlanned());
        // The planned day is the grid's Tab stop from now on.
        QCOMPARE(view.firstGrid()->tabStop(), week);
    }

    void escapeClosesThePanelFirst_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addRow("add panel, from the search field") << "add";
        QTest::addRow("remove panel, from a Remove button") << "remove";
    }

    void escapeClosesThePanelFirst()
    {
        QFETCH(QString, panel);
        PopoverModels models;
        QWidget window;
        // The view is a child here, because the test has to see which keys go on to its window.
        // The window owns and deletes it.
        auto* view = new WorldClockView(models.state.get(), models.fake.model.get(), &window);
        bool windowSawEscape = false;
        // A key that the focused widget and its parents ignore travels up to the window. Watching
        // the window therefore tells whether the popover kept Escape for itself.
        struct EscapeWatcher : QObject {
            bool* seen;
            explicit EscapeWatcher(bool* s) : seen(s) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::KeyPress &&
                    static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                    *seen = true;
                // Returning false lets the event go on, so the watcher does not alter what it
                // observes.
                return false;
            }
        } watcher(&windowSawEscape);
        window.installEventFilter(&watcher);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->appear();
        if (panel == QLatin1String("add")) {
            view->footer()->toggleAdd();
            // With text in the field, one Escape must still close the panel and not merely clear
            // the query.
            QTest::keyClicks(view->addPanel()->searchField(), QStringLiteral("par"));
        } else {
            view->footer()->toggleRemove();
            view->removePanel()->findChild<QAbstractButton*>(QStringLiteral("removeButton"))->setFocus();
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!view->showingAdd());
        QVERIFY(!view->showingRemove());
        // The panel used up the first Escape; had it reached the window too, one press would close
        // both.
        QVERIFY(!windowSawEscape);
        // The next Escape goes on to the window, which closes the popover.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(windowSawEscape);
    }
};

// As in the other tests, this supplies main() with a QApplication, and the .moc include must
// follow the class.
QTEST_MAIN(TestPopoverKeyboard)
#include "test_popover_keyboard.moc"
