// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// What a screen reader finds in the popover: every control and painted element by role and name,
// built from the texts the views draw; and the working-hours dot's tooltip.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "BuildConfig.h"
#include "CityRow.h"
#include "LocationWeatherPanel.h"
#include "OverlapBar.h"
#include "OverlapCounts.h"
#include "PopoverFixture.h"
#include "WorldClockView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QHelpEvent>
#include <QLineEdit>
#include <QToolTip>
#include <QtTest>

using namespace hourglide;

namespace {

// A copy of one accessible object's texts and state, taken at reading time. Holding values instead
// of the interface lets a list of nodes outlive its widgets, which popoverTree needs because its
// view is gone once it returns.
struct Node {
    QAccessible::Role role;
    QString name;
    QString description;
    bool checked;
    bool visible;
};

// Walks depth first and appends a node before its children, so the list is in reading order with
// parents ahead of what they contain. The recursion ends at nodes without children.
void collect(QAccessibleInterface* node, QList<Node>& out)
{
    // A null or invalid interface is dropped together with everything below it, so the caller may
    // pass the result of child() or of a failed query unchecked.
    if (!node || !node->isValid())
        return;
    // Invisible nodes are recorded too, with visible set to false, instead of being skipped. That
    // lets a test read a view it never shows, and lets placeResultsSpeakTheirWholeName excuse a
    // hidden button that has no name.
    out.append({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Description),
                bool(node->state().checked), !node->state().invisible});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

QList<Node> accessibleTree(QWidget& root)
{
    QList<Node> nodes;
    // A widget without an accessible interface gives an empty list here, not a crash, because
    // collect() turns null away.
    collect(QAccessible::queryAccessibleInterface(&root), nodes);
    return nodes;
}

// The description of the first node with that role and name, or a null string when there is none.
std::optional<Node> find(const QList<Node>& nodes, QAccessible::Role role, const QString& name)
{
    // Role and the complete name must both match exactly, and the earliest match in reading order
    // wins. A name that differs by one comma counts as absent, which is how the tests pin down the
    // spoken wording.
    for (const Node& node : nodes) {
        if (node.role == role && node.name == name)
            return node;
    }
    return std::nullopt;
}

} // namespace

class TestAccessibility final : public QObject {
    Q_OBJECT

private:
    // The tree of the shown popover at that instant with that panel open, read once for all the
    // rows that look into it: building and showing the whole popover is the slow part.
    QList<Node> popoverTree(const QString& instant, const QString& panel)
    {
        // The panel is part of the key because it changes the tree: with no panel the key is
        // "2024-06-12T08:30:00Z/", with the remove panel it ends in "/remove".
        const QString key = instant + QLatin1Char('/') + panel;
        if (const auto cached = m_trees.constFind(key); cached != m_trees.cend())
            return *cached;
        // The models are declared before the view so that they are destroyed after it; the view is
        // given raw pointers into them.
        PopoverModels models(instant);
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        if (panel == QLatin1String("remove"))
            view.footer()->toggleRemove();
        // The query is typed before the refresh and the reading below, so that the tree includes
        // the search results for "zagreb" as well as the field.
        if (panel == QLatin1String("add")) {
            view.footer()->toggleAdd();
            QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("zagreb"));
        }
        view.refreshNow();
        view.show();
        // A window that never gets exposed yields an empty list, and that failure is not cached,
        // so the next row with the same key builds the popover again. popoverElements turns the
        // empty list into a failed check.
        if (!QTest::qWaitForWindowExposed(&view))
            return {};
        const QList<Node> nodes = accessibleTree(view);
        m_trees.insert(key, nodes);
        return nodes;
    }

    // Filled by popoverTree and kept for the life of the test object, which Qt Test uses for every
    // row. The seventeen rows of popoverElements share four keys: Wednesday with no panel, with
    // "remove" and with "add", and Saturday with no panel.
    QHash<QString, QList<Node>> m_trees;

private Q_SLOTS:
    void popoverElements_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("panel");
        // The role travels as a plain int, which QFETCH can read without a registered metatype;
        // popoverElements casts it back to QAccessible::Role before searching.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // Local time in these rows is Zagreb's, two hours ahead of UTC in June, so 08:30Z is 10:30
        // on the popover's clock. The offsets spoken for the other cities are relative to that.
        const QString wednesday = QStringLiteral("2024-06-12T08:30:00Z");
        const QString saturday = QStringLiteral("2024-06-15T08:30:00Z");
        const int button = QAccessible::Button;
        const int cell = QAccessible::Cell;
        // 08:30Z is 14:00 at UTC+5:30, which is 3:30 hours ahead of the local UTC+2, hence
        // "+3:30h" and not the offset from UTC.
        QTest::addRow("city row in working hours")
            << wednesday << "" << button
            << "Bangalore, Today, 14:00, 2:00 PM, Asia/Kolkata, +3:30h, in working hours"
            << "Press to make this city the anchor";
        // 08:30Z is 01:30 in San Francisco at UTC-7, nine hours behind local time. It is still the
        // same date there, so the day reads "Today".
        QTest::addRow("city row at night")
            << wednesday << "" << button
            << "San Francisco, Today, 01:30, 1:30 AM, America/Los_Angeles, -9h, outside working hours"
            << "Press to make this city the anchor";
        // 10:30 would be a working hour on a weekday, but 15 June 2024 is a Saturday, so the row
        // must say "weekend" and add the weekday to "Today".
        QTest::addRow("city row on a weekend")
            << saturday << "" << button
            << "Zagreb, Today (Sat), 10:30, 10:30 AM, Europe/Zagreb, local, weekend"
            << "Press to make this city the anchor";
        QTest::addRow("today's cell") << wednesday << "" << cell << "Wednesday 12 June 2024, today"
                                      << "";
        // 1 June 2024 is a Saturday, so a June grid with weeks from Monday begins on 27 May. The
        // suffix tells a listener that this day lies outside the month being shown.
        QTest::addRow("a day of the previous month")
            << wednesday << "" << cell << "Monday 27 May 2024, not in June 2024"
            << "";
        // June 2024 ends on a Sunday, so its last week has no days of July to fill. 1 July is
        // therefore met in its own month and carries no "not in" suffix.
        QTest::addRow("the same day in the second grid") << wednesday << "" << cell << "Monday 1 July 2024"
                                                         << "";
        // 1 January 2024 is a Monday and starts week 1; 10 June is day 162 of that year, so its
        // week is 161 / 7 + 1 = 24.
        QTest::addRow("week number") << wednesday << "" << int(QAccessible::StaticText) << "week 24"
                                     << "";
        // The arrows are named after the month they lead to, here the neighbours of June, so the
        // name depends on the instant.
        QTest::addRow("previous month arrow") << wednesday << "" << button << "Previous month, May 2024"
                                              << "";
        QTest::addRow("next month arrow") << wednesday << "" << button << "Next month, July 2024"
                                          << "";
        QTest::addRow("overlap cell") << wednesday << "" << cell << "14:00, 9 of 14 cities in working hours"
                                      << "";
        // The name stays fixed and the time is in the description. "current" means that no other
        // hour was chosen; sliderDescriptionFollowsThePlan covers the "planning" form.
        QTest::addRow("slider reads the time")
            << wednesday << "" << int(QAccessible::Slider) << "Meeting start"
            << "10:30, current";
        QTest::addRow("copy button") << wednesday << "" << button << "Copy times"
                                     << "";
        // Host and address come from the same sources the application uses, so this row keeps
        // matching when the build is configured with another address.
        QTest::addRow("web-site link")
            << wednesday << "" << int(QAccessible::Link) << BrandFooter::websiteHost()
            << "Opens " + QString::fromUtf8(build::websiteUrl) + " in the browser";
        QTest::addRow("brand mark") << wednesday << "" << int(QAccessible::Graphic) << "Hourglide"
                                    << "";
        QTest::addRow("remove button names its city") << wednesday << "remove" << button << "Remove Bangalore"
                                                      << "";
        // The name is what the row displays, while the zone is spoken in the description. The
        // match is on the button role, so the search field holding "zagreb" cannot satisfy it.
        QTest::addRow("search result reads its display name")
            << wednesday << "add" << button << "Zagreb, Croatia"
            << "Adds Zagreb, Europe/Zagreb";
        QTest::addRow("search field")
            << wednesday << "add" << int(QAccessible::EditableText) << "Search cities"
            << "Search by city or country (e.g. Tokyo, India, Sydney)";
    }

    void popoverElements()
    {
        QFETCH(QString, instant);
        QFETCH(QString, panel);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const QList<Node> nodes = popoverTree(instant, panel);
        QVERIFY(!nodes.isEmpty());
        const std::optional<Node> node = find(nodes, QAccessible::Role(role), name);
        // A missing node is most often a small difference in wording, so the whole tree is logged
        // before the check below fails and ends the function.
        if (!node) {
            for (const Node& n : nodes)
                qInfo() << n.role << n.name << n.description;
        }
        QVERIFY2(node, qPrintable(name));
        QCOMPARE(node->description, description);
    }

    // Buttons that all said "Remove" could not be told apart by ear. The view is read without
    // being shown, which works because collect() also records invisible nodes.
    void everyRemoveButtonHasItsOwnName()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.footer()->toggleRemove();
        view.refreshNow();
        QStringList names;
        for (const Node& node : accessibleTree(view)) {
            if (node.name.startsWith(QLatin1String("Remove ")) && node.role == QAccessible::Button)
                names.append(node.name);
        }
        // The count is compared with the city list first, because uniqueness alone would also hold
        // for an empty list. The set then drops duplicates, so two equal names would make it
        // smaller than the list.
        QCOMPARE(names.size(), models.state->cities().size());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // The place rows elide their texts to the panel's width; what is spoken is always the whole of it.
    void placeResultsSpeakTheirWholeName_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addRow("set location: division and country") << "weather"
                                                            << "darwin"
                                                            << "Darwin, Northern Territory, Australia"
                                                            << "Sets the location to Darwin";
        QTest::addRow("set location: a long name in the narrow panel")
            << "weather"
            << "st. john's"
            << "St. John's, Newfoundland and Labrador, Canada"
            << "Sets the location to St. John's";
        // The same place is described differently by what pressing it does: the add panel names
        // the zone the new city would get, the weather panel just the place.
        QTest::addRow("more places in the add panel") << "add"
                                                      << "darwin"
                                                      << "Darwin, Northern Territory, Australia"
                                                      << "Adds Darwin, Australia/Darwin";
    }

    void placeResultsSpeakTheirWholeName()
    {
        QFETCH(QString, panel);
        QFETCH(QString, query);
        QFETCH(QString, name);
        QFETCH(QString, description);
        PopoverModels models;
        // Declared after the models, so the widget under test is destroyed first, while the
        // objects behind its raw pointers still exist.
        std::unique_ptr<QWidget> root;
        if (panel == QLatin1String("weather")) {
            // The fake has to be replaced before the panel is built: the panel receives the
            // model's raw pointer, and assigning a new fake afterwards would leave it pointing at
            // a destroyed model.
            models.fake = makeFakeLocationWeather(LocationWeather::Denied);
            models.fake.model->start();
            auto weather =
                std::make_unique<LocationWeatherPanel>(models.fake.model.get(), models.state.get());
            weather->refreshNow();
            auto* setLocation = weather->findChild<QAbstractButton*>(QStringLiteral("setLocationButton"));
            QVERIFY(setLocation);
            QTest::mouseClick(setLocation, Qt::LeftButton);
            // Looked up after the click on the button, since the search field belongs to the state
            // that the click opens.
            auto* field = weather->findChild<QLineEdit*>(QStringLiteral("locationSearchField"));
            QVERIFY(field);
            QTest::keyClicks(field, query);
            weather->refreshNow();
            root = std::move(weather);
        } else {
            auto add = std::make_unique<AddCityView>(models.state.get());
            QTest::keyClicks(add->searchField(), query);
            add->refreshNow();
            root = std::move(add);
        }
        // The widget must be on screen before the tree is read; the check for nameless buttons at
        // the end looks at visible nodes alone and would otherwise have nothing to test.
        root->show();
        QVERIFY(QTest::qWaitForWindowExposed(root.get()));

        const QList<Node> nodes = accessibleTree(*root);
        const std::optional<Node> node = find(nodes, QAccessible::Button, name);
        if (!node) {
            for (const Node& n : nodes)
                qInfo() << n.role << n.name << n.description;
        }
        QVERIFY2(node, qPrintable(name));
        QCOMPARE(node->description, description);
        // No shown row is left for a screen reader to announce as a bare "button".
        for (const Node& n : nodes)
            QVERIFY2(n.role != QAccessible::Button || !n.visible || !n.name.isEmpty(),
                     qPrintable(n.description));
    }

    void overlapBarIsATableOf24Hours()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.refreshNow();
        auto* bar = view.findChild<OverlapBar*>();
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(table->role(), QAccessible::Table);
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 1);
        QCOMPARE(cells->columnCount(), 24);
        QCOMPARE(table->childCount(), 24);
        // The links are checked in both directions, from table to cell and back, because a screen
        // reader moves either way. Hour and column index are the same number, 0 to 23.
        for (int hour = 0; hour < 24; ++hour) {
            QAccessibleInterface* cell = cells->cellAt(0, hour);
            QCOMPARE(cell->role(), QAccessible::Cell);
            QCOMPARE(cell->parent(), table);
            QCOMPARE(table->indexOfChild(cell), hour);
            // The expected text is built with the function that overlapCellTexts checks against
            // literals, so this comparison is about the wiring: cell number hour must speak the
            // count the bar holds for that hour.
            QCOMPARE(cell->text(QAccessible::Name),
                     overlapCellSpokenText(hour, bar->counts()[hour], int(models.state->cities().size())));
            QCOMPARE(cell->tableCellInterface()->columnIndex(), hour);
        }
        // Adding a city is heard at once.
        models.state->addCity(QStringLiteral("Tokyo"), QStringLiteral("Asia/Tokyo"), QString());
        view.refreshNow();
        // The table interface fetched before the change is used again on purpose: its cells must
        // read the counts afresh, not keep old texts. Just the ending is compared, as the total
        // going from 14 to 15 is the point and not how many cities work at 03:00.
        QVERIFY(cells->cellAt(0, 3)
                    ->text(QAccessible::Name)
                    .endsWith(QLatin1String(" of 15 cities in working hours")));
    }

    void overlapCellTexts_data()
    {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("cities");
        QTest::addColumn<QString>("text");
        QTest::addRow("the example") << 15 << 9 << 14 << "15:00, 9 of 14 cities in working hours";
        QTest::addRow("midnight, nobody") << 0 << 0 << 14 << "00:00, 0 of 14 cities in working hours";
        // A total of one takes the singular "city", and the hour is padded to two digits.
        QTest::addRow("one city") << 9 << 1 << 1 << "09:00, 1 of 1 city in working hours";
        // An empty city list still gives a full sentence, in the plural, instead of an empty text.
        QTest::addRow("no cities") << 23 << 0 << 0 << "23:00, 0 of 0 cities in working hours";
    }

    void overlapCellTexts()
    {
        QFETCH(int, hour);
        QFETCH(int, count);
        QFETCH(int, cities);
        QFETCH(QString, text);
        QCOMPARE(overlapCellSpokenText(hour, count, cities), text);
    }

    void sliderDescriptionFollowsThePlan()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        // The slider counts in fractional hours: 15.5 is 15 hours and 0.5 × 60 = 30 minutes,
        // spoken as 15:30.
        models.state->setSliderHour(15.5);
        view.refreshNow();
        // Checked on its own first, because the next statement dereferences the optional that
        // find() returns.
        QVERIFY(find(accessibleTree(view), QAccessible::Slider, QStringLiteral("Meeting start")));
        QCOMPARE(
            find(accessibleTree(view), QAccessible::Slider, QStringLiteral("Meeting start"))->description,
            QStringLiteral("15:30, planning"));
    }

    void anchorRowSaysSo()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        for (const City& city : models.state->cities()) {
            if (city.name == QLatin1String("London"))
                models.state->toggleAnchor(city.id);
        }
        view.refreshNow();
        // London is at UTC+1 in June, so 08:30Z reads 09:30. The word "anchor" stands where other
        // rows speak their offset or "local", and the description changes because a second press
        // clears the anchor.
        const auto row =
            find(accessibleTree(view), QAccessible::Button,
                 QStringLiteral("London, Today, 09:30, 9:30 AM, Europe/London, anchor, in working hours"));
        QVERIFY(row);
        QCOMPARE(row->description, QStringLiteral("Anchor city; press to clear the anchor"));
    }

    void dotTooltip_data()
    {
        QTest::addColumn<QString>("instant");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("tip");
        QTest::addRow("working") << "2024-06-12T08:30:00Z"
                                 << "Zagreb"
                                 << "In working hours";
        QTest::addRow("night") << "2024-06-12T08:30:00Z"
                               << "San Francisco"
                               << "Outside working hours";
        QTest::addRow("weekend") << "2024-06-15T08:30:00Z"
                                 << "Zagreb"
                                 << "Weekend";
    }

    void dotTooltip()
    {
        QFETCH(QString, instant);
        QFETCH(QString, city);
        QFETCH(QString, tip);
        PopoverModels models(instant);
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.refreshNow();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        CityRow* row = nullptr;
        // Rows are matched by the city name in their values, since the test has no id at hand; the
        // QVERIFY below catches a name that matches none.
        for (CityRow* candidate : view.findChildren<CityRow*>()) {
            if (candidate->values().name == city)
                row = candidate;
        }
        QVERIFY(row);
        // Over the dot: its meaning; the dot itself is drawn in the row's colour as before.
        const QPoint dot(8, row->height() / 2);
        // The event carries the point twice, in the row's coordinates and in global ones. Sending
        // it straight to the row avoids moving the pointer and waiting for the hover delay.
        QHelpEvent help(QEvent::ToolTip, dot, row->mapToGlobal(dot));
        QApplication::sendEvent(row, &help);
        QTRY_COMPARE(QToolTip::text(), tip);
        // The tooltip is shared by the whole application, so it is dismissed here before the next
        // row compares its text.
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
