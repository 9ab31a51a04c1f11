// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Editing a city in the popover: the row's menu (right click, the Menu key, Shift+F10 and a screen
// reader's "show menu"), the remove panel's actions, and the two inline editors with their refusals,
// Escape and Return, and where the keyboard goes afterwards.
#include "CityActionsMenu.h"
#include "CityList.h"
#include "CityRow.h"
#include "FiveMinuteTimeEdit.h"
#include "PlainButton.h"
#include "PopoverFixture.h"
#include "RemoveCityRow.h"
#include "RemoveCityView.h"
#include "RenameCityView.h"
#include "WorkingHoursView.h"
#include "WorldClockView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace hourglide;

namespace {

// Gives the id of the first city with that name, or a null id when there is none. Tests rely on
// the null result to see that a city was removed.
QUuid idOf(const ClockState& state, const QString& name)
{
    for (const City& city : state.cities()) {
        if (city.name == name)
            return city.id;
    }
    return {};
}

// Returns null for an unknown id. Callers look the city up again after every change and use the
// pointer at once, because it refers into a list that editing may alter.
const City* cityOf(const ClockState& state, const QUuid& id)
{
    for (const City& city : state.cities()) {
        if (city.id == id)
            return &city;
    }
    return nullptr;
}

QMenu* openMenu()
{
    // Null both when no popup is open and when the popup is not a menu, so callers can poll it
    // with QTRY_VERIFY until the menu appears.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // Separators have no text to compare; leaving them out lets the expected list hold just
        // the entries.
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

// The Menu key on the focused widget, as the platform reports it.
void pressMenuKey(QWidget* focused)
{
    // Focus comes first because the event below goes to the window, and Qt passes a keyboard
    // request on to the focused widget. The window must already be shown, since windowHandle() is
    // null until a native window exists.
    focused->setFocus(Qt::TabFocusReason);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(focused->window()->windowHandle(), &key);
}

QAction* actionNamed(QMenu* menu, const char* name)
{
    // Actions are found by object name, not by their text, so rewording an entry does not break
    // the lookup. An unknown name gives null, which callers do not check.
    return menu->findChild<QAction*>(QString::fromLatin1(name));
}

// Records an Escape that gets past the popover's view to the window around it, which would close
// the popover.
struct EscapeWatcher : QObject {
    // Set once and never reset; each test row makes its own Popover and so starts with false.
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Qt offers a key press that a widget ignores to its parent, so an Escape which nobody
        // inside accepts finally arrives at the window, where this filter sits.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            seen = true;
        // The watcher must not consume the event, or it would change the behaviour it is meant to
        // observe.
        return false;
    }
};

// The popover's view in a window, shown and active.
struct Popover {
    // Member order matters: the window is destroyed before the models, and takes the view with it
    // while the objects the view points to are still alive.
    PopoverModels models;
    QWidget window;
    // Owned by window through Qt's parent and child relation, so it is not deleted here.
    WorldClockView* view = nullptr;
    EscapeWatcher escapes;

    Popover()
    {
        view = new WorldClockView(models.state.get(), models.fake.model.get(), &window);
        window.installEventFilter(&escapes);
    }
    bool show()
    {
        window.show();
        window.activateWindow();
        // Keyboard focus works only in an active window, and most tests here depend on it. A false
        // result is for the caller's QVERIFY, which stops the test before it uses a view that
        // never appeared.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        view->appear();
        view->refreshNow();
        return true;
    }
    ClockState& state() { return *models.state; }
};

} // namespace

class TestCityEditing final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and data row, even a failed one. A menu left
    // open by a failed check would otherwise be taken by openMenu() for the next test's menu.
    void cleanup()
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }

    void rowMenuOpensEveryWay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("right click") << "mouse";
        QTest::addRow("Menu key") << "menu";
        QTest::addRow("Shift+F10") << "shift-f10";
        QTest::addRow("screen reader") << "accessible";
    }
    void rowMenuOpensEveryWay()
    {
        QFETCH(QString, how);
        Popover popover;
        QVERIFY(popover.show());
        const QUuid id = idOf(popover.state(), QStringLiteral("Bangalore"));
        CityRow* row = popover.view->cityList()->rowFor(id);
        QVERIFY(row);
        if (how == u"mouse") {
            // A right click carries a real position inside the row, in local and global
            // coordinates; the keyboard variants have none to give.
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(40, 5), row->mapToGlobal(QPoint(40, 5)));
            QApplication::sendEvent(row, &click);
        } else if (how == u"menu") {
            // The platform turns the Menu key into a keyboard context-menu event for the window,
            // which Qt hands to the focused widget.
            row->setFocus(Qt::TabFocusReason);
            QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
            QApplication::sendEvent(popover.window.windowHandle(), &key);
        } else if (how == u"shift-f10") {
            row->setFocus(Qt::TabFocusReason);
            QTest::keyClick(row, Qt::Key_F10, Qt::ShiftModifier);
        } else {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(row);
            QVERIFY(node && node->actionInterface());
            QCOMPARE(node->role(), QAccessible::Button);
            const QStringList actions = node->actionInterface()->actionNames();
            // The row must keep its press action next to the menu action, because pressing is how
            // a screen reader user makes the city the anchor.
            QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction()),
                     qPrintable(actions.join(u',')));
            QVERIFY2(actions.contains(QAccessibleActionInterface::showMenuAction()),
                     qPrintable(actions.join(u',')));
            node->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
        }
        QMenu* menu = nullptr;
        // The assignment sits inside the macro so that it is repeated on each poll; menu then
        // holds the menu that ended the wait.
        QTRY_VERIFY((menu = openMenu()));
        QCOMPARE(menuTexts(menu), (QStringList{"Rename…", "Working hours…", "Show in panel", "Remove"}));
        // Asked for from the keyboard, the first entry is current at once.
        if (how != u"mouse")
            QCOMPARE(menu->activeAction(), menu->actions().constFirst());
        QVERIFY(popover.state().anchorCityID().isNull()); // the menu is not a click on the row
    }

    void menuShowsInPanelAndRemoves()
    {
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        CityRow* row = popover.view->cityList()->rowFor(id);
        pressMenuKey(row);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()));
        QAction* pin = actionNamed(menu, "showInPanelAction");
        // The entry is a toggle showing whether the city is pinned, and Bangalore starts unpinned.
        QVERIFY(pin->isCheckable() && !pin->isChecked());
        pin->trigger();
        QTRY_VERIFY(cityOf(state, id)->pinned);
        // Triggering an action from code does not close its menu, so it is closed by hand.
        // Otherwise openMenu() would find this one again when the next is awaited.
        menu->close();

        // With three shown, a fourth cannot be asked for, and says why.
        QVERIFY(state.setPinned(idOf(state, QStringLiteral("London")), true));
        // Bangalore, London and Manila now make three pinned cities, which is the limit, so the
        // menu opened next for Zagreb has to refuse a fourth.
        QVERIFY(state.setPinned(idOf(state, QStringLiteral("Manila")), true));
        CityRow* other = popover.view->cityList()->rowFor(idOf(state, QStringLiteral("Zagreb")));
        pressMenuKey(other);
        QTRY_VERIFY((menu = openMenu()));
        QAction* full = actionNamed(menu, "showInPanelAction");
        QVERIFY(!full->isEnabled());
        QCOMPARE(full->toolTip(), u"Up to three cities can be shown in the panel");
        // The pin limit must not affect the other entries: Zagreb cannot be pinned but can still
        // be removed.
        actionNamed(menu, "removeAction")->trigger();
        menu->close();
        QTRY_VERIFY(idOf(state, QStringLiteral("Zagreb")).isNull());
        // The default list has 14 cities, so one removal leaves 13; this also shows that no other
        // city went with it.
        QCOMPARE(state.cities().size(), 13);
    }

    void renameFromTheRowMenu()
    {
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        CityRow* row = popover.view->cityList()->rowFor(id);
        pressMenuKey(row);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = openMenu()));
        actionNamed(menu, "renameAction")->trigger();
        menu->close();

        // The cast tells the two inline editors apart: it is null for the working-hours editor as
        // well as for no editor at all.
        auto* editor = qobject_cast<RenameCityView*>(popover.view->editor());
        QVERIFY(editor);
        QLineEdit* field = editor->nameField();
        QCOMPARE(field->text(), u"Bangalore");
        QCOMPARE(field->selectedText(), u"Bangalore"); // typing replaces it
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(!popover.view->showingAdd() && !popover.view->showingRemove());

        // Refused: the message says why, the field keeps what was typed, the city its name.
        const QByteArray before = prefs::read(prefs::savedCitiesKey).toByteArray();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        // Two spaces stand for a name that looks filled in but has nothing left once trimmed, so
        // it must be refused like an empty one.
        QTest::keyClicks(field, QStringLiteral("  "));
        QTest::keyClick(field, Qt::Key_Return);
        // The very same editor object must still be there; closing and reopening it would lose
        // what was typed.
        QCOMPARE(popover.view->editor(), editor);
        QVERIFY(editor->message()->isVisible());
        QCOMPARE(editor->message()->text(), u"A name cannot be empty.");
        QCOMPARE(field->text(), u"  ");
        QCOMPARE(cityOf(state, id)->name, u"Bangalore");
        // Comparing the stored bytes shows that a refusal does not reach the saved settings, which
        // the check of the city in memory could not tell.
        QCOMPARE(prefs::read(prefs::savedCitiesKey).toByteArray(), before);
        // Typing takes the message away.
        QTest::keyClicks(field, QStringLiteral("Priya "));
        QVERIFY(!editor->message()->isVisible());

        // The field now holds "  Priya ", made of the two refused spaces and the new text. The
        // saved name is "Priya", so spaces are cut at both ends.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(!popover.view->editor());
        QCOMPARE(cityOf(state, id)->name, u"Priya");
        QCOMPARE(popover.view->cityList()->rowFor(id)->values().name, u"Priya");
        // The keyboard is back on the row it came from.
        QTRY_COMPARE(QApplication::focusWidget(), popover.view->cityList()->rowFor(id));
    }

    void escapeCancelsAnEditorAndNothingElse_data()
    {
        QTest::addColumn<bool>("hours");
        QTest::addRow("rename") << false;
        QTest::addRow("working hours") << true;
    }
    void escapeCancelsAnEditorAndNothingElse()
    {
        QFETCH(bool, hours);
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        // A copy of the whole list, so the comparison at the end notices a change to any city, not
        // just to the one being edited.
        const QList<City> before = state.cities();
        popover.view->editCity(id, hours ? CityEdit::WorkingHours : CityEdit::Rename);
        QVERIFY(popover.view->editor());
        // Each editor gets an unsaved change first, a longer name or a start of 600 minutes
        // (10:00), so that Escape has something to discard.
        if (auto* rename = qobject_cast<RenameCityView*>(popover.view->editor()))
            QTest::keyClicks(rename->nameField(), QStringLiteral("Someone else"));
        else
            qobject_cast<WorkingHoursView*>(popover.view->editor())->startEdit()->setMinuteOfDay(600);
        // The key goes to whatever has the focus, as a real one would, so the test also needs the
        // editor to have taken the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!popover.view->editor());
        QCOMPARE(state.cities(), before);
        QVERIFY(!popover.escapes.seen); // the popover stays open
    }

    void workingHoursEditor()
    {
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        popover.view->editCity(id, CityEdit::WorkingHours);
        auto* editor = qobject_cast<WorkingHoursView*>(popover.view->editor());
        QVERIFY(editor);
        // A city without hours of its own opens with the standard ones filled in, though its
        // stored value is empty.
        QCOMPARE(editor->hours(), WorkingHours::standard());
        QCOMPARE(editor->summary()->text(), u"Standard hours: 09:00 to 17:00, Monday to Friday");
        QTRY_VERIFY(editor->startEdit()->hasFocus());

        // Minutes step by five, over the hour.
        FiveMinuteTimeEdit* end = editor->endEdit();
        // 18:55 is minute 1135; one step in the minute section gives 1140, which is 19:00. A plain
        // minute field would stop at 55 or wrap within the hour.
        end->setMinuteOfDay(18 * 60 + 55);
        end->setCurrentSection(QDateTimeEdit::MinuteSection);
        end->stepBy(1);
        QCOMPARE(end->minuteOfDay(), 19 * 60);
        // From 10:03 a step down lands on 10:00, not on 9:58: a value off the five-minute grid
        // goes to the nearest mark in that direction.
        end->setMinuteOfDay(10 * 60 + 3);
        end->stepBy(-1);
        QCOMPARE(end->minuteOfDay(), 10 * 60);
        end->setMinuteOfDay(19 * 60);
        editor->startEdit()->setMinuteOfDay(10 * 60);
        for (PlainButton* button : editor->findChildren<PlainButton*>()) {
            if (button->accessibleName() == u"Sunday to Thursday")
                button->click();
        }
        QCOMPARE(editor->summary()->text(), u"10:00 to 19:00, Sunday to Thursday");

        // No day at all is refused with a reason, and nothing is saved.
        for (int day = 1; day <= 7; ++day)
            editor->dayBox(day)->setChecked(false);
        // Saves as the Save button does, but with every day unticked, so it must leave the editor
        // open and the city without own hours.
        editor->apply();
        QCOMPARE(editor->message()->text(), u"Choose at least one work day.");
        QVERIFY(!cityOf(state, id)->hours);
        // Day numbers start with Sunday as 1, so 1 to 5 are Sunday to Thursday, the same set that
        // expected holds further down.
        for (int day : {1, 2, 3, 4, 5})
            editor->dayBox(day)->setChecked(true);
        QVERIFY(!editor->message()->isVisible());

        // Return in a time field saves, as a dialog's default button would.
        editor->startEdit()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(editor->startEdit(), Qt::Key_Return);
        QTRY_VERIFY(!popover.view->editor());
        WorkingHours expected;
        // 600 is 10 × 60 and 1140 is 19 × 60: hours are stored as minutes since midnight, matching
        // the 10:00 and 19:00 set above.
        expected.startMinute = 600;
        expected.endMinute = 1140;
        expected.days = WorkDays::sundayToThursday();
        QCOMPARE(cityOf(state, id)->hours, std::optional(expected));

        // "Standard hours" and Save give the city the standard hours again.
        popover.view->editCity(id, CityEdit::WorkingHours);
        // The earlier editor closed after saving, so the pointer has to be fetched again before it
        // is used.
        editor = qobject_cast<WorkingHoursView*>(popover.view->editor());
        QCOMPARE(editor->hours(), expected);
        editor->findChild<PlainButton*>(QStringLiteral("standardHoursButton"))->click();
        editor->findChild<PlainButton*>(QStringLiteral("hoursSaveButton"))->click();
        QTRY_VERIFY(!popover.view->editor());
        // Going back to standard hours empties the optional instead of storing a copy of them, so
        // the city again counts as having no hours of its own.
        QVERIFY(!cityOf(state, id)->hours);
    }

    void removePanelActions()
    {
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        // The two flags stand for the add and the remove panel, in that order; this opens the
        // second with the first closed.
        popover.view->setShowing(false, true);
        popover.view->removePanel()->refreshNow();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        RemoveCityRow* row = popover.view->removePanel()->rowFor(id);
        QVERIFY(row);
        QCOMPARE(row->renameButton()->accessibleName(), u"Rename Bangalore");
        QCOMPARE(row->hoursButton()->accessibleName(), u"Working hours of Bangalore");
        QCOMPARE(row->pinBox()->accessibleName(), u"Show Bangalore in the panel");
        QCOMPARE(row->removeButton()->accessibleName(), u"Remove Bangalore");

        row->pinBox()->click();
        QVERIFY(cityOf(state, id)->pinned);
        QVERIFY(state.setPinned(idOf(state, QStringLiteral("London")), true));
        QVERIFY(state.setPinned(idOf(state, QStringLiteral("Manila")), true));
        // The last two pins were set on the state directly, so the panel is refreshed before its
        // check boxes are read.
        popover.view->removePanel()->refreshNow();
        RemoveCityRow* zagreb = popover.view->removePanel()->rowFor(idOf(state, QStringLiteral("Zagreb")));
        QVERIFY(!zagreb->pinBox()->isEnabled());
        QCOMPARE(zagreb->pinBox()->toolTip(), u"Up to three cities can be shown in the panel");
        // A city that is already pinned keeps its box enabled at the limit; otherwise there would
        // be no way here to free a place.
        QVERIFY(row->pinBox()->isEnabled() && row->pinBox()->isChecked());

        // An edit opened from the panel gives the panel back when it is done, with the keyboard on
        // the button that opened it.
        row->hoursButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row->hoursButton(), Qt::Key_Return);
        auto* editor = qobject_cast<WorkingHoursView*>(popover.view->editor());
        QVERIFY(editor);
        // The editor takes the panel's place, so removePanel() is null meanwhile and row, fetched
        // from that panel, must not be used until it is looked up again.
        QVERIFY(!popover.view->removePanel());
        editor->dayBox(6)->setChecked(false); // Friday off
        editor->apply();
        QTRY_VERIFY(popover.view->removePanel());
        QVERIFY(popover.view->showingRemove());
        popover.view->removePanel()->refreshNow();
        row = popover.view->removePanel()->rowFor(id);
        QTRY_COMPARE(QApplication::focusWidget(), row->hoursButton());
        auto* ownHours = row->findChild<QLabel*>(QStringLiteral("ownHours"));
        QVERIFY(ownHours->isVisibleTo(row));
        // Only Friday was unticked, so the times stay standard and the days shrink to Monday to
        // Thursday. The label shows because the city now has hours of its own.
        QCOMPARE(ownHours->text(), u"09:00–17:00, Mon–Thu");
    }

    void editorClosesWhenItsCityGoes()
    {
        Popover popover;
        QVERIFY(popover.show());
        ClockState& state = popover.state();
        const QUuid id = idOf(state, QStringLiteral("Bangalore"));
        popover.view->editCity(id, CityEdit::Rename);
        QVERIFY(popover.view->editor());
        // The city is removed through the state, behind the editor's back. An editor left open
        // would go on editing an id that no longer exists, so it must close by itself.
        state.removeCity(id);
        QTRY_VERIFY(!popover.view->editor());
    }
};

QTEST_MAIN(TestCityEditing)
#include "test_city_editing.moc"
