// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"
#include "Clock.h"
#include "Preferences.h"
#include "SavedCityStore.h"
#include "SettingsFile.h"

#include <QDate>
#include <QDateTime>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUuid>

namespace hourglide {

// The model behind the panel label and the popover: the current instant, the user's cities in
// stored order, the anchor city, the planned meeting time and the month the calendar shows.
// Every assignment to a published field emits its change signal, even when the value is the same.
class ClockState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    Q_PROPERTY(QDateTime displayedMonth READ displayedMonth NOTIFY displayedMonthChanged)
    Q_PROPERTY(double sliderHour READ sliderHour WRITE setSliderHour NOTIFY sliderHourChanged)
    Q_PROPERTY(QList<hourglide::City> cities READ cities NOTIFY citiesChanged)
    Q_PROPERTY(QUuid anchorCityID READ anchorCityID NOTIFY anchorCityIDChanged)
    Q_PROPERTY(QDate plannedDay READ plannedDay NOTIFY plannedDayChanged)

public:
    // The preferences key of the saved list.
    static inline const QString citiesKey = prefs::savedCitiesKey;

    // Loads the saved cities and starts the one-second tick. The clock must outlive the model.
    explicit ClockState(const Clock& clock = Clock::system(), QObject* parent = nullptr);

    QDateTime now() const { return m_now; }
    QDateTime displayedMonth() const { return m_displayedMonth; }
    // Hours after the start of the planned day (today unless another day is planned) in the system
    // zone; negative: follow the current instant.
    double sliderHour() const { return m_sliderHour; }
    const QList<City>& cities() const { return m_cities; }
    // Null: the system zone is the anchor.
    QUuid anchorCityID() const { return m_anchorCityID; }
    // The local day the planner covers when it is not today; null while it covers today (the
    // current local day, which moves on at midnight). Set only while a meeting time is planned.
    QDate plannedDay() const { return m_plannedDay; }

    // A negative hour follows the current instant again, on today.
    void setSliderHour(double hour);
    // Plans a meeting on day (a date of the system calendar): a meeting time already chosen is
    // kept, else the current time of day is taken. Today's date plans today.
    void planDay(const QDate& day);
    // Plans the meeting at t: its local day, and the hours from that day's start to t.
    void planInstant(const QDateTime& t);
    // The first instant of the day the planner covers: the planned day, else today, in the system zone.
    QDateTime planningDayStart() const;
    // Whether the planner covers another day than today.
    bool isPlanningOtherDay() const;

    void tick();
    QDateTime meetingDate() const;
    int anchorOffset(const QDateTime& at) const;
    void toggleAnchor(const QUuid& id);
    void shiftMonth(int months);
    void addCity(const QString& name, const QString& timeZoneID, const QString& flag);
    // A city to add by its name, zone identifier and flag; one without a name or a known zone is
    // left out.
    struct NewCity {
        QString name;
        QString timeZoneID;
        QString flag;
    };
    // Adds them in order as one change: the list is told and saved once, not once per city.
    void addCities(const QList<NewCity>& cities);
    void removeCity(const QUuid& id);
    // Gives the city another name, tidied (CityName.h). False, changing nothing, for a name that
    // cityNameProblem refuses or an id that is not in the list.
    bool renameCity(const QUuid& id, const QString& name);
    // The city's own working hours; none, or the standard hours, give it the standard ones again.
    // False, changing nothing, for hours that are not valid or an id that is not in the list.
    bool setWorkingHours(const QUuid& id, const std::optional<WorkingHours>& hours);
    // Shows the city in the panel label, or no longer. False, changing nothing, when it would be
    // the fourth one shown (City::maxPinned) or the id is not in the list.
    bool setPinned(const QUuid& id, bool pinned);
    // How many cities the panel label shows.
    int pinnedCount() const;
    void resetPlanning();
    void loadCities();
    // Stores the list, under the change lock (SettingsFile.h). A failed save keeps the list in
    // memory; the next save that succeeds stores it.
    void saveCities();
    bool lastSaveFailed() const { return m_unsaved; }
    // Takes the stored list again if another process has changed it since this one loaded or saved
    // it. Cities still there keep their ids, so the anchor stays; changes of this process that could
    // not be saved yet are made again on top of it. Add, remove, rename, hours and pin call it
    // first, under the change lock, so no change of either process is lost.
    void reloadCitiesIfChanged();

Q_SIGNALS:
    void nowChanged();
    void displayedMonthChanged();
    void sliderHourChanged();
    void citiesChanged();
    void anchorCityIDChanged();
    void plannedDayChanged();

private:
    void setNow(const QDateTime& now);
    void setDisplayedMonth(const QDateTime& month);
    void setCities(QList<City> cities);
    void setAnchorCityID(const QUuid& id);
    // Under the change lock, takes changes made elsewhere first, then applies edit to the city with
    // id and saves, unless edit leaves it as it was. False when the city is not in the list or edit refuses
    // (returns false).
    template <typename Edit> bool editCity(const QUuid& id, Edit edit);
    void setPlannedDay(const QDate& day);
    QDate today() const;
    void startTimer();
    void startOnNextWholeSecond();
    void watchSettings();
    void watchSettingsPaths();
    // The stored list as this process shows it: the defaults when nothing usable is stored.
    QList<City> storedCities();
    void saveCities(const prefs::ChangeLock& lock);

    const Clock& m_clock;
    QDateTime m_now;
    QDateTime m_displayedMonth;
    double m_sliderHour = -1;
    QList<City> m_cities;
    QUuid m_anchorCityID;
    QDate m_plannedDay;
    QTimer m_timer{this}; // the one-second tick, a child named "tickTimer"
    SavedCityStore m_store{citiesKey};
    // The list as this process last read or wrote it, with the ids of m_cities: what m_cities was
    // made from, so a reread can tell which changes are this process's own.
    QList<City> m_storedCities;
    // The settings file and its folder (a save replaces the file), so a change made by another
    // process shows here too; several events from one save are taken together.
    QFileSystemWatcher m_settingsWatcher;
    bool m_unsaved = false; // the last save failed
    QTimer m_reloadTimer;
};

} // namespace hourglide
