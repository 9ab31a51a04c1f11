// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Renders the popover in its main states to pictures for people to compare with the design.
#include "AddCityView.h"
#include "BrandFooter.h"
#include "CityActionsMenu.h"
#include "CityList.h"
#include "CityRow.h"
#include "ClockState.h"
#include "MonthGrid.h"
#include "PopoverFixture.h"
#include "RenameCityView.h"
#include "WorkingHoursView.h"
#include "WorldClockView.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace hourglide;

class TestScreenshots final : public QObject {
    Q_OBJECT

private:
    QImage shoot(WorldClockView& view, const QString& name)
    {
        view.refreshNow();
        view.adjustSize();
        QCoreApplication::processEvents();
        view.refreshNow();
        view.adjustSize();
        const QImage image = view.grab().toImage();
        const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(path, "PNG", fastPngQuality))
            qWarning("could not write %s", qPrintable(path));
        return image;
    }

    // The whole view at the height it asks for, not the part a test screen leaves it.
    QImage shootWhole(WorldClockView& view, const QString& name)
    {
        view.refreshNow();
        QCoreApplication::processEvents();
        view.refreshNow();
        // A line that appeared inside a panel reaches the view's size hint a layout pass later.
        for (int pass = 0; pass < 3 && view.height() != view.sizeHint().height(); ++pass) {
            view.resize(WorldClockView::popoverWidth, view.sizeHint().height());
            QCoreApplication::processEvents();
        }
        const QImage image = view.grab().toImage();
        const QString path = screenshotDir() + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(path, "PNG", fastPngQuality))
            qWarning("could not write %s", qPrintable(path));
        return image;
    }

    QUuid cityNamed(const ClockState& state, const QString& name)
    {
        for (const City& city : state.cities()) {
            if (city.name == name)
                return city.id;
        }
        return {};
    }

private Q_SLOTS:
    void popoverStates()
    {
        PopoverModels models;
        models.fillWeather();
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QImage plain = shoot(view, QStringLiteral("popover-plain"));
        QCOMPARE(plain.width() / plain.devicePixelRatio(), 900);
        // Two 280-wide grids, 28 apart, inside the 16-point margin.
        QCOMPARE(view.firstGrid()->width(), 280);
        QCOMPARE(view.secondGrid()->width(), 280);
        const QPoint first = view.firstGrid()->mapTo(&view, QPoint(0, 0));
        const QPoint second = view.secondGrid()->mapTo(&view, QPoint(0, 0));
        QCOMPARE(first.x(), 16);
        QCOMPARE(second.x() - first.x(), 280 + 28);
        QCOMPARE(second.y(), first.y());

        models.state->setSliderHour(15.5);
        const QUuid newYork = cityNamed(*models.state, QStringLiteral("New York"));
        QVERIFY(!newYork.isNull());
        models.state->toggleAnchor(newYork);
        shoot(view, QStringLiteral("popover-planning"));

        view.appear();
        view.footer()->toggleAdd();
        QVERIFY(view.addPanel());
        QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("san"));
        shoot(view, QStringLiteral("popover-add"));
        // The catalog's Sydney, then the place table's further matches.
        view.addPanel()->searchField()->clear();
        QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("sydney"));
        shoot(view, QStringLiteral("popover-add-more-places"));

        view.footer()->toggleRemove();
        shoot(view, QStringLiteral("popover-remove"));

        view.appear();
        const QList<City> cities = models.state->cities();
        for (const City& city : cities)
            models.state->removeCity(city.id);
        shoot(view, QStringLiteral("popover-empty"));
    }

    // Cities that are people: Bangalore renamed Priya with her own hours, shown in the panel with
    // New York; the row's menu, both editors and the remove panel with them.
    void peopleNotJustCities()
    {
        PopoverModels models(QStringLiteral("2026-03-06T13:05:00Z")); // a Friday: Priya's day off
        models.fillWeather();
        ClockState& state = *models.state;
        const QUuid bangalore = cityNamed(state, QStringLiteral("Bangalore"));
        const QUuid newYork = cityNamed(state, QStringLiteral("New York"));
        QVERIFY(state.renameCity(bangalore, QStringLiteral("Priya")));
        WorkingHours own;
        own.startMinute = 600;
        own.endMinute = 1140;
        own.days = WorkDays::sundayToThursday();
        QVERIFY(state.setWorkingHours(bangalore, own));
        QVERIFY(state.setPinned(bangalore, true));
        QVERIFY(state.setPinned(newYork, true));
        state.addCity(QStringLiteral("Tokyo office"), QStringLiteral("Asia/Tokyo"), QStringLiteral("🇯🇵"));

        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        shootWhole(view, QStringLiteral("people-popover"));

        CityRow* row = view.cityList()->rowFor(bangalore);
        QVERIFY(row);
        QContextMenuEvent ask(QContextMenuEvent::Keyboard, row->rect().center(),
                              row->mapToGlobal(row->rect().center()));
        QApplication::sendEvent(row, &ask);
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        const QString menuPath = screenshotDir() + QStringLiteral("/people-row-menu.png");
        QVERIFY(menu->grab().save(menuPath, "PNG", fastPngQuality));
        menu->close();

        view.editCity(bangalore, CityEdit::Rename);
        auto* rename = qobject_cast<RenameCityView*>(view.editor());
        QVERIFY(rename);
        rename->nameField()->setText(QStringLiteral("   "));
        rename->apply();
        shootWhole(view, QStringLiteral("people-rename-refused"));
        rename->cancel();

        view.editCity(bangalore, CityEdit::WorkingHours);
        QVERIFY(qobject_cast<WorkingHoursView*>(view.editor()));
        shootWhole(view, QStringLiteral("people-working-hours"));

        view.setShowing(false, true);
        shootWhole(view, QStringLiteral("people-remove"));
    }

    void plannedDays()
    {
        PopoverModels models;
        models.fillWeather();
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        // Tuesday 22 October 2024 at 16:00, five days before Europe's clocks go back: the day is
        // ringed in the calendar, the planner names it, the European rows carry the mark.
        models.state->planDay(QDate(2024, 10, 22));
        models.state->setSliderHour(16.0);
        QCOMPARE(models.state->displayedMonth().date().month(), 6);
        models.state->shiftMonth(4);
        const QImage planned = shoot(view, QStringLiteral("popover-planned-day"));
        QVERIFY(!planned.isNull());
        auto* list = view.findChild<QWidget*>(QStringLiteral("cityList"));
        QVERIFY(list);
        // The whole list, also the rows the short test screen scrolls away.
        list->grab().save(screenshotDir() + QStringLiteral("/city-rows-clock-change.png"), "PNG",
                          fastPngQuality);

        // A typed time the planner cannot read: the message under the field.
        auto* field = view.findChild<QLineEdit*>(QStringLiteral("typedTimeField"));
        QVERIFY(field);
        QTest::keyClicks(field, QStringLiteral("3pm Qwertyville"));
        QTest::keyClick(field, Qt::Key_Return);
        auto* planner = view.findChild<QWidget*>(QStringLiteral("meetingPlanner"));
        shoot(view, QStringLiteral("popover-typed-time-message"));
        planner->grab().save(screenshotDir() + QStringLiteral("/planner-typed-time-message.png"), "PNG",
                             fastPngQuality);

        // A Sunday a week before the change, with Bangalore made Priya, who works Sunday to
        // Thursday: her dot is green among weekends, and the European rows carry the mark.
        ClockState& state = *models.state;
        const QUuid bangalore = cityNamed(state, QStringLiteral("Bangalore"));
        QVERIFY(state.renameCity(bangalore, QStringLiteral("Priya")));
        QVERIFY(
            state.setWorkingHours(bangalore, WorkingHours{10 * 60, 19 * 60, WorkDays::sundayToThursday()}));
        QVERIFY(state.setPinned(bangalore, true));
        state.planDay(QDate(2024, 10, 20));
        state.setSliderHour(12.0);
        shoot(view, QStringLiteral("popover-planned-own-hours"));
        QCOMPARE(view.cityList()->rowFor(bangalore)->values().dot, StatusDot::Working);
        list->grab().save(screenshotDir() + QStringLiteral("/city-rows-planned-own-hours.png"), "PNG",
                          fastPngQuality);
    }

    void shortScreens_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("height");
        // The screen's height less a 28-point panel.
        QTest::addRow("1280x720") << "1280x720" << 692;
        QTest::addRow("1366x768") << "1366x768" << 740;
        QTest::addRow("1600x1000") << "1600x1000" << 972;
    }

    // The popover as high as each screen lets it be, with the default list and with the remove panel.
    void shortScreens()
    {
        QFETCH(QString, screen);
        QFETCH(int, height);
        PopoverModels models;
        models.fillWeather();
        WorldClockView view(models.state.get(), models.fake.model.get());
        view.appear();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        for (const char* panel : {"plain", "add", "remove"}) {
            if (qstrcmp(panel, "add") == 0) {
                view.footer()->toggleAdd();
                QTest::keyClicks(view.addPanel()->searchField(), QStringLiteral("an"));
            }
            if (qstrcmp(panel, "remove") == 0)
                view.footer()->toggleRemove();
            view.refreshNow();
            QCoreApplication::processEvents();
            view.resize(WorldClockView::popoverWidth, qMin(view.sizeHint().height(), height));
            QCoreApplication::processEvents();
            const QString path = screenshotDir() + QStringLiteral("/popover-%1-%2.png").arg(screen, panel);
            if (!view.grab().save(path, "PNG", fastPngQuality))
                qWarning("could not write %s", qPrintable(path));
        }
    }
};

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
