// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// The popover on short screens: it takes the height it is given, the city list and the open panel
// scroll inside, and the calendar, the planner and the footer stay whole and in view.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "MeetingPlanner.h"
#include "MonthGrid.h"
#include "PopoverFixture.h"
#include "RemoveCityView.h"
#include "ScrollSection.h"
#include "WorldClockView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

using namespace hourglide;

namespace {

// Whether all of widget lies inside view's rectangle, and none of it is clipped by a scroll area.
bool wholeInView(const QWidget* widget, const QWidget* view)
{
    const QRect rect(widget->mapTo(view, QPoint(0, 0)), widget->size());
    return widget->isVisible() && view->rect().contains(rect);
}

} // namespace

class TestPopoverFit final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shortScreens_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("panel");
        // The screens' heights less a 28-point panel.
        for (const int height : {692, 740, 972}) {
            for (const char* panel : {"none", "add", "remove"})
                QTest::addRow("%d high, %s", height, panel) << height << QString::fromLatin1(panel);
        }
    }

    void shortScreens()
    {
        QFETCH(int, height);
        QFETCH(QString, panel);
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        if (panel == QLatin1String("add"))
            view.footer()->toggleAdd();
        if (panel == QLatin1String("remove"))
            view.footer()->toggleRemove();
        if (view.addPanel())
            QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("a"));
        view.refreshNow();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();

        const int wanted = view.sizeHint().height();
        QVERIFY(view.minimumSizeHint().height() <= 692);
        view.resize(WorldClockView::popoverWidth, qMin(wanted, height));
        QCoreApplication::processEvents();

        // Everything but the two scrolling parts is whole and in view.
        QVERIFY(wholeInView(view.footer(), &view));
        QVERIFY(wholeInView(view.findChild<MeetingPlanner*>(), &view));
        QVERIFY(wholeInView(view.firstGrid(), &view));
        QCOMPARE(view.footer()->mapTo(&view, QPoint(0, view.footer()->height())).y(), view.height());

        // What does not fit scrolls; with room to spare nothing does.
        ui::ScrollSection* cities = view.cityListScroll();
        ui::ScrollSection* panelArea = view.panelScroll();
        QVERIFY(wholeInView(cities, &view));
        QCOMPARE(panelArea->isVisible(), panel != QLatin1String("none"));
        if (panelArea->isVisible())
            QVERIFY(wholeInView(panelArea, &view));
        const bool scrolls = cities->isScrolling() || (panelArea->isVisible() && panelArea->isScrolling());
        QCOMPARE(scrolls, wanted > height);
        if (wanted <= height) {
            QCOMPARE(cities->height(), cities->widget()->height());
            return;
        }
        // Both keep a useful height, and the bar of a scrolling part is there to drag.
        QVERIFY(cities->height() >= WorldClockView::sectionMinimumHeight);
        if (panelArea->isVisible())
            QVERIFY(panelArea->height() >= WorldClockView::sectionMinimumHeight);
        for (ui::ScrollSection* section : {cities, panelArea}) {
            if (section->isScrolling())
                QVERIFY(section->verticalScrollBar()->isVisible());
        }
    }

    void tabKeepsTheFocusedRowInView()
    {
        PopoverModels models;
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.footer()->toggleRemove();
        view.refreshNow();
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        view.resize(WorldClockView::popoverWidth, 692);
        QCoreApplication::processEvents();
        ui::ScrollSection* panelArea = view.panelScroll();
        QVERIFY(panelArea->isScrolling());

        // The last "Remove" button is out of view; reaching it with the keyboard scrolls to it.
        const QList<QAbstractButton*> removes =
            view.removePanel()->findChildren<QAbstractButton*>(QStringLiteral("removeButton"));
        QVERIFY(removes.size() > 4);
        QAbstractButton* last = removes.first();
        for (QAbstractButton* button : removes) {
            if (button->mapTo(view.removePanel(), QPoint()).y() >
                last->mapTo(view.removePanel(), QPoint()).y())
                last = button;
        }
        QVERIFY(!panelArea->viewport()->rect().contains(
            QRect(last->mapTo(panelArea->viewport(), QPoint()), last->size())));
        removes.first()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80 && !last->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(last->hasFocus());
        QVERIFY(panelArea->viewport()->rect().contains(
            QRect(last->mapTo(panelArea->viewport(), QPoint()), last->size())));
    }
};

QTEST_MAIN(TestPopoverFit)
#include "test_popover_fit.moc"
