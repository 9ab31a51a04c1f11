// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityActionsMenu.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

class QVBoxLayout;

namespace hourglide {

class AddCityView;
class BrandFooter;
class CalendarHeader;
class ClockState;
class CoalescedRefresh;
class CityList;
class LocationWeather;
class LocationWeatherPanel;
class MeetingPlanner;
class MonthGrid;
class RemoveCityView;
namespace ui {
class ScrollSection;
}

// The whole popover: header, calendar with the weather panel, city list, meeting planner, the add
// or remove panel on demand, and the footer. 900 wide; its height follows the content, and when it
// is given less than that (a short screen) the city list and the panel scroll inside.
class WorldClockView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int popoverWidth = 900;
    static constexpr int gridWidth = 280;
    // The least height the city list and an open panel keep when the screen is short.
    static constexpr int sectionMinimumHeight = 96;

    WorldClockView(ClockState* clock, LocationWeather* weather, QWidget* parent = nullptr);

    // Run each time the popover is shown: back to the current month and instant, no anchor, no panel,
    // no typed time.
    void appear();

    bool showingAdd() const { return m_showingAdd; }
    bool showingRemove() const { return m_showingRemove; }
    // Opens at most one of the two panels, closing an editor that is open.
    void setShowing(bool add, bool remove);

    // Opens the editor of a city's name or working hours in place of the panels. When it closes,
    // the remove panel comes back if it was open.
    void editCity(const QUuid& cityID, CityEdit edit);
    // The open editor (a RenameCityView or a WorkingHoursView); none when no editor is open.
    QWidget* editor() const { return m_editor; }

    // Redraws everything from the models at once.
    void refreshNow();

    BrandFooter* footer() const { return m_footer; }
    MonthGrid* firstGrid() const { return m_firstGrid; }
    MonthGrid* secondGrid() const { return m_secondGrid; }
    AddCityView* addPanel() const { return m_addPanel; }
    RemoveCityView* removePanel() const { return m_removePanel; }
    CityList* cityList() const { return m_cityList; }
    ui::ScrollSection* cityListScroll() const { return m_cityScroll; }
    ui::ScrollSection* panelScroll() const { return m_panelScroll; }

Q_SIGNALS:
    // The height the content asks for changed (a panel opened or closed, results or cities came or
    // went, a month with more weeks).
    void contentResized();
    // The footer's Quit and Welcome; whoever shows the view connects them.
    void quitRequested();
    void welcomeRequested();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshCalendar();
    void chainPanelFocus(QWidget* panel);
    void closeEditor();
    void editorFinished();
    void panelChanged();

    QPointer<ClockState> m_clock;
    QPointer<LocationWeather> m_weather;
    CoalescedRefresh* m_refresh = nullptr;
    bool m_showingAdd = false;
    bool m_showingRemove = false;
    int m_wantedHeight = -1;

    QVBoxLayout* m_workingArea = nullptr;
    CalendarHeader* m_calendarHeader = nullptr;
    MonthGrid* m_firstGrid = nullptr;
    MonthGrid* m_secondGrid = nullptr;
    LocationWeatherPanel* m_weatherPanel = nullptr;
    CityList* m_cityList = nullptr;
    MeetingPlanner* m_planner = nullptr;
    ui::ScrollSection* m_cityScroll = nullptr;
    QWidget* m_panelDivider = nullptr;
    ui::ScrollSection* m_panelScroll = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    AddCityView* m_addPanel = nullptr;
    RemoveCityView* m_removePanel = nullptr;
    QWidget* m_editor = nullptr;
    QUuid m_editedCity;
    CityEdit m_edit = CityEdit::Rename;
    // The remove panel was open when the editor opened: it comes back afterwards.
    bool m_editorFromRemove = false;
    BrandFooter* m_footer = nullptr;
};

} // namespace hourglide
