// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityList.h"
#include "CityListColumns.h"
#include "CityListHeader.h"
#include "CityRow.h"
#include "ClockState.h"
#include "ForegroundStyle.h"
#include "Preferences.h"
#include "TestCities.h"
#include "TestInstants.h"
#include "TimeServices.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

using namespace hourglide;

using hourglide::test::setCities;
using hourglide::test::storeCities;
using hourglide::test::utc;

namespace {

// The rows as laid out, top to bottom.
QList<CityRow*> visibleRows(CityList& list)
{
    // Lay out what the last refresh changed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QList<CityRow*> rows;
    for (CityRow* row : list.findChildren<CityRow*>()) {
        // Visibility is asked relative to the list, so the answer doesn't depend on the window
        // being on screen, and a row the list has hidden is left out.
        if (row->isVisibleTo(&list))
            rows.append(row);
    }
    // findChildren follows the object tree, not the screen, so the rows are sorted by y. That is
    // what lets tests treat index 0 as the topmost row.
    std::sort(rows.begin(), rows.end(), [](CityRow* a, CityRow* b) { return a->y() < b->y(); });
    return rows;
}

// Compares against the row's values, which hold the full name even when the label is cut short.
// Two rows with one name give the upper one; no visible match gives null.
CityRow* rowNamed(CityList& list, const QString& name)
{
    for (CityRow* row : visibleRows(list)) {
        if (row->values().name == name)
            return row;
    }
    return nullptr;
}

// Reads the text as the label shows it, which for a narrow column is the shortened form. The name
// must be the object name of a label in the row, because the lookup result is used directly.
QString cell(CityRow* row, const char* name)
{
    return row->findChild<QLabel*>(QString::fromLatin1(name))->text();
}

} // namespace

// Runs in Europe/Zagreb; 2026-03-06 is a Friday.
class TestCityList final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and again for each data row, so no anchor,
    // slider or added city carries over from one run to the next.
    void init()
    {
        // Stored before ClockState is built, since no later step hands these cities over. Their
        // order is neither west to east nor the reverse, so a list that merely kept it would fail
        // the order test.
        storeCities({{QStringLiteral("Zagreb"), QStringLiteral("Europe/Zagreb")},
                     {QStringLiteral("London"), QStringLiteral("Europe/London")},
                     {QStringLiteral("Bangalore"), QStringLiteral("Asia/Kolkata")}});
        // 13:05 UTC is 14:05 in Zagreb, 13:05 in London and 18:35 in Bangalore, all on the same
        // Friday.
        m_clock = std::make_unique<ManualClock>(utc("2026-03-06T13:05:00Z"));
        m_state = std::make_unique<ClockState>(*m_clock);
        m_list = std::make_unique<CityList>(m_state.get());
        // A fixed width keeps the columns the same in every test, which the checks on shortened
        // texts rely on.
        m_list->resize(900, 200);
        m_list->show();
        // A failure here makes Qt Test skip the test function, so none runs against a window that
        // never appeared.
        QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
        // Brings the rows up to date at once, so a test can read them without waiting for the
        // event loop.
        m_list->refreshNow();
    }

    // Users go before what they use: the list points to the state, and the state was built on the
    // clock. Left to the assignments in init(), the old clock would be destroyed while the old
    // state still existed.
    void cleanup()
    {
        m_list.reset();
        m_state.reset();
        m_clock.reset();
    }

    // With no anchor set, offsets count from the local zone: Bangalore is UTC+5:30 and Zagreb
    // UTC+1 in March, hence +4:30h. The local row says "local" instead of a zero offset and is the
    // highlighted one.
    void rowsShowTheCitiesWestToEast()
    {
        const QList<CityRow*> rows = visibleRows(*m_list);
        QCOMPARE(rows.size(), 3);
        QCOMPARE(cell(rows[0], "cityName"), QStringLiteral("London"));
        QCOMPARE(cell(rows[1], "cityName"), QStringLiteral("Zagreb"));
        QCOMPARE(cell(rows[2], "cityName"), QStringLiteral("Bangalore"));
        QCOMPARE(cell(rows[2], "time24"), QStringLiteral("18:35"));
        QCOMPARE(cell(rows[2], "time12"), QStringLiteral("6:35 PM"));
        QCOMPARE(cell(rows[2], "dayText"), QStringLiteral("Today"));
        QCOMPARE(cell(rows[2], "zoneID"), QStringLiteral("Asia/Kolkata"));
        QCOMPARE(cell(rows[2], "offsetText"), QStringLiteral("+4:30h"));
        QCOMPARE(cell(rows[1], "offsetText"), QStringLiteral("local"));
        QVERIFY(rows[1]->values().highlighted);
        QVERIFY(!rows[0]->values().highlighted);
    }

    void rowsMarkAClockChangeWithinTwoWeeks()
    {
        // Three weeks before Europe's spring change, no row is marked.
        for (CityRow* row : visibleRows(*m_list))
            QVERIFY(row->values().clockChange.isEmpty());
        // Nine days before it, Zagreb and London are; Bangalore keeps its clocks.
        m_state->planDay(QDate(2026, 3, 20));
        m_list->refreshNow();
        const QList<CityRow*> rows = visibleRows(*m_list);
        // Both zones change at 01:00 UTC, which is 01:00 on London's clocks and 02:00 on Zagreb's,
        // so each row must give its own local time.
        QCOMPARE(rows[0]->values().clockChange,
                 QStringLiteral("Clocks go forward 1 h on Sun Mar 29 at 01:00"));
        QCOMPARE(rows[1]->values().clockChange,
                 QStringLiteral("Clocks go forward 1 h on Sun Mar 29 at 02:00"));
        QVERIFY(rows[2]->values().clockChange.isEmpty());
        // The accessible name carries the same sentence as its last part, with a small first
        // letter because it follows a comma.
        QVERIFY(rows[1]->accessibleName().endsWith(
            QStringLiteral(", clocks go forward 1 h on Sun Mar 29 at 02:00")));
        // The mark stands after the offset and tells the same in its tooltip.
        auto* mark = rows[1]->findChild<QWidget*>(QStringLiteral("clockChangeMark"));
        QVERIFY(mark);
        QVERIFY(mark->x() > rows[1]->findChild<QLabel*>(QStringLiteral("offsetText"))->geometry().right());
        const QPoint at = mark->geometry().center();
        // The event goes to the row, not to the mark, so the row itself has to find what lies
        // under the point. The position is therefore in the row's coordinates.
        QHelpEvent help(QEvent::ToolTip, at, rows[1]->mapToGlobal(at));
        QApplication::sendEvent(rows[1], &help);
        // The tooltip may not be up as soon as the event returns, so this polls until it is.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), rows[1]->values().clockChange);
        // QToolTip is shared by the whole application; left open, this one could still be visible
        // in a later test.
        QToolTip::hideText();
    }

    // Pairs each header title, found by its text, with the cell of the first row, found by object
    // name, and compares their edges.
    void cellsStandUnderTheirTitles()
    {
        auto* header = m_list->findChild<CityListHeader*>();
        QVERIFY(header);
        CityRow* row = visibleRows(*m_list).first();
        const QList<std::pair<const char*, const char*>> columns{
            {"City", "cityName"}, {"Day", "dayText"}, {"24hr", "time24"},
            {"12hr", "time12"},   {"Zone", "zoneID"}, {"Offset", "offsetText"}};
        for (const auto& [title, cellName] : columns) {
            QLabel* titleLabel = nullptr;
            for (QLabel* label : header->findChildren<QLabel*>()) {
                if (label->text() == QLatin1String(title))
                    titleLabel = label;
            }
            QVERIFY2(titleLabel, title);
            auto* cellLabel = row->findChild<QLabel*>(QString::fromLatin1(cellName));
            // Header and row have different parents, so both rectangles are mapped into the list's
            // coordinates before they are compared.
            const QRect titleRect(titleLabel->mapTo(m_list.get(), QPoint()), titleLabel->size());
            const QRect cellRect(cellLabel->mapTo(m_list.get(), QPoint()), cellLabel->size());
            // The cell starts one horizontal padding to the right of its title, while the widths
            // are equal; a change to either layout has to keep both.
            QCOMPARE(cellRect.left(), titleRect.left() + columns::horizontalPadding);
            QCOMPARE(cellRect.width(), titleRect.width());
        }
    }

    void clickingARowTogglesTheAnchor()
    {
        CityRow* london = rowNamed(*m_list, QStringLiteral("London"));
        // A point in the gap between two cells takes the click as well.
        auto* name = london->findChild<QLabel*>(QStringLiteral("cityName"));
        // Seven pixels past the right edge of the name and halfway down the row, which is outside
        // the name label.
        const QPoint gap(name->geometry().right() + 7, london->height() / 2);
        QTest::mouseClick(london, Qt::LeftButton, {}, gap);
        QCOMPARE(m_state->anchorCityID(), london->cityID());
        // The anchor is set by the click itself, but the cells are only certain to show it after a
        // refresh.
        m_list->refreshNow();
        QCOMPARE(cell(london, "offsetText"), QStringLiteral("anchor"));
        QVERIFY(london->values().highlighted);
        QVERIFY(!rowNamed(*m_list, QStringLiteral("Zagreb"))->values().highlighted);
        // Offsets now count from London, so Zagreb changes from "local" to one hour ahead.
        QCOMPARE(cell(rowNamed(*m_list, QStringLiteral("Zagreb")), "offsetText"), QStringLiteral("+1h"));

        CityRow* bangalore = rowNamed(*m_list, QStringLiteral("Bangalore"));
        QTest::mouseClick(bangalore, Qt::LeftButton);
        QCOMPARE(m_state->anchorCityID(), bangalore->cityID());
        // The first click moved the anchor straight from London to Bangalore. A second click on
        // the row that holds the anchor clears it.
        QTest::mouseClick(bangalore, Qt::LeftButton);
        QVERIFY(m_state->anchorCityID().isNull());
    }

    // Return and the keypad's Enter have different key codes, so each needs its own row.
    void keyboardChoosesARow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addRow("space") << int(Qt::Key_Space);
        QTest::addRow("return") << int(Qt::Key_Return);
        QTest::addRow("enter") << int(Qt::Key_Enter);
    }

    void keyboardChoosesARow()
    {
        QFETCH(int, key);
        CityRow* zagreb = rowNamed(*m_list, QStringLiteral("Zagreb"));
        // Tab reaches the row, but a mouse click doesn't give it the focus.
        QCOMPARE(zagreb->focusPolicy(), Qt::TabFocus);
        zagreb->setFocus(Qt::TabFocusReason);
        QTest::keyClick(zagreb, Qt::Key(key));
        QCOMPARE(m_state->anchorCityID(), zagreb->cityID());
    }

    void rowsKeepTheirWidgetsAcrossTicksAndReorders()
    {
        // Keyed by city, not by position, because positions change below. A QPointer turns null
        // when its row is deleted, so a new row at a reused address can't pass for the old one.
        QHash<QUuid, QPointer<CityRow>> before;
        for (CityRow* row : visibleRows(*m_list))
            before.insert(row->cityID(), row);

        m_clock->advanceSeconds(60);
        m_state->tick();
        m_state->setSliderHour(9.5);
        // Waits instead of calling refreshNow, so the list has to update on its own. Hour 9.5 is
        // 09:30, shown in place of the clock's 14:06.
        QTRY_COMPARE(cell(rowNamed(*m_list, QStringLiteral("Zagreb")), "time24"), QStringLiteral("09:30"));
        for (CityRow* row : visibleRows(*m_list))
            QCOMPARE(before.value(row->cityID()).data(), row);

        // In July Zagreb moves an hour east of Lagos; every city keeps its row while the order changes.
        m_state->addCity(QStringLiteral("Lagos"), QStringLiteral("Africa/Lagos"), QString());
        m_list->refreshNow();
        QPointer<CityRow> lagos = rowNamed(*m_list, QStringLiteral("Lagos"));
        // In March both are at UTC+1, and the city stored first stands higher.
        QVERIFY(lagos->y() > rowNamed(*m_list, QStringLiteral("Zagreb"))->y());
        m_clock->setNow(utc("2026-07-06T13:05:00Z"));
        m_state->tick();
        m_list->refreshNow();
        QStringList order;
        for (CityRow* row : visibleRows(*m_list)) {
            order.append(row->values().name);
            // Lagos was added after the rows were recorded, so it is checked on its own below.
            if (row != lagos)
                QCOMPARE(before.value(row->cityID()).data(), row);
        }
        // In July London and Lagos share UTC+1, and London, stored earlier, stays above. Zagreb is
        // at UTC+2 and Bangalore at UTC+5:30.
        QCOMPARE(order, (QStringList{"London", "Lagos", "Zagreb", "Bangalore"}));
        QCOMPARE(rowNamed(*m_list, QStringLiteral("Lagos")), lagos.data());
    }

    void weekendRowsTurnNameAndTimeSecondary()
    {
        // Friday 23:30 in Zagreb and London, already Saturday 04:00 in Bangalore.
        m_clock->setNow(utc("2026-03-06T22:30:00Z"));
        m_state->tick();
        m_list->refreshNow();
        const auto colour = [](CityRow* row, const char* name) {
            return row->findChild<QLabel*>(QString::fromLatin1(name))->palette().color(QPalette::WindowText);
        };
        CityRow* bangalore = rowNamed(*m_list, QStringLiteral("Bangalore"));
        CityRow* zagreb = rowNamed(*m_list, QStringLiteral("Zagreb"));
        // Taken from the application's palette instead of fixed colours, so the test holds under a
        // light or a dark theme.
        const QColor primary = ui::foregroundColor(QApplication::palette(), ui::Foreground::Primary);
        const QColor secondary = ui::foregroundColor(QApplication::palette(), ui::Foreground::Secondary);
        QCOMPARE(bangalore->values().dot, StatusDot::Weekend);
        // The day is relative to the local date: Zagreb still has Friday, so Bangalore's Saturday
        // is tomorrow.
        QCOMPARE(cell(bangalore, "dayText"), QStringLiteral("Tomorrow (Sat)"));
        QCOMPARE(colour(bangalore, "cityName"), secondary);
        QCOMPARE(colour(bangalore, "time24"), secondary);
        QCOMPARE(colour(zagreb, "cityName"), primary);
        QCOMPARE(colour(zagreb, "time24"), primary);
        // These four columns are secondary on weekdays and weekends alike, so only the name and
        // the 24-hour time tell the two apart.
        for (CityRow* row : {bangalore, zagreb}) {
            for (const char* name : {"dayText", "time12", "zoneID", "offsetText"})
                QCOMPARE(colour(row, name), secondary);
        }

        // Back to a weekday, the same rows turn primary again.
        m_clock->setNow(utc("2026-03-09T10:00:00Z"));
        m_state->tick();
        m_list->refreshNow();
        QCOMPARE(colour(bangalore, "cityName"), primary);
        QCOMPARE(colour(bangalore, "time24"), primary);
    }

    void removedCitiesLoseTheirRows()
    {
        QPointer<CityRow> london = rowNamed(*m_list, QStringLiteral("London"));
        m_state->removeCity(london->cityID());
        m_list->refreshNow();
        // The row must be destroyed by the time refreshNow returns; hiding it or leaving it for a
        // later deletion would fail here.
        QVERIFY(london.isNull());
        QCOMPARE(visibleRows(*m_list).size(), 2);
    }

    void namesArePlainText()
    {
        m_state->addCity(QStringLiteral("<b>x</b>"), QStringLiteral("Europe/Zagreb"),
                         QStringLiteral("<i>f</i>"));
        m_list->refreshNow();
        CityRow* row = rowNamed(*m_list, QStringLiteral("<b>x</b>"));
        QVERIFY(row);
        // Under Qt's default text format, a label would take such a name for markup and show a
        // bold x.
        for (QLabel* label : row->findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(cell(row, "cityName"), QStringLiteral("<b>x</b>"));
        // Too wide for its column, so it is cut short, and given whole as the tooltip.
        QTextDocument tip;
        // The tooltip is read as HTML, so the text in it has to be escaped. Parsing it gives the
        // tags back as characters; unescaped, only "f" would be left.
        tip.setHtml(row->findChild<QLabel*>(QStringLiteral("flag"))->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("<i>f</i>"));
    }

    void longTextsEndInAnEllipsis()
    {
        m_state->addCity(QStringLiteral("A city with a very long name indeed"),
                         QStringLiteral("America/Argentina/Buenos_Aires"), QString());
        m_list->refreshNow();
        CityRow* row = rowNamed(*m_list, QStringLiteral("A city with a very long name indeed"));
        auto* zone = row->findChild<QLabel*>(QStringLiteral("zoneID"));
        QVERIFY(zone->text().endsWith(QChar(0x2026)));
        QTextDocument tip;
        tip.setHtml(zone->toolTip());
        QCOMPARE(tip.toPlainText(), QStringLiteral("America/Argentina/Buenos_Aires"));
        // Measured with the label's own font, so the shortened text, ellipsis included, fits its
        // column.
        QVERIFY(zone->fontMetrics().horizontalAdvance(zone->text()) <= zone->width());
    }

    void emptyListShowsOnlyTheNote()
    {
        // Empties the running state, so the list has to drop rows it already shows.
        setCities(*m_state, {});
        m_list->refreshNow();
        QVERIFY(visibleRows(*m_list).isEmpty());
        QVERIFY(!m_list->findChild<CityListHeader*>()->isVisibleTo(m_list.get()));
        QStringList texts;
        // Collects every label visible in the list, so a leftover title or cell would show up as
        // an extra text.
        for (QLabel* label : m_list->findChildren<QLabel*>()) {
            if (label->isVisibleTo(m_list.get()))
                texts.append(label->text());
        }
        QCOMPARE(texts, (QStringList{"No cities yet", "Click \"Add city\" below to get started."}));
    }

private:
    // Declared in order of dependence, so implicit destruction, which runs backwards, also takes
    // the list first and the clock last.
    std::unique_ptr<ManualClock> m_clock;
    std::unique_ptr<ClockState> m_state;
    std::unique_ptr<CityList> m_list;
};

QTEST_MAIN(TestCityList)
#include "test_city_list.moc"
