// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace hourglide {

class ClockState;
class CoalescedRefresh;
class LocationWeather;
class ManualLocationControls;

// The place the user is at, its weather, sunrise and sunset, and the time there. Rows whose values
// are missing are left out.
class LocationWeatherPanel final : public QWidget {
    Q_OBJECT
public:
    LocationWeatherPanel(LocationWeather* weather, ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the models at once instead of at the end of this event-loop turn.
    void refreshNow();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A symbol image drawn for the screen it is on; no colour means the secondary text colour.
    struct Symbol {
        QLabel* label;
        QString name;
        std::optional<QColor> color;
        qreal pixelSize;
        QFont::Weight weight;
    };

    void refresh();
    QLabel* addSymbol(const QString& name, std::optional<QColor> color, qreal pixelSize, QFont::Weight weight,
                      QWidget* parent);
    void drawSymbols();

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
    ManualLocationControls* m_manualLocation = nullptr;
    std::vector<Symbol> m_symbols;
};

} // namespace hourglide
