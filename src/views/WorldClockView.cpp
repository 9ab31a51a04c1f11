// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorldClockView.h"

#include "AddCityView.h"
#include "BrandFooter.h"
#include "BrandHeader.h"
#include "CalendarDays.h"
#include "CalendarHeader.h"
#include "CityList.h"
#include "CityRow.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "Divider.h"
#include "FiveMinuteTimeEdit.h"
#include "LocationWeather.h"
#include "LocationWeatherPanel.h"
#include "MeetingPlanner.h"
#include "MonthGrid.h"
#include "PlainButton.h"
#include "RemoveCityRow.h"
#include "RemoveCityView.h"
#include "RenameCityView.h"
#include "ScrollSection.h"
#include "WorkingHoursView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QVBoxLayout>

namespace hourglide {

WorldClockView::WorldClockView(ClockState* clock, LocationWeather* weather, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_weather(weather),
      m_refresh(new CoalescedRefresh([this] { refreshCalendar(); }, this))
{
    setObjectName(QStringLiteral("worldClockView"));
    setFixedWidth(popoverWidth);
    setAutoFillBackground(true);
    // The view itself takes the focus when the popover opens, so no row starts with a focus frame
    // and the arrow keys reach the month buttons.
    setFocusPolicy(Qt::ClickFocus);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new BrandHeader(this));

    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("workingArea"));
    m_workingArea = new QVBoxLayout(area);
    m_workingArea->setContentsMargins(16, 14, 16, 14);
    m_workingArea->setSpacing(14);
    column->addWidget(area);

    m_calendarHeader = new CalendarHeader(clock, area);
    m_workingArea->addWidget(m_calendarHeader);

    auto* calendarRow = new QHBoxLayout;
    calendarRow->setSpacing(24);
    auto* grids = new QHBoxLayout;
    grids->setSpacing(28);
    m_firstGrid = new MonthGrid(gridWidth, area);
    m_secondGrid = new MonthGrid(gridWidth, area);
    m_firstGrid->setObjectName(QStringLiteral("firstMonth"));
    m_secondGrid->setObjectName(QStringLiteral("secondMonth"));
    // A day of either month plans a meeting on it.
    for (MonthGrid* grid : {m_firstGrid, m_secondGrid}) {
        connect(grid, &MonthGrid::dayActivated, this, [this](const QDate& day) {
            if (m_clock)
                m_clock->planDay(day);
        });
    }
    grids->addWidget(m_firstGrid, 0, Qt::AlignTop);
    grids->addWidget(m_secondGrid, 0, Qt::AlignTop);
    calendarRow->addLayout(grids);
    calendarRow->addStretch(1);
    m_weatherPanel = new LocationWeatherPanel(weather, clock, area);
    calendarRow->addWidget(m_weatherPanel, 0, Qt::AlignTop);
    m_workingArea->addLayout(calendarRow);

    // On a short screen the city list and the open panel give up height and scroll; the calendar,
    // the planner and the footer always stay in view.
    m_workingArea->addWidget(new ui::Divider(area));
    m_cityList = new CityList(clock);
    m_cityScroll = new ui::ScrollSection(m_cityList, sectionMinimumHeight, area);
    m_cityScroll->setObjectName(QStringLiteral("cityListScroll"));
    connect(m_cityList, &CityList::editRequested, this, &WorldClockView::editCity);
    m_workingArea->addWidget(m_cityScroll);
    m_workingArea->addWidget(new ui::Divider(area));
    m_planner = new MeetingPlanner(clock, area);
    m_workingArea->addWidget(m_planner);

    m_panelDivider = new ui::Divider(area);
    m_panelDivider->hide();
    m_workingArea->addWidget(m_panelDivider);
    auto* panelHost = new QWidget;
    m_panelLayout = new QVBoxLayout(panelHost);
    m_panelLayout->setContentsMargins(0, 0, 0, 0);
    m_panelScroll = new ui::ScrollSection(panelHost, sectionMinimumHeight, area);
    m_panelScroll->setObjectName(QStringLiteral("panelScroll"));
    m_panelScroll->hide();
    m_workingArea->addWidget(m_panelScroll);

    m_footer = new BrandFooter(this);
    column->addWidget(m_footer);
    connect(m_footer, &BrandFooter::showingChanged, this, &WorldClockView::setShowing);
    connect(m_footer, &BrandFooter::quitRequested, this, &WorldClockView::quitRequested);
    connect(m_footer, &BrandFooter::welcomeRequested, this, &WorldClockView::welcomeRequested);

    if (m_clock) {
        m_refresh->watch(m_clock.data(), &ClockState::displayedMonthChanged);
        // Today's mark moves on at midnight.
        m_refresh->watch(m_clock.data(), &ClockState::nowChanged);
        m_refresh->watch(m_clock.data(), &ClockState::plannedDayChanged);
    }
    refreshCalendar();
}

void WorldClockView::appear()
{
    if (m_clock)
        m_clock->resetPlanning();
    m_planner->clearTypedTime();
    setShowing(false, false);
    refreshNow();
    setFocus(Qt::OtherFocusReason);
}

void WorldClockView::setShowing(bool add, bool remove)
{
    // One panel at most, whoever asks.
    if (add && remove)
        remove = false;
    const bool hadEditor = m_editor != nullptr;
    closeEditor();
    const bool changed = hadEditor || add != m_showingAdd || remove != m_showingRemove;
    m_showingAdd = add;
    m_showingRemove = remove;
    m_footer->setShowing(add, remove);

    // A panel is made afresh each time it opens, so a reopened add panel starts with an empty query.
    if (add && !m_addPanel) {
        m_addPanel = new AddCityView(m_clock, m_panelScroll->widget());
        m_panelLayout->addWidget(m_addPanel);
        m_addPanel->show();
        chainPanelFocus(m_addPanel);
        m_addPanel->searchField()->setFocus(Qt::OtherFocusReason);
    } else if (!add && m_addPanel) {
        if (m_addPanel->isAncestorOf(focusWidget()))
            setFocus(Qt::OtherFocusReason);
        m_addPanel->hide();
        m_addPanel->deleteLater();
        m_addPanel = nullptr;
    }
    if (remove && !m_removePanel) {
        m_removePanel = new RemoveCityView(m_clock, m_panelScroll->widget());
        connect(m_removePanel, &RemoveCityView::editRequested, this, &WorldClockView::editCity);
        m_panelLayout->addWidget(m_removePanel);
        m_removePanel->show();
        chainPanelFocus(m_removePanel);
    } else if (!remove && m_removePanel) {
        if (m_removePanel->isAncestorOf(focusWidget()))
            setFocus(Qt::OtherFocusReason);
        m_removePanel->hide();
        m_removePanel->deleteLater();
        m_removePanel = nullptr;
    }
    m_panelDivider->setVisible(add || remove);
    m_panelScroll->setVisible(add || remove);
    m_panelScroll->verticalScrollBar()->setValue(0);
    if (changed)
        panelChanged();
}

void WorldClockView::panelChanged()
{
    // Lay out now, so that whoever hears of it reads the new height.
    m_workingArea->activate();
    layout()->activate();
    m_wantedHeight = sizeHint().height();
    Q_EMIT contentResized();
}

void WorldClockView::editCity(const QUuid& cityID, CityEdit edit)
{
    const bool fromRemove = m_showingRemove || (m_editor && m_editorFromRemove);
    // The add or remove panel makes way; the footer shows neither as open.
    setShowing(false, false);
    m_editorFromRemove = fromRemove;
    m_editedCity = cityID;
    m_edit = edit;
    QWidget* host = m_panelScroll->widget();
    QWidget* first = nullptr;
    if (edit == CityEdit::Rename) {
        auto* view = new RenameCityView(m_clock, cityID, host);
        connect(view, &RenameCityView::finished, this, &WorldClockView::editorFinished);
        first = view->nameField();
        m_editor = view;
    } else {
        auto* view = new WorkingHoursView(m_clock, cityID, host);
        connect(view, &WorkingHoursView::finished, this, &WorldClockView::editorFinished);
        first = view->startEdit();
        m_editor = view;
    }
    m_panelLayout->addWidget(m_editor);
    m_editor->show();
    chainPanelFocus(m_editor);
    m_panelDivider->show();
    m_panelScroll->show();
    m_panelScroll->verticalScrollBar()->setValue(0);
    panelChanged();
    first->setFocus(Qt::OtherFocusReason);
}

void WorldClockView::closeEditor()
{
    if (!m_editor)
        return;
    if (m_editor->isAncestorOf(focusWidget()))
        setFocus(Qt::OtherFocusReason);
    m_editor->hide();
    // Later, not now: the editor may be in the middle of its own click or key press.
    m_editor->deleteLater();
    m_editor = nullptr;
    m_panelDivider->hide();
    m_panelScroll->hide();
}

void WorldClockView::editorFinished()
{
    if (!m_editor || sender() != m_editor)
        return;
    const bool hadFocus = m_editor->isAncestorOf(focusWidget());
    const bool back = m_editorFromRemove;
    const QUuid city = m_editedCity;
    const CityEdit edit = m_edit;
    m_editorFromRemove = false;
    setShowing(false, back);
    if (!hadFocus)
        return;
    // The keyboard goes back to where the edit was asked for.
    QWidget* target = nullptr;
    if (back && m_removePanel) {
        m_removePanel->refreshNow();
        if (RemoveCityRow* row = m_removePanel->rowFor(city))
            target = edit == CityEdit::Rename ? static_cast<QWidget*>(row->renameButton())
                                              : static_cast<QWidget*>(row->hoursButton());
    } else {
        m_cityList->refreshNow();
        target = m_cityList->rowFor(city);
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

bool WorldClockView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Rows come and go (search results, cities), not only panels: whoever holds the view hears of
    // every change of the height it asks for, to grow or shrink with it.
    if (event->type() == QEvent::LayoutRequest) {
        const int wanted = sizeHint().height();
        if (wanted != m_wantedHeight) {
            m_wantedHeight = wanted;
            Q_EMIT contentResized();
        }
    }
    return handled;
}

void WorldClockView::keyPressEvent(QKeyEvent* event)
{
    // Escape closes an open editor or panel first; with none open it goes on to close the popover.
    if (event->key() == Qt::Key_Escape && m_editor) {
        if (auto* rename = qobject_cast<RenameCityView*>(m_editor))
            rename->cancel();
        else if (auto* hours = qobject_cast<WorkingHoursView*>(m_editor))
            hours->cancel();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && (m_showingAdd || m_showingRemove)) {
        setShowing(false, false);
        setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WorldClockView::chainPanelFocus(QWidget* panel)
{
    // A panel is made after the footer, so Tab would reach it last; it belongs after the planner.
    QWidget* previous = m_planner->findChild<QSlider*>();
    QList<QWidget*> inPanel;
    for (QWidget* w = panel->nextInFocusChain(); w != panel && panel->isAncestorOf(w);
         w = w->nextInFocusChain())
        inPanel.append(w);
    for (QWidget* w : inPanel) {
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void WorldClockView::refreshNow()
{
    m_refresh->flush();
    m_cityList->refreshNow();
    m_planner->refreshNow();
    m_weatherPanel->refreshNow();
    if (m_addPanel)
        m_addPanel->refreshNow();
    if (m_removePanel)
        m_removePanel->refreshNow();
}

void WorldClockView::refreshCalendar()
{
    if (!m_clock)
        return;
    const QDateTime month = m_clock->displayedMonth();
    const QDateTime now = m_clock->now();
    const int before = m_firstGrid->rowCount() * 100 + m_secondGrid->rowCount();
    const QDate planned = m_clock->isPlanningOtherDay() ? m_clock->plannedDay() : QDate();
    m_firstGrid->setMonth(month, now, planned);
    m_secondGrid->setMonth(calendar::followingMonth(month), now, planned);
    if (before != m_firstGrid->rowCount() * 100 + m_secondGrid->rowCount())
        Q_EMIT contentResized();
}

} // namespace hourglide
