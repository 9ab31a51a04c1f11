#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace hourglide {

class ClockState;
class CoalescedRefresh;
class LocationWeather;

// The place the user is at, its weather, sunrise and sunset, and the time there. Rows whose values
// are missing are left out.
class LocationWeatherPanel final : public QWidget {
    Q_OBJECT
public:
    LocationWeatherPanel(LocationWeather* weather, ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the models at once instead of at the end of this event-loop turn.
    void refreshNow();

private:
    void refresh();

    QPointer<LocationWeather> m_weather;
    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QLabel* m_placeName = nullptr;
    QWidget* m_weatherRow = nullptr;
    QLabel* m_weatherSymbol = nullptr;
    QLabel* m_temperature = nullptr;
    QLabel* m_description = nullptr;
    QWidget* m_sunRows = nullptr;
    QLabel* m_sunriseText = nullptr;
    QLabel* m_sunsetText = nullptr;
    QWidget* m_localTimeRow = nullptr;
    QLabel* m_localTimeText = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace hourglide
