// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The add and remove panels: searching as the user types, at most eight rows, adding clears the
// query and keeps the field's focus, removing at once, and names shown as plain text.
#include "AddCityResultRow.h"
#include "AddCityView.h"
#include "CitySearch.h"
#include "ClockState.h"
#include "PlaceResultRow.h"
#include "PlainButton.h"
#include "PopoverFixture.h"
#include "RemoveCityRow.h"
#include "RemoveCityView.h"
#include "TimeServices.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace hourglide;

namespace {

// The panel is first resized to fit its contents, so the positions compared belong to the current
// results. This changes the panel's size: a test that needs a certain width has to set it after
// calling this.
QList<AddCityResultRow*> visibleRows(AddCityView& panel)
{
    panel.adjustSize();
    QList<AddCityResultRow*> rows;
    for (AddCityResultRow* row : panel.findChildren<AddCityResultRow*>()) {
        if (row->isVisibleTo(&panel))
            rows.append(row);
    }
    // In the order they are laid out.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return rows;
}

// Does the same for the "More places" rows, which are a type of their own. Indexes count within
// that section and not across the whole panel.
QList<PlaceResultRow*> visiblePlaceRows(AddCityView& panel)
{
    panel.adjustSize();
    QList<PlaceResultRow*> rows;
    for (PlaceResultRow* row : panel.findChildren<PlaceResultRow*>()) {
        if (row->isVisibleTo(&panel))
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    return rows;
}

// A label that is missing and one that is hidden both give an empty string, so a test can expect
// "" for an optional text such as the mark for cities already in the list.
QString labelText(QWidget* row, const char* name)
{
    auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisibleTo(row) ? label->text() : QString();
}

// Asks relative to the panel, so it works on a panel that was never put on screen. A name that no
// label carries counts as not shown.
bool shown(const AddCityView& panel, const char* name)
{
    auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisibleTo(&panel);
}

// Returns the names from top to bottom as the labels show them, so the result can be compared
// directly with the order of the stored cities.
QStringList removeRowNames(RemoveCityView& panel)
{
    panel.adjustSize();
    QList<RemoveCityRow*> rows;
    for (RemoveCityRow* row : panel.findChildren<RemoveCityRow*>()) {
        if (row->isVisibleTo(&panel))
            rows.append(row);
    }
    // Equal positions keep the order of the object tree, so the result is the same from run to
    // run.
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList names;
    for (RemoveCityRow* row : rows)
        names.append(row->findChild<QLabel*>(QStringLiteral("name"))->text());
    return names;
}

} // namespace

// There is no shared fixture: each test builds its own models and then its panel as locals. The
// models come first because the panel keeps using their state, and locals are destroyed in reverse
// order.
class TestCityPanels final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The hint and the "no matches" note exclude each other, and both are off once there are
    // results. Blanks aren't trimmed away, so three spaces count as a query and bring the note,
    // not the hint.
    void searchResults_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("hint");
        QTest::addColumn<bool>("noMatches");
        QTest::addColumn<int>("rows");
        QTest::addRow("empty query shows the hint") << "" << true << false << 0;
        QTest::addRow("blanks are a query that finds nothing") << "   " << false << true << 0;
        QTest::addRow("no match") << "qqqzzz" << false << true << 0;
        QTest::addRow("one match") << "tokyo" << false << false << 1;
        QTest::addRow("many matches are cut to eight") << "a" << false << false << 8;
    }

    void searchResults()
    {
        QFETCH(QString, query);
        PopoverModels models;
        AddCityView panel(models.state.get());
        panel.adjustSize();
        // The keys are sent straight to the field, so the panel needn't be visible or focused. For
        // the empty query nothing is typed, and the panel is checked as it starts out.
        QTest::keyClicks(panel.searchField(), query);
        // Applies the typed query at once, so the results can be read without waiting.
        panel.refreshNow();
        QTEST(shown(panel, "searchHint"), "hint");
        QTEST(shown(panel, "noMatches"), "noMatches");
        const QList<AddCityResultRow*> rows = visibleRows(panel);
        QTEST(int(rows.size()), "rows");

        // Rows follow the catalog search's order.
        const QList<CityChoice> matches = searchCatalog(query);
        // The search returns the full, uncut list, so the rows have to be its first entries in the
        // same order.
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i]->choice().id, matches[i].id);
        // Makes sure the eight rows come from cutting a longer list, not from a catalog with
        // exactly eight matches.
        if (query == QLatin1String("a"))
            QVERIFY(matches.size() > AddCityView::maxResults);
    }

    // Results are matched to rows by entry, so a row survives as long as its entry stays in the
    // results. The test needs one entry that comes first for both "san" and "san f".
    void typingKeepsRowsOfTheSameEntry()
    {
        PopoverModels models;
        AddCityView panel(models.state.get());
        QTest::keyClicks(panel.searchField(), QStringLiteral("san"));
        panel.refreshNow();
        // value() gives null for an empty list where an index would be out of range, and the next
        // check reports it.
        AddCityResultRow* first = visibleRows(panel).value(0);
        QVERIFY(first);
        // Kept from before the second query: the pointer alone would also match a row that was
        // reused for another entry.
        const QUuid id = first->choice().id;
        QTest::keyClicks(panel.searchField(), QStringLiteral(" f"));
        panel.refreshNow();
        QCOMPARE(visibleRows(panel).value(0), first);
        QCOMPARE(first->choice().id, id);
    }

    void addingAppendsClearsAndKeepsFocus()
    {
        PopoverModels models;
        // Counts are compared with this start value, so the test doesn't depend on how many cities
        // the default list has.
        const qsizetype before = models.state->cities().size();
        AddCityView panel(models.state.get());
        panel.show();
        panel.activateWindow();
        // hasFocus() is true only in the active window, so the focus check further down needs this
        // wait.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.searchField()->setFocus();
        QTest::keyClicks(panel.searchField(), QStringLiteral("tokyo"));
        panel.refreshNow();
        const QList<AddCityResultRow*> rows = visibleRows(panel);
        QCOMPARE(rows.size(), 1);
        const QString shownName = rows.first()->findChild<QLabel*>(QStringLiteral("displayName"))->text();
        // The row shows the longer display name, while the city added below is called just
        // "Tokyo".
        QCOMPARE(shownName, displayName(rows.first()->choice()));

        QTest::mouseClick(rows.first(), Qt::LeftButton);
        // Read right after the click: adding takes effect within it, and the new city goes to the
        // end of the list.
        QCOMPARE(models.state->cities().size(), before + 1);
        const City added = models.state->cities().last();
        QCOMPARE(added.name, QStringLiteral("Tokyo"));
        QCOMPARE(time::identifierOf(added.timeZone), QStringLiteral("Asia/Tokyo"));
        QCOMPARE(added.flag, QStringLiteral("🇯🇵"));
        // No refresh comes between the click and these checks, so adding itself has to empty the
        // field, remove the rows and bring back the hint.
        QVERIFY(panel.searchField()->text().isEmpty());
        QVERIFY(shown(panel, "searchHint"));
        QVERIFY(visibleRows(panel).isEmpty());
        QVERIFY(panel.searchField()->hasFocus());

        // The same entry again makes a second city; nothing checks for duplicates.
        QTest::keyClicks(panel.searchField(), QStringLiteral("tokyo"));
        panel.refreshNow();
        QTest::mouseClick(visibleRows(panel).first(), Qt::LeftButton);
        QCOMPARE(models.state->cities().size(), before + 2);
    }

    // Each row describes the first result under "More places". Offsets count from Zagreb's summer
    // time, UTC+2: São Paulo at UTC-3 gives -5h, and Kabul at UTC+4:30 gives +2:30h.
    void morePlacesBelowTheCatalog_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("catalogRows");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("inList");
        // 08:30 UTC on a June day; the local zone is Zagreb's, two hours east.
        QTest::addRow("sao: a catalog city by the wider matching, under its catalog name")
            << "sao" << 0 << "São Paulo"
            << "São Paulo, Brazil"
            << "05:30"
            << "-5h"
            << "America/Sao_Paulo" << false;
        // The query is another spelling of the name, and the result shows the current one;
        // "bengaluru" for Bangalore works the same way.
        QTest::addRow("kiev") << "kiev" << 0 << "Kyiv"
                              << "Kyiv City, Ukraine"
                              << "11:30"
                              << "+1h"
                              << "Europe/Kyiv" << false;
        QTest::addRow("bengaluru") << "bengaluru" << 0 << "Bangalore"
                                   << "Karnataka, India"
                                   << "14:00"
                                   << "+3:30h"
                                   << "Asia/Kolkata" << true; // in the default list
        QTest::addRow("a zone id") << "Asia/Kabul" << 0 << "Kabul"
                                   << "Kabul, Afghanistan"
                                   << "13:00"
                                   << "+2:30h"
                                   << "Asia/Kabul" << false;
        QTest::addRow("Darwin") << "Darwin" << 0 << "Darwin"
                                << "Northern Territory, Australia"
                                << "18:00"
                                << "+7:30h"
                                << "Australia/Darwin" << false;
        // A negative offset with a half hour: summer time there is UTC-2:30, so 08:30 UTC is
        // 06:00, four and a half hours behind Zagreb.
        QTest::addRow("St. John's") << "St. John's" << 0 << "St. John's"
                                    << "Newfoundland and Labrador, Canada"
                                    << "06:00"
                                    << "-4:30h"
                                    << "America/St_Johns" << false;
        // The catalog section is full with its eight rows, so a further catalog match moves down
        // to this section instead of being lost.
        QTest::addRow("a catalog city beyond the eight catalog rows")
            << "a" << 8 << "Buenos Aires"
            << "Buenos Aires F.D., Argentina"
            << "05:30"
            << "-5h"
            << "America/Argentina/Buenos_Aires" << false;
    }
    void morePlacesBelowTheCatalog()
    {
        QFETCH(QString, query);
        PopoverModels models;
        AddCityView panel(models.state.get());
        QTest::keyClicks(panel.searchField(), query);
        panel.refreshNow();
        // The catalog's own rows are what they always were.
        const QList<AddCityResultRow*> catalogRows = visibleRows(panel);
        QTEST(int(catalogRows.size()), "catalogRows");
        const QList<CityChoice> matches = searchCatalog(query);
        for (int i = 0; i < catalogRows.size(); ++i)
            QCOMPARE(catalogRows[i]->choice().id, matches[i].id);
        // The note stays hidden even when the catalog finds nothing, because the places count as
        // matches too.
        QVERIFY(!shown(panel, "noMatches"));
        QVERIFY(shown(panel, "morePlacesTitle"));
        QCOMPARE(labelText(&panel, "morePlacesTitle"), QStringLiteral("More places"));

        const QList<PlaceResultRow*> places = visiblePlaceRows(panel);
        // The limit applies to each section separately, so a query can show up to twice maxResults
        // rows in all.
        QVERIFY(!places.isEmpty() && places.size() <= AddCityView::maxResults);
        // Without catalog rows there is nothing to compare, and calling last() on the empty list
        // would be invalid.
        QVERIFY(catalogRows.isEmpty() || catalogRows.last()->y() < places.first()->y());
        PlaceResultRow* first = places.first();
        QTEST(labelText(first, "name"), "name");
        QTEST(labelText(first, "region"), "region");
        QTEST(labelText(first, "time"), "time");
        QTEST(labelText(first, "offset"), "offset");
        QTEST(labelText(first, "timeZoneID"), "zone");
        // Fetched separately because the column holds a bool while the label holds a text, so
        // QTEST can't compare the two directly.
        QFETCH(bool, inList);
        QCOMPARE(labelText(first, "inList"), inList ? QStringLiteral("In your list") : QString());
        // Only this data row saves a picture. The width is set here because collecting the rows
        // has just resized the panel to fit its contents, and grab() also works on a panel that
        // isn't shown.
        if (query == u"kiev") {
            panel.resize(700, panel.sizeHint().height());
            panel.grab().save(screenshotDir() + QStringLiteral("/add-panel-more-places.png"), "PNG",
                              fastPngQuality);
        }
        // Nothing the catalog rows show comes again.
        for (PlaceResultRow* row : places) {
            // A repeat means the same name and the same zone. A place that shares only one of them
            // with a catalog row may still be listed.
            for (AddCityResultRow* catalogRow : catalogRows)
                QVERIFY(row->place().name != catalogRow->choice().city ||
                        row->place().timeZoneID != catalogRow->choice().timeZoneID);
        }
    }

    void morePlacesFollowTheClockAndMarkCitiesInTheList()
    {
        PopoverModels models;
        // Added before the panel exists, so the mark has to come from the state's cities and not
        // from something done in the panel.
        models.state->addCity(QStringLiteral("Kyiv"), QStringLiteral("Europe/Kyiv"), QStringLiteral("🇺🇦"));
        AddCityView panel(models.state.get());
        QTest::keyClicks(panel.searchField(), QStringLiteral("kiev"));
        panel.refreshNow();
        PlaceResultRow* first = visiblePlaceRows(panel).value(0);
        QVERIFY(first);
        QCOMPARE(labelText(first, "name"), QStringLiteral("Kyiv"));
        QCOMPARE(labelText(first, "inList"), QStringLiteral("In your list"));
        QCOMPARE(labelText(first, "time"), QStringLiteral("11:30"));
        // 31 minutes take 11:30 to 12:01, so the hour has to change as well as the minutes.
        models.clock.advanceSeconds(31 * 60);
        models.state->tick();
        // Polls instead of refreshing, so the panel has to follow the tick on its own, and in the
        // same row that was found before it.
        QTRY_COMPARE(labelText(first, "time"), QStringLiteral("12:01"));
    }

    void choosingAPlaceAddsItLikeACatalogCity_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("flag");
        QTest::addRow("a place") << "yangon"
                                 << "Yangon"
                                 << "Asia/Yangon"
                                 << "🇲🇲";
        // Found by its zone id alone, the result takes the last part of the id as its name and
        // still gets a flag.
        QTest::addRow("a zone no place carries, by its id") << "Australia/Eucla"
                                                            << "Eucla"
                                                            << "Australia/Eucla"
                                                            << "🇦🇺";
    }
    void choosingAPlaceAddsItLikeACatalogCity()
    {
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, zone);
        QFETCH(QString, flag);
        PopoverModels models;
        const qsizetype before = models.state->cities().size();
        AddCityView panel(models.state.get());
        QTest::keyClicks(panel.searchField(), query);
        panel.refreshNow();
        PlaceResultRow* first = visiblePlaceRows(panel).value(0);
        QVERIFY(first);
        // Checked before the click, so a wrong search result isn't mistaken for a wrong addition.
        QCOMPARE(labelText(first, "timeZoneID"), zone);
        // Only the query typed as a zone id contains a slash, so one picture is saved for that
        // case.
        if (query.contains(u'/')) {
            panel.resize(700, panel.sizeHint().height());
            panel.grab().save(screenshotDir() + QStringLiteral("/add-panel-zone-by-id.png"), "PNG",
                              fastPngQuality);
        }
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(models.state->cities().size(), before + 1);
        const City added = models.state->cities().last();
        QCOMPARE(added.name, name);
        QCOMPARE(time::identifierOf(added.timeZone), zone);
        QCOMPARE(added.flag, flag);
        // The panel empties itself as part of the click, the section title included, just as it
        // does after a catalog city is added.
        QVERIFY(panel.searchField()->text().isEmpty());
        QVERIFY(visiblePlaceRows(panel).isEmpty());
        QVERIFY(!shown(panel, "morePlacesTitle"));
    }

    // The index in "focusedResult" runs through the catalog row and the places as one sequence: 0
    // is the catalog row and 1 the first place. An asterisk in "added" stands for the name of the
    // second result, which is looked up during the test.
    void keyboardWalksTheResultsAndAdds_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("added");     // empty: nothing added
        QTest::addColumn<int>("focusedResult"); // -1: the search field
        QTest::addRow("Return in the field only edits") << QList<int>{Qt::Key_Return} << "" << -1;
        QTest::addRow("Down focuses the first result") << QList<int>{Qt::Key_Down} << "" << 0;
        // Three times Down goes to results 0, 1 and 2, and Up returns to 1.
        QTest::addRow("Down, Down, Up")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << "" << 1;
        QTest::addRow("Up from the first result goes back to the field")
            << QList<int>{Qt::Key_Down, Qt::Key_Up} << "" << -1;
        // There are nine results, 0 to 8, so maxResults is the index of the last one. Twelve
        // presses are more than it takes to get there, and the focus neither wraps around nor
        // leaves the list.
        QTest::addRow("Down stops at the last result")
            << QList<int>(12, Qt::Key_Down) << "" << AddCityView::maxResults;
        // Down focuses the catalog row and Return adds it. The results are then gone, so the focus
        // has to return to the field.
        QTest::addRow("Return adds the catalog row")
            << QList<int>{Qt::Key_Down, Qt::Key_Return} << "Paris" << -1;
        QTest::addRow("Space adds a place")
            << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Space} << "*" << -1;
    }
    void keyboardWalksTheResultsAndAdds()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, added);
        QFETCH(int, focusedResult);
        PopoverModels models;
        const qsizetype before = models.state->cities().size();
        AddCityView panel(models.state.get());
        panel.show();
        panel.activateWindow();
        // Without an active window QApplication::focusWidget() can be null, and the keys below
        // would have no target.
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.searchField()->setFocus();
        // One catalog row (Paris, France) and eight more places.
        QTest::keyClicks(panel.searchField(), QStringLiteral("paris"));
        panel.refreshNow();
        // The expected indexes depend on this count, and so does the cast below, which holds only
        // if the second result is a place.
        QCOMPARE(panel.visibleResults().size(), 1 + AddCityView::maxResults);
        // Read before any key is pressed, because adding a city clears the results and their rows.
        const QString secondName = static_cast<PlaceResultRow*>(panel.visibleResults().at(1))->place().name;
        // The focused widget is looked up anew for each key, so a key goes wherever the one before
        // it moved the focus.
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));

        // When nothing is added, the query has to stay as typed, even if the focus has moved to a
        // result.
        if (added.isEmpty()) {
            QCOMPARE(models.state->cities().size(), before);
            QCOMPARE(panel.searchField()->text(), QStringLiteral("paris"));
        } else {
            QCOMPARE(models.state->cities().size(), before + 1);
            QCOMPARE(models.state->cities().last().name, added == u"*" ? secondName : added);
            QVERIFY(panel.searchField()->text().isEmpty());
        }
        // The cast gives both branches the same pointer type. An index past the end gives null,
        // which fails the comparison instead of reading outside the list.
        QWidget* expected = focusedResult < 0 ? static_cast<QWidget*>(panel.searchField())
                                              : panel.visibleResults().value(focusedResult);
        QCOMPARE(QApplication::focusWidget(), expected);
    }

    void removePanelListsStoredOrderAndRemovesAtOnce()
    {
        PopoverModels models;
        // Auckland lies far to the east and Honolulu far to the west, so a panel sorted by offset
        // would put them in a different order from the stored one.
        models.state->addCity(QStringLiteral("Auckland"), QStringLiteral("Pacific/Auckland"),
                              QStringLiteral("🇳🇿"));
        models.state->addCity(QStringLiteral("Honolulu"), QStringLiteral("Pacific/Honolulu"),
                              QStringLiteral("🇺🇸"));
        RemoveCityView panel(models.state.get());
        panel.refreshNow();
        // As wide as in the popover (900 less its margins), so every row's buttons have their room.
        panel.resize(868, panel.sizeHint().height());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Taken from the state and not written out, so the test doesn't depend on which cities are
        // in the default list.
        QStringList expected;
        for (const City& city : models.state->cities())
            expected.append(city.name);
        // Stored order, not offset order: Honolulu (west of everything) stays last.
        QCOMPARE(removeRowNames(panel), expected);
        QCOMPARE(removeRowNames(panel).last(), QStringLiteral("Honolulu"));

        // A copy, because the city is gone from the state by the time its id is compared below.
        const City victim = models.state->cities().at(1);
        RemoveCityRow* row = nullptr;
        // The row is found by id, since the name in its label needn't be unique.
        for (RemoveCityRow* r : panel.findChildren<RemoveCityRow*>()) {
            if (r->cityID() == victim.id)
                row = r;
        }
        QVERIFY(row);
        QCOMPARE(row->removeButton()->text(), QStringLiteral("Remove"));
        QTest::mouseClick(row->removeButton(), Qt::LeftButton);
        // The state is checked before the panel is refreshed: one click on the button removes the
        // city, with no step to confirm it.
        QVERIFY(std::none_of(models.state->cities().begin(), models.state->cities().end(),
                             [&](const City& c) { return c.id == victim.id; }));
        panel.refreshNow();
        expected.removeAt(1);
        QCOMPARE(removeRowNames(panel), expected);

        // Everything removed: only the title is left.
        const QList<City> rest = models.state->cities();
        // Goes through a copy, because each removal changes the state's own list.
        for (const City& city : rest)
            models.state->removeCity(city.id);
        panel.refreshNow();
        QVERIFY(removeRowNames(panel).isEmpty());
        QVERIFY(panel.findChild<QLabel*>()->text() == QStringLiteral("Remove City"));
    }

    void namesArePlainText()
    {
        PopoverModels models;
        models.state->addCity(QStringLiteral("<b>x</b>"), QStringLiteral("Europe/Paris"),
                              QStringLiteral("<i>f</i>"));
        RemoveCityView panel(models.state.get());
        panel.refreshNow();
        const QList<QLabel*> labels = panel.findChildren<QLabel*>();
        // Without this a panel with no labels would pass, as the loop below would check nothing.
        QVERIFY(!labels.isEmpty());
        // Hidden labels are included, so texts that only appear later are held to the same rule.
        for (QLabel* label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
        // The label must hold the tags as ordinary characters, so the name is listed exactly as it
        // was entered.
        QVERIFY(removeRowNames(panel).contains(QStringLiteral("<b>x</b>")));

        AddCityView add(models.state.get());
        // The query itself is markup here, so the search panel is checked with such text in its
        // field.
        QTest::keyClicks(add.searchField(), QStringLiteral("<b>"));
        add.refreshNow();
        for (QLabel* label : add.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

// Provides main() with the application object the widgets need. The include after it is required
// because a class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestCityPanels)
#include "test_city_panels.moc"
