// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ClockState.h"
#include "MeetingCopyText.h"
#include "MeetingPlanner.h"
#include "OverlapBar.h"
#include "Preferences.h"
#include "SemanticColors.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

using namespace hourglide;

using hourglide::test::utc;

// Takes what the desktop services would hand to xdg-open.
class UrlCatcher final : public QObject {
    Q_OBJECT

public:
    // In order of arrival, so a test can count the openings as well as look at the address.
    QList<QUrl> urls;

public Q_SLOTS:
    // QDesktopServices calls this by its name as a string, so it must stay a slot that takes a
    // QUrl, and renaming it means changing the string passed to setUrlHandler().
    void open(const QUrl& url) { urls.append(url); }
};

// Runs in Europe/Zagreb; 2026-03-02 is a Monday.
class TestMeetingPlanner final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds a fresh clock, state and planner for each test and each data row. The planner is
    // really shown, because the tests send it keys and clicks and check the visibility of its
    // message and menu.
    void init()
    {
        prefs::open()->remove(prefs::savedCitiesKey);
        m_clock = std::make_unique<ManualClock>(utc("2026-03-02T08:07:20Z")); // 09:07 here
        m_state = std::make_unique<ClockState>(*m_clock);
        m_planner = std::make_unique<MeetingPlanner>(m_state.get());
        m_planner->resize(868, 120);
        m_planner->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_planner.get()));
        m_planner->refreshNow();
        // The planner owns these widgets. The pointers are looked up again for every test, since
        // the previous ones died with the previous planner.
        m_time = m_planner->findChild<QLabel*>(QStringLiteral("plannerTimeText"));
        m_mode = m_planner->findChild<QLabel*>(QStringLiteral("plannerModeText"));
        m_now = m_planner->findChild<QAbstractButton*>(QStringLiteral("nowButton"));
        m_copy = m_planner->findChild<QAbstractButton*>(QStringLiteral("copyTimesButton"));
        m_slider = m_planner->findChild<QSlider*>(QStringLiteral("meetingSlider"));
        // A renamed widget fails here, before a test can use a null pointer.
        QVERIFY(m_time && m_mode && m_now && m_copy && m_slider);
    }

    // The planner points at the state and the state refers to the clock, so they go in that order.
    void cleanup()
    {
        m_planner.reset();
        m_state.reset();
        m_clock.reset();
    }

    void startsAtTheCurrentTime()
    {
        QCOMPARE(m_time->text(), QStringLiteral("09:07"));
        QCOMPARE(m_mode->text(), QStringLiteral("(current)"));
        QVERIFY(!m_now->isEnabled());
        // -1 stands for "no time planned": the planner then shows the clock's time.
        QCOMPARE(m_state->sliderHour(), -1.0);

        // The slider follows the clock, minute by minute.
        m_clock->advanceSeconds(120);
        m_state->tick();
        QTRY_COMPARE(m_time->text(), QStringLiteral("09:09"));
        // Following the clock must not count as a move by the user, or the first tick would switch
        // the planner to planning mode.
        QCOMPARE(m_state->sliderHour(), -1.0);
    }

    // A step goes to the neighbouring half hour, not thirty minutes on: from 09:07, right gives
    // 09:30 and left gives 09:00. Three steps right pass 9.5 and 10.0 and stop at 10.5. Both ends
    // read 00:00, so the hour column is what tells the end of the day, 24.0, from its start, 0.0.
    void movingTheSliderPlansInHalfHours_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::addColumn<double>("hour");
        QTest::addColumn<QString>("text");
        QTest::addRow("one step right from 09:07") << int(Qt::Key_Right) << 1 << 9.5 << "09:30";
        QTest::addRow("one step left from 09:07") << int(Qt::Key_Left) << 1 << 9.0 << "09:00";
        QTest::addRow("three steps right") << int(Qt::Key_Right) << 3 << 10.5 << "10:30";
        QTest::addRow("to the top end") << int(Qt::Key_End) << 1 << 24.0 << "00:00";
        QTest::addRow("to the start") << int(Qt::Key_Home) << 1 << 0.0 << "00:00";
    }

    void movingTheSliderPlansInHalfHours()
    {
        QFETCH(int, key);
        QFETCH(int, presses);
        QFETCH(double, hour);
        QFETCH(QString, text);
        for (int i = 0; i < presses; ++i)
            QTest::keyClick(m_slider, Qt::Key(key));
        // The state changes as soon as the key is handled, while the labels need refreshNow()
        // before they can be compared.
        QCOMPARE(m_state->sliderHour(), hour);
        m_planner->refreshNow();
        QCOMPARE(m_time->text(), text);
        QCOMPARE(m_mode->text(), QStringLiteral("(planning)"));
        QCOMPARE(m_mode->palette().color(QPalette::WindowText), ui::systemOrange());
        QVERIFY(m_now->isEnabled());
    }

    void draggedValuesSnapToHalfHours()
    {
        // The slider counts minutes from midnight. 584 is 14 minutes past 09:30 and 16 short of
        // 10:00, so it snaps down; 586 further below is the other way round and snaps up.
        m_slider->setValue(9 * 60 + 44); // what a drag may deliver
        QCOMPARE(m_state->sliderHour(), 9.5);
        // The snapped value is written back to the slider too, so the handle and the state agree.
        QCOMPARE(m_slider->value(), 9 * 60 + 30);
        m_slider->setValue(9 * 60 + 46);
        QCOMPARE(m_state->sliderHour(), 10.0);
    }

    void nowReturnsToTheCurrentInstant()
    {
        QTest::keyClick(m_slider, Qt::Key_Right);
        m_planner->refreshNow();
        QVERIFY(m_now->isEnabled());
        QTest::mouseClick(m_now, Qt::LeftButton);
        QCOMPARE(m_state->sliderHour(), -1.0);
        m_planner->refreshNow();
        QCOMPARE(m_time->text(), QStringLiteral("09:07"));
        QCOMPARE(m_mode->text(), QStringLiteral("(current)"));
        QVERIFY(!m_now->isEnabled());
    }

    void copyTimesPutsTheTextOnTheClipboard()
    {
        m_state->setSliderHour(18); // 17:00 in London
        // Puts known other text on the clipboard, so a copy that did nothing cannot pass on what
        // an earlier test left there.
        QApplication::clipboard()->setText(QStringLiteral("something else"));
        QTest::mouseClick(m_copy, Qt::LeftButton);
        // The cities are the fixed list, written from west to east with the names padded to one
        // width. On this date neither the United States nor Europe is on summer time, so San
        // Francisco is nine hours behind Zagreb.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Meeting at:\n"
                                "🇺🇸  San Francisco   Mon Mar 2  09:00  PST\n"
                                "🇺🇸  Chicago         Mon Mar 2  11:00  CST\n"
                                "🇺🇸  New York        Mon Mar 2  12:00  EST\n"
                                "🇬🇧  London          Mon Mar 2  17:00  GMT\n"
                                "🇭🇷  Zagreb          Mon Mar 2  18:00  CET\n"
                                "🇺🇦  Lviv            Mon Mar 2  19:00  EET\n"
                                "🇮🇳  Bangalore       Mon Mar 2  22:30  IST"));
    }

    void copyTimesInCurrentModeUsesTheCurrentInstant()
    {
        QTest::mouseClick(m_copy, Qt::LeftButton);
        // This line ties the button to the shared function, and the next one pins the actual text,
        // including 09:07, which is not rounded to a half hour.
        QCOMPARE(QApplication::clipboard()->text(), meetingCopyText(m_clock->now()));
        QVERIFY(QApplication::clipboard()->text().contains(QStringLiteral("Mon Mar 2  09:07  CET")));
    }

    // The menu button and a right click must lead to the same menu with the same result.
    void copyMenuCopiesTheUserCities_data()
    {
        QTest::addColumn<bool>("fromContextMenu");
        QTest::addRow("menu button") << false;
        QTest::addRow("right click on Copy times") << true;
    }
    void copyMenuCopiesTheUserCities()
    {
        QFETCH(bool, fromContextMenu);
        // Tokyo is given first but Reykjavik is copied first, so the text does not follow the
        // order of entry. 18:00 in Zagreb is 17:00 in Reykjavik and 02:00 on the next day in
        // Tokyo, which is why the second line has another date.
        test::setCities(*m_state, {{QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo")},
                                   {QStringLiteral("Reykjavik"), QStringLiteral("Atlantic/Reykjavik")}});
        m_state->setSliderHour(18);
        QApplication::clipboard()->setText(QStringLiteral("something else"));
        QMenu* menu = openCopyMenu(fromContextMenu);
        QVERIFY(menu);
        QAction* mine = menu->findChild<QAction*>(QStringLiteral("copyTimesForMyCitiesAction"));
        QVERIFY(mine && mine->isEnabled());
        QCOMPARE(mine->text(), QStringLiteral("Copy times for my cities"));
        mine->trigger();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("Meeting at:\n"
                                "🌐  Reykjavik       Mon Mar 2  17:00  GMT\n"
                                "🌐  Tokyo           Tue Mar 3  02:00  JST"));
        // The same function as for the fixed cities, here given the user's list and the planned
        // instant.
        QCOMPARE(QApplication::clipboard()->text(),
                 meetingCopyText(m_state->cities(), m_state->meetingDate()));
        menu->close();
    }

    void copyMenuKeepsTheFixedCitiesAndNeedsOwnCities()
    {
        // With an empty list the entry for the user's own cities stays in its place but is
        // disabled, while the fixed cities and the calendar remain available.
        test::setCities(*m_state, {});
        QMenu* menu = openCopyMenu(false);
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        // Separators count as actions, so the four are copy, own cities, separator and calendar. A
        // new entry shifts the positions used below.
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Copy times"));
        QVERIFY(!actions.at(1)->isEnabled());
        QVERIFY(actions.at(2)->isSeparator());
        QCOMPARE(actions.at(3)->text(), QStringLiteral("Add to calendar"));
        QVERIFY(actions.at(3)->isEnabled());
        actions.at(0)->trigger();
        QCOMPARE(QApplication::clipboard()->text(), meetingCopyText(m_state->meetingDate()));
        menu->close();
    }

    void overlapBarShowsTodayNotThePlannedTime()
    {
        auto* bar = m_planner->findChild<OverlapBar*>();
        QVERIFY(bar);
        const HourCounts before = bar->counts();
        // The bar is computed from now(), not from meetingDate(), so planning 20:00 must leave the
        // counts as they were.
        QCOMPARE(before, overlapCounts(m_state->cities(), m_state->now()));
        m_state->setSliderHour(20);
        m_planner->refreshNow();
        QCOMPARE(bar->counts(), before);
        // The busiest hour of the default cities is drawn at 0.8, an empty one gray at 0.15.
        const int busiest = int(std::max_element(before.begin(), before.end()) - before.begin());
        // QColor keeps alpha as an integer, so 0.8 does not come back exactly and needs a
        // tolerance.
        QVERIFY(qAbs(bar->cellColor(busiest).alphaF() - 0.8) < 0.01);
    }

    void aTypedTimeMovesThePlanner()
    {
        auto* field = m_planner->findChild<QLineEdit*>(QStringLiteral("typedTimeField"));
        auto* message = m_planner->findChild<QLabel*>(QStringLiteral("typedTimeMessage"));
        QVERIFY(field && message);
        // isHidden() tells whether the label itself was hidden, whatever the state of the window.
        QVERIFY(message->isHidden());
        // Unknown: a message under the field, and nothing moves.
        QTest::keyClicks(field, QStringLiteral("3pm Qwertyville"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(message->text(), QStringLiteral("Unknown place “Qwertyville”"));
        QVERIFY(message->isVisible());
        // The message repeats what the user typed, so it must not be read as markup.
        QCOMPARE(message->textFormat(), Qt::PlainText);
        // Screen readers get the same message through the field, which keeps the focus.
        QCOMPARE(field->accessibleDescription(), message->text());
        QCOMPARE(m_state->sliderHour(), -1.0);
        // Typing again takes the message away; a time it reads moves the planner, minutes kept.
        field->clear();
        QTest::keyClicks(field, QStringLiteral("9:45 tomorrow Tokyo"));
        QVERIFY(message->isHidden());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(message->isHidden());
        const QDateTime tokyo(QDate(2026, 3, 3), QTime(9, 45), QTimeZone("Asia/Tokyo"));
        // QDateTime compares instants, so the planner may hold the time in another zone: 09:45 in
        // Tokyo is 00:45 UTC, or 01:45 in Zagreb.
        QCOMPARE(m_state->meetingDate(), tokyo);
        // 01:45 on Tuesday here: another day than today, named in the title.
        QCOMPARE(m_state->plannedDay(), QDate(2026, 3, 3));
        m_planner->refreshNow();
        QCOMPARE(m_time->text(), QStringLiteral("01:45"));
        QCOMPARE(m_planner->findChild<QLabel*>(QStringLiteral("plannerPrompt"))->text(),
                 QStringLiteral("Plan 30-min meeting on Tue Mar 3 at:"));
        // 1 × 60 + 45 = 105. A dragged value would have snapped to a half hour, but a typed one
        // keeps its minutes.
        QCOMPARE(m_slider->value(), 105);
        QCOMPARE(m_slider->accessibleDescription(), QStringLiteral("Tue Mar 3, 01:45, planning"));
        // "Now" goes back to today.
        m_now->click();
        // A null day means today, so the title drops the date as well.
        QVERIFY(m_state->plannedDay().isNull());
        m_planner->refreshNow();
        QCOMPARE(m_planner->findChild<QLabel*>(QStringLiteral("plannerPrompt"))->text(),
                 QStringLiteral("Plan 30-min meeting at:"));
    }

    void addToCalendarOpensTheInvitation()
    {
        // No session bus here: the desktop services stand in for the portal, and the test for them.
        UrlCatcher catcher;
        // The handler is global to the process, so it is removed again below while the catcher
        // still exists.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
        // Summer time began the day before, so 16:00 here is 14:00 UTC. With the offset of the
        // test's own "today" it would come out as 15:00 UTC.
        m_state->planDay(QDate(2026, 3, 30));
        m_state->setSliderHour(16.0);
        QMenu* menu = openCopyMenu(false);
        QVERIFY(menu);
        QAction* add = menu->findChild<QAction*>(QStringLiteral("addToCalendarAction"));
        QVERIFY(add);
        add->trigger();
        menu->close();
        // The file may be handed over after trigger() has returned, so the test waits for it.
        QTRY_COMPARE(catcher.urls.size(), 1);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QFile file(catcher.urls.first().toLocalFile());
        // Opened without text mode, so the CRLF line ends that the calendar format requires can be
        // checked as they are.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray ics = file.readAll();
        const QDateTime start(QDate(2026, 3, 30), QTime(16, 0), time::systemZone());
        QVERIFY(
            ics.contains("DTSTART:" + start.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'").toLatin1() + "\r\n"));
        QVERIFY(ics.contains("SUMMARY:Meeting\r\n"));
        // The description is the text "Copy times for my cities" copies; the first line proves it.
        QVERIFY(ics.contains("DESCRIPTION:Meeting at:\\n"));
        // The invitation is written under the cache directory, not among the user's documents.
        QVERIFY(file.fileName().startsWith(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)));
    }

    // An hour in the bar has to stand above the same hour on the slider. Both positions are mapped
    // to the planner, because x() is relative to the direct parent and the two may have different
    // ones.
    void barStandsOverTheSliderTrack()
    {
        auto* bar = m_planner->findChild<OverlapBar*>();
        QCOMPARE(bar->mapTo(m_planner.get(), QPoint()).x(), m_slider->mapTo(m_planner.get(), QPoint()).x());
        QCOMPARE(bar->width(), m_slider->width());
    }

private:
    // Opens the menu by either way and returns it once it is visible. Returns null if the button
    // or the menu is missing or the menu does not appear in time, so callers check the result.
    QMenu* openCopyMenu(bool fromContextMenu)
    {
        auto* button = m_planner->findChild<QAbstractButton*>(QStringLiteral("copyTimesMenuButton"));
        if (!button)
            return nullptr;
        if (fromContextMenu) {
            // Emits the signal that a right click raises under the custom context menu policy,
            // without simulating the click.
            Q_EMIT m_copy->customContextMenuRequested(m_copy->rect().center());
        } else {
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
        auto* menu = m_planner->findChild<QMenu*>(QStringLiteral("copyTimesMenu"));
        return menu && QTest::qWaitFor([menu] { return menu->isVisible(); }) ? menu : nullptr;
    }

    // In order of dependence; cleanup() resets them in reverse.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ClockState> m_state;
    std::unique_ptr<MeetingPlanner> m_planner;
    // Not owned: children of the planner, set in init() and valid until cleanup().
    QLabel* m_time = nullptr;
    QLabel* m_mode = nullptr;
    QAbstractButton* m_now = nullptr;
    QAbstractButton* m_copy = nullptr;
    QSlider* m_slider = nullptr;
};

QTEST_MAIN(TestMeetingPlanner)
#include "test_meeting_planner.moc"
