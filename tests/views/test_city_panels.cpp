// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The add and remove panels: searching as the user types, at most eight rows, adding clears the
// query and keeps the field's focus, removing at once, and names shown as plain text.
#include "AddCityResultRow.h"
#include "AddCityView.h"
#include "CitySearch.h"
#include "ClockState.h"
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

bool shown(const AddCityView& panel, const char* name)
{
    auto* label = panel.findChild<QLabel*>(QString::fromLatin1(name));
    return label && label->isVisibleTo(&panel);
}

QStringList removeRowNames(RemoveCityView& panel)
{
    panel.adjustSize();
    QList<RemoveCityRow*> rows;
    for (RemoveCityRow* row : panel.findChildren<RemoveCityRow*>()) {
        if (row->isVisibleTo(&panel))
            rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->y() < b->y(); });
    QStringList names;
    for (RemoveCityRow* row : rows)
        names.append(row->findChild<QLabel*>(QStringLiteral("name"))->text());
    return names;
}

} // namespace

class TestCityPanels final : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QTest::keyClicks(panel.searchField(), query);
        panel.refreshNow();
        QTEST(shown(panel, "searchHint"), "hint");
        QTEST(shown(panel, "noMatches"), "noMatches");
        const QList<AddCityResultRow*> rows = visibleRows(panel);
        QTEST(int(rows.size()), "rows");

        // Rows follow the catalog search's order.
        const QList<CityChoice> matches = searchCatalog(query);
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(rows[i]->choice().id, matches[i].id);
        if (query == QLatin1String("a"))
            QVERIFY(matches.size() > AddCityView::maxResults);
    }

    void typingKeepsRowsOfTheSameEntry()
    {
        PopoverModels models;
        AddCityView panel(models.state.get());
        QTest::keyClicks(panel.searchField(), QStringLiteral("san"));
        panel.refreshNow();
        AddCityResultRow* first = visibleRows(panel).value(0);
        QVERIFY(first);
        const QUuid id = first->choice().id;
        QTest::keyClicks(panel.searchField(), QStringLiteral(" f"));
        panel.refreshNow();
        QCOMPARE(visibleRows(panel).value(0), first);
        QCOMPARE(first->choice().id, id);
    }

    void addingAppendsClearsAndKeepsFocus()
    {
        PopoverModels models;
        const qsizetype before = models.state->cities().size();
        AddCityView panel(models.state.get());
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        panel.searchField()->setFocus();
        QTest::keyClicks(panel.searchField(), QStringLiteral("tokyo"));
        panel.refreshNow();
        const QList<AddCityResultRow*> rows = visibleRows(panel);
        QCOMPARE(rows.size(), 1);
        const QString shownName = rows.first()->findChild<QLabel*>(QStringLiteral("displayName"))->text();
        QCOMPARE(shownName, displayName(rows.first()->choice()));

        QTest::mouseClick(rows.first(), Qt::LeftButton);
        QCOMPARE(models.state->cities().size(), before + 1);
        const City added = models.state->cities().last();
        QCOMPARE(added.name, QStringLiteral("Tokyo"));
        QCOMPARE(time::identifierOf(added.timeZone), QStringLiteral("Asia/Tokyo"));
        QCOMPARE(added.flag, QStringLiteral("🇯🇵"));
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

    void removePanelListsStoredOrderAndRemovesAtOnce()
    {
        PopoverModels models;
        models.state->addCity(QStringLiteral("Auckland"), QStringLiteral("Pacific/Auckland"),
                              QStringLiteral("🇳🇿"));
        models.state->addCity(QStringLiteral("Honolulu"), QStringLiteral("Pacific/Honolulu"),
                              QStringLiteral("🇺🇸"));
        RemoveCityView panel(models.state.get());
        panel.refreshNow();
        QStringList expected;
        for (const City& city : models.state->cities())
            expected.append(city.name);
        // Stored order, not offset order: Honolulu (west of everything) stays last.
        QCOMPARE(removeRowNames(panel), expected);
        QCOMPARE(removeRowNames(panel).last(), QStringLiteral("Honolulu"));

        const City victim = models.state->cities().at(1);
        RemoveCityRow* row = nullptr;
        for (RemoveCityRow* r : panel.findChildren<RemoveCityRow*>()) {
            if (r->cityID() == victim.id)
                row = r;
        }
        QVERIFY(row);
        QCOMPARE(row->removeButton()->text(), QStringLiteral("Remove"));
        QTest::mouseClick(row->removeButton(), Qt::LeftButton);
        QVERIFY(std::none_of(models.state->cities().begin(), models.state->cities().end(),
                             [&](const City& c) { return c.id == victim.id; }));
        panel.refreshNow();
        expected.removeAt(1);
        QCOMPARE(removeRowNames(panel), expected);

        // Everything removed: only the title is left.
        const QList<City> rest = models.state->cities();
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
        QVERIFY(!labels.isEmpty());
        for (QLabel* label : labels)
            QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(removeRowNames(panel).contains(QStringLiteral("<b>x</b>")));

        AddCityView add(models.state.get());
        QTest::keyClicks(add.searchField(), QStringLiteral("<b>"));
        add.refreshNow();
        for (QLabel* label : add.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(TestCityPanels)
#include "test_city_panels.moc"
