// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BrandColors.h"
#include "ClockState.h"
#include "FakeLocationWeather.h"
#include "LaunchAtLogin.h"
#include "OnboardingView.h"
#include "Preferences.h"
#include "ProgressDots.h"
#include "SuggestionRow.h"
#include "TestCities.h"
#include "TimeServices.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace hourglide;

namespace {

// Drives an OnboardingView made afresh for each test row and checks its five pages: moving forward
// and back, keyboard and screen-reader use, and what leaving a page sets off. init() clears the
// preferences, then builds a clock model and a fake location model, which the view gets as raw
// pointers; cleanup() takes them down in reverse. Leaving the location page starts location, and
// leaving the cities page adds the ticked suggestions to the clock model. The tests read the
// results from child widgets found by object name, from the models and from the stored
// preferences.
QStringList zonesOf(const QList<City>& cities)
{
    // Order and repeats are kept, so comparing the result with a list of ids also checks the order
    // of the cities.
    QStringList zones;
    for (const City& city : cities)
        zones.append(time::identifierOf(city.timeZone));
    return zones;
}

} // namespace

class OnboardingFlowTest final : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, since XDG_CONFIG_HOME points into it for the whole run.
    QTemporaryDir m_config;
    std::unique_ptr<ClockState> m_clock;
    FakeLocationWeather m_weather;
    // Counts calls of the completion callback handed to the view; init() sets it back to 0.
    int m_completions = 0;
    // Declared after the models it points to, so that it is also destroyed before them if
    // cleanup() has not run.
    std::unique_ptr<OnboardingView> m_view;

    // Looked up on each call rather than kept, because init() replaces the view and a stored
    // pointer would dangle.
    QPushButton* primary() const { return m_view->findChild<QPushButton*>(QStringLiteral("primaryButton")); }
    QPushButton* backButton() const { return m_view->findChild<QPushButton*>(QStringLiteral("backButton")); }
    // Rows are named "suggestion:" plus the zone id, so the id must be spelled as in the
    // suggestion: Europe/Kiev finds a row, Europe/Kyiv gives null.
    SuggestionRow* row(const QString& zone) const
    {
        return m_view->findChild<SuggestionRow*>(QStringLiteral("suggestion:") + zone);
    }
    // Moves forward only, through next(), so the effects of leaving a page happen on the way:
    // goTo(3) has started location and added the ticked cities. A step already passed is left as
    // it is. Targets run from 0 to 4, the last page.
    void goTo(int step)
    {
        while (m_view->step() < step)
            m_view->next();
    }
    // The model's list becomes cities under the given zones, each named after its zone.
    void replaceCities(const QStringList& zones)
    {
        QList<std::pair<QString, QString>> cities;
        for (const QString& zone : zones)
            cities.append({zone, zone});
        test::setCities(*m_clock, cities);
    }

private Q_SLOTS:
    // Runs once, before the first init(), so the variable is set before the test first asks for
    // LaunchAtLogin::shared().
    void initTestCase()
    {
        // The start-at-login model reads this folder; keep it away from the test home's.
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }

    void init()
    {
        // The store has to be emptied before ClockState is built, because the model reads its
        // cities from there. With nothing stored it starts on the default list.
        prefs::open()->clear();
        m_clock = std::make_unique<ClockState>();
        m_weather = makeFakeLocationWeather(LocationWeather::NotDetermined);
        m_completions = 0;
        // The view gets plain pointers to the two models and a callback that captures this, so the
        // models must outlive it.
        m_view =
            std::make_unique<OnboardingView>(m_clock.get(), m_weather.model.get(),
                                             platform::LaunchAtLogin::shared(), [this] { ++m_completions; });
    }

    void cleanup()
    {
        // The view goes first because it still points to both models; freeing a model before it
        // would leave a dangling pointer.
        m_view.reset();
        m_weather = {};
        m_clock.reset();
    }

    void theFiveSuggestions()
    {
        const QList<Suggestion>& list = OnboardingView::suggestedCities();
        QCOMPARE(list.size(), 5);
        const QList<Suggestion> expected{
            {"San Francisco", "America/Los_Angeles", "🇺🇸", "Pacific time"},
            {"New York", "America/New_York", "🇺🇸", "Eastern time"},
            {"London", "Europe/London", "🇬🇧", "United Kingdom"},
            {"Lviv", "Europe/Kiev", "🇺🇦", "Ukraine"},
            {"Bangalore", "Asia/Kolkata", "🇮🇳", "India"},
        };
        // The order counts as well as the content: the rows, the Tab order and the order in which
        // cities are added follow this list. Lviv has the older id Europe/Kiev, which other tests
        // here rely on.
        QCOMPARE(list, expected);
    }

    void startsFreshOnWelcome()
    {
        QCOMPARE(m_view->size(), QSize(500, 560));
        QCOMPARE(m_view->step(), 0);
        QCOMPARE(m_view->suggestedSelections().size(), 5);
        // isHidden() is used because the view has not been shown: isVisible() would be false for
        // every child, whether or not it was hidden explicitly.
        QVERIFY(backButton()->isHidden());
        QCOMPARE(primary()->text(), QStringLiteral("Next"));
        QVERIFY(primary()->isDefault());
        auto* dots = m_view->findChild<ProgressDots*>();
        QCOMPARE(dots->count(), 5);
        QCOMPARE(dots->dotColor(0), ui::brandOrange());
        QVERIFY(dots->dotColor(1) != ui::brandOrange());
    }

    void nextAndBackWalkThePages()
    {
        auto* pages = m_view->findChild<QStackedWidget*>(QStringLiteral("pages"));
        const QStringList names{"welcomePage", "locationPage", "citiesPage", "menuBarPage", "readyPage"};
        for (int step = 0; step < 5; ++step) {
            QCOMPARE(m_view->step(), step);
            QCOMPARE(pages->currentWidget()->objectName(), names[step]);
            QCOMPARE(backButton()->isHidden(), step == 0);
            QCOMPARE(primary()->text(), step == 4 ? QStringLiteral("Get started") : QStringLiteral("Next"));
            QCOMPARE(m_view->findChild<ProgressDots*>()->current(), step);
            // The last page gets no click, since there the button completes the onboarding instead
            // of moving on, and the count checked at the end must stay 0.
            if (step < 4)
                QTest::mouseClick(primary(), Qt::LeftButton);
        }
        QTest::mouseClick(backButton(), Qt::LeftButton);
        QCOMPARE(m_view->step(), 3);
        QCOMPARE(pages->currentWidget()->objectName(), names[3]);
        QCOMPARE(m_completions, 0);
    }

    void getStartedCompletesOncePerPressAndStays()
    {
        goTo(4);
        QTest::mouseClick(primary(), Qt::LeftButton);
        // The view does not close itself or lock the button: a second press calls the callback
        // again, so whoever supplies the callback has to cope with repeats.
        QCOMPARE(m_completions, 1);
        QCOMPARE(m_view->step(), 4);
        QTest::mouseClick(primary(), Qt::LeftButton);
        QCOMPARE(m_completions, 2);
        QCOMPARE(m_view->step(), 4);
        QCOMPARE(primary()->text(), QStringLiteral("Get started"));
    }

    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("startStep");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expectedStep");
        QTest::addColumn<int>("expectedSelections");
        // With no other button focused, Return is the default button.
        QTest::addRow("nothing focused: next") << 1 << "" << int(Qt::Key_Return) << 2 << 5;
        QTest::addRow("enter as return") << 1 << "" << int(Qt::Key_Enter) << 2 << 5;
        QTest::addRow("primary focused: next") << 1 << "primaryButton" << int(Qt::Key_Return) << 2 << 5;
        QTest::addRow("back focused: back, not forward")
            << 1 << "backButton" << int(Qt::Key_Return) << 0 << 5;
        // Return on a row must not also reach the default button: the step stays 2, and clearing
        // London leaves 4 of the 5 selections.
        QTest::addRow("city row focused: toggles it")
            << 2 << "suggestion:Europe/London" << int(Qt::Key_Return) << 2 << 4;
        QTest::addRow("space on a city row toggles it")
            << 2 << "suggestion:Europe/London" << int(Qt::Key_Space) << 2 << 4;
        QTest::addRow("space on back goes back") << 2 << "backButton" << int(Qt::Key_Space) << 1 << 5;
    }

    void returnPressesTheFocusedButton()
    {
        QFETCH(int, startStep);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, expectedStep);
        QFETCH(int, expectedSelections);
        m_view->show();
        m_view->activateWindow();
        // QApplication::focusWidget() is null until a window of the program is active, so the key
        // press below would have no target without this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        goTo(startStep);
        if (focus.isEmpty()) {
            // The view itself takes the focus, so the key has a receiver that is not a button and
            // the default button has to answer it.
            m_view->setFocus();
        } else {
            auto* target = m_view->findChild<QWidget*>(focus);
            QVERIFY(target);
            target->setFocus(Qt::TabFocusReason);
            QVERIFY(target->hasFocus());
        }
        // Sent to the focused widget, as a real key press would be, so the choice between that
        // widget and the default button is the view's own.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(m_view->step(), expectedStep);
        QCOMPARE(m_view->suggestedSelections().size(), expectedSelections);
    }

    // On a screen with no room for 560, the page scrolls and the footer's buttons stay in view.
    void aShortWindowScrollsThePage()
    {
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
        goTo(2);
        m_view->resize(OnboardingView::viewWidth, 380);
        // Lets the layout settle after the resize; the next check then shows that no minimum
        // height pushed the window back above 380.
        QCoreApplication::processEvents();
        QCOMPARE(m_view->height(), 380);
        auto* scroll = m_view->findChild<QAbstractScrollArea*>(QStringLiteral("pageScroll"));
        QVERIFY(scroll);
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
        // The button's corner is mapped into the view's coordinates, so contains() tells whether
        // the whole button lies inside the shortened window.
        const QRect button(primary()->mapTo(m_view.get(), QPoint()), primary()->size());
        QVERIFY(m_view->rect().contains(button));
        // Tab to the last city row brings it into view.
        row(QStringLiteral("America/Los_Angeles"))->setFocus(Qt::TabFocusReason);
        // Four presses lead from the first of the five rows to the fifth.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        SuggestionRow* last = row(QStringLiteral("Asia/Kolkata"));
        QVERIFY(last->hasFocus());
        // Measured in the viewport's coordinates, which take the scroll position into account: the
        // whole row has to be in sight, not just a part of it.
        QVERIFY(scroll->viewport()->rect().contains(
            QRect(last->mapTo(scroll->viewport(), QPoint()), last->size())));
    }

    void screenReaderNames_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("checked");
        QTest::addRow("suggestion row is a check box")
            << 2 << "suggestion:Asia/Kolkata" << int(QAccessible::CheckBox)
            << "Bangalore, India, Asia/Kolkata"
            << "" << true;
        QTest::addRow("location card reads its state")
            << 1 << "locationCard" << int(QAccessible::Grouping) << "Location permission"
            << "Location not yet requested" << false;
        QTest::addRow("launch-at-login switch")
            << 4 << "launchAtLoginSwitch" << int(QAccessible::CheckBox) << "Launch at login"
            << "You can change this any time in System Settings" << false;
        // Steps count from 0 but are read out from 1, so step 3 is "Step 4 of 5".
        QTest::addRow("progress") << 3 << "progressDots" << int(QAccessible::StaticText) << "Step 4 of 5"
                                  << "" << false;
        QTest::addRow("back") << 3 << "backButton" << int(QAccessible::Button) << "Back"
                              << "" << false;
        QTest::addRow("brand mark") << 0 << "brandMark" << int(QAccessible::Graphic) << "Hourglide"
                                    << "" << false;
    }

    void screenReaderNames()
    {
        QFETCH(int, step);
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(bool, checked);
        // Goes to the page that holds the widget first, so names and states are read as they are
        // when a user gets there.
        goTo(step);
        auto* widget = m_view->findChild<QWidget*>(object);
        QVERIFY(widget);
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        QCOMPARE(node->role(), QAccessible::Role(role));
        QCOMPARE(node->text(QAccessible::Name), name);
        QCOMPARE(node->text(QAccessible::Description), description);
        // The state is a bit field of an integer type; the cast gives both sides the type bool,
        // which QCOMPARE needs.
        QCOMPARE(bool(node->state().checked), checked);
    }

    void clearingARowIsHeard()
    {
        goTo(2);
        SuggestionRow* london = row(QStringLiteral("Europe/London"));
        // The same interface is kept through both changes, so its state has to be read live from
        // the row and not remembered from when it was made.
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(london);
        QVERIFY(node->state().checked);
        QTest::mouseClick(london, Qt::LeftButton);
        QVERIFY(!node->state().checked);
        QVERIFY(!m_view->suggestedSelections().contains(QStringLiteral("Europe/London")));
        // Pressed through the screen reader's action, it ticks again.
        node->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(node->state().checked);
        QVERIFY(m_view->suggestedSelections().contains(QStringLiteral("Europe/London")));
    }

    void tabOrderOnEachPage_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QStringList>("order");
        // Back is hidden on the first page, so Tab has one control to visit and comes back to it.
        QTest::addRow("welcome") << 0 << QStringList{"primaryButton"};
        QTest::addRow("location") << 1 << QStringList{"locationCardButton", "backButton", "primaryButton"};
        QTest::addRow("cities") << 2
                                << QStringList{"suggestion:America/Los_Angeles",
                                               "suggestion:America/New_York",
                                               "suggestion:Europe/London",
                                               "suggestion:Europe/Kiev",
                                               "suggestion:Asia/Kolkata",
                                               "backButton",
                                               "primaryButton"};
        QTest::addRow("menu bar") << 3 << QStringList{"backButton", "primaryButton"};
        QTest::addRow("ready") << 4 << QStringList{"launchAtLoginSwitch", "backButton", "primaryButton"};
    }

    // Tab visits the page's controls top to bottom, then Back and the primary button, and comes round.
    void tabOrderOnEachPage()
    {
        QFETCH(int, step);
        QFETCH(QStringList, order);
        m_view->show();
        m_view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
        goTo(step);
        // Starting on the last control makes the first Tab wrap round to the top. As many presses
        // as there are controls then make one full round, ending where it began.
        m_view->findChild<QWidget*>(order.last())->setFocus(Qt::TabFocusReason);
        QStringList visited;
        for (int i = 0; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        QCOMPARE(visited, order);
    }

    void leavingLocationPageStartsLocation_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<QString>("status");
        QTest::addRow("never asked: the prompt") << 0 << 1 << LocationWeather::locatingText;
        QTest::addRow("denied: no prompt, status says so") << 2 << 0 << LocationWeather::deniedText;
    }

    void leavingLocationPageStartsLocation()
    {
        QFETCH(int, permission);
        QFETCH(int, prompts);
        QFETCH(QString, status);
        m_weather.manager->setAuthorization(permission);
        goTo(1);
        // Reaching the page must not ask for permission; the request belongs to the next() below,
        // which leaves it.
        QCOMPARE(m_weather.manager->permissionRequests, 0);
        m_view->next();
        // The page moves on at once, without waiting for an answer.
        QCOMPARE(m_view->step(), 2);
        // With permission denied the count stays 0, and the status text is what tells the user.
        QCOMPARE(m_weather.manager->permissionRequests, prompts);
        QCOMPARE(m_weather.model->status(), status);
    }

    void citiesAddedOnLeavingCitiesPage_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QStringList>("cleared");
        QTest::addColumn<QStringList>("added");
        const QStringList all{"America/Los_Angeles", "America/New_York", "Europe/London", "Europe/Kiev",
                              "Asia/Kolkata"};
        QTest::addRow("empty list: all five in list order") << QStringList{} << QStringList{} << all;
        QTest::addRow("none selected: nothing") << QStringList{} << all << QStringList{};
        QTest::addRow("all five zones present: nothing") << all << QStringList{} << QStringList{};
        // Zones are compared by their id text. Both ids stand for the same place, but a list with
        // Europe/Kyiv still gets the Europe/Kiev suggestion, so all five are added.
        QTest::addRow("Kyiv is not Kiev") << QStringList{"Europe/Kyiv"} << QStringList{} << all;
        // London is ticked but already in the list, and New York and Kolkata are cleared, so of
        // the five only Los Angeles and Kiev are left to add.
        QTest::addRow("two cleared, one present")
            << QStringList{"Europe/London"} << QStringList{"America/New_York", "Asia/Kolkata"}
            << QStringList{"America/Los_Angeles", "Europe/Kiev"};
    }

    void citiesAddedOnLeavingCitiesPage()
    {
        QFETCH(QStringList, existing);
        QFETCH(QStringList, cleared);
        QFETCH(QStringList, added);
        replaceCities(existing);
        goTo(2);
        // Rows start ticked, so one click clears each of these.
        for (const QString& zone : cleared)
            QTest::mouseClick(row(zone), Qt::LeftButton);
        // Nothing changes the clock model before Next.
        QCOMPARE(zonesOf(m_clock->cities()), existing);
        // Made after replaceCities(), so the spy counts only the changes that next() causes.
        QSignalSpy changes(m_clock.get(), &ClockState::citiesChanged);
        m_view->next();
        QCOMPARE(m_view->step(), 3);
        // Additions go after the existing cities, which keep their places.
        QCOMPARE(zonesOf(m_clock->cities()), existing + added);
        // The new cities arrive as one change, and all of them are stored (an empty list stored
        // reads back as the default one).
        QCOMPARE(changes.count(), added.isEmpty() ? 0 : 1);
        // A second ClockState, built from the preferences, must show the same list, which proves
        // that the cities were stored and not just held in memory.
        if (!(existing + added).isEmpty())
            QCOMPARE(zonesOf(ClockState().cities()), existing + added);
    }

    void defaultListGainsExactlyLvivUnderKiev()
    {
        const QList<City> before = m_clock->cities();
        QVERIFY(zonesOf(before).contains(QStringLiteral("Europe/Kyiv")));
        // Passes the cities page with all five still ticked. The list grows by one, so the zones
        // of the other four suggestions were in it already.
        goTo(3);
        QCOMPARE(m_clock->cities().size(), before.size() + 1);
        const City& lviv = m_clock->cities().last();
        QCOMPARE(lviv.name, QStringLiteral("Lviv"));
        QCOMPARE(time::identifierOf(lviv.timeZone), QStringLiteral("Europe/Kiev"));
        QCOMPARE(lviv.flag, QStringLiteral("🇺🇦"));
    }

    void backAndNextAgainAddsNothingTwiceAndClearingRemovesNothing()
    {
        replaceCities({});
        goTo(3);
        QCOMPARE(m_clock->cities().size(), 5);
        // Back on the cities page London is cleared, but it was added on the first pass. Ticks
        // only ever add: going on neither removes London nor adds the other four again.
        m_view->back();
        QTest::mouseClick(row(QStringLiteral("Europe/London")), Qt::LeftButton);
        QVERIFY(!m_view->suggestedSelections().contains(QStringLiteral("Europe/London")));
        m_view->next();
        // The parentheses keep the macro from taking the commas inside the braces as separators
        // between its arguments.
        QCOMPARE(zonesOf(m_clock->cities()), (QStringList{"America/Los_Angeles", "America/New_York",
                                                          "Europe/London", "Europe/Kiev", "Asia/Kolkata"}));
    }

    void rowsToggleAnywhereAndShowTheirState()
    {
        goTo(2);
        SuggestionRow* london = row(QStringLiteral("Europe/London"));
        QCOMPARE(london->checkBoxSymbol(), QStringLiteral("checkmark.square.fill"));
        // A click in the empty middle of the row, between the names and the zone.
        QTest::mouseClick(london, Qt::LeftButton, {}, QPoint(london->width() * 6 / 10, london->height() / 2));
        QVERIFY(!m_view->suggestedSelections().contains(QStringLiteral("Europe/London")));
        QCOMPARE(london->checkBoxSymbol(), QStringLiteral("square"));
        // ...and on the zone text at the far end.
        QTest::mouseClick(london, Qt::LeftButton, {}, QPoint(london->width() - 15, london->height() / 2));
        QVERIFY(m_view->suggestedSelections().contains(QStringLiteral("Europe/London")));

        // London was cleared and ticked again above, so all five rows are ticked here and one
        // click on each clears them.
        for (const Suggestion& suggestion : OnboardingView::suggestedCities())
            QTest::mouseClick(row(suggestion.timeZoneID), Qt::LeftButton);
        QVERIFY(m_view->suggestedSelections().isEmpty());
        for (const Suggestion& suggestion : OnboardingView::suggestedCities())
            QCOMPARE(row(suggestion.timeZoneID)->checkBoxSymbol(), QStringLiteral("square"));
    }

    void dividersSitBetweenRowsOnly()
    {
        QWidget* list = m_view->findChild<QWidget*>(QStringLiteral("cityList"));
        QStringList order;
        // The children also include objects that are not widgets, such as a layout, and the cast
        // skips those. Children are listed in the order they were added, which stands in for the
        // order on screen.
        for (QObject* child : list->children()) {
            if (auto* widget = qobject_cast<QWidget*>(child))
                order.append(widget->objectName() == QLatin1String("divider") ? QStringLiteral("-")
                                                                              : QStringLiteral("row"));
        }
        QCOMPARE(order, (QStringList{"row", "-", "row", "-", "row", "-", "row", "-", "row"}));
    }

    void aNewViewStartsAgainWithEverySuggestion()
    {
        goTo(2);
        QTest::mouseClick(row(QStringLiteral("Asia/Kolkata")), Qt::LeftButton);
        m_view->next();
        // Shares both models with the first view, so it shows that ticks belong to a view and are
        // not carried over by the models or the preferences. Its callback is empty because nothing
        // presses its button.
        OnboardingView again(m_clock.get(), m_weather.model.get(), platform::LaunchAtLogin::shared(), [] {});
        QCOMPARE(again.step(), 0);
        QCOMPARE(again.suggestedSelections().size(), 5);
    }
};

// The tests create real widgets and send them key presses, so the macro has to set up a full
// QApplication.
QTEST_MAIN(OnboardingFlowTest)
#include "test_onboarding_flow.moc"
