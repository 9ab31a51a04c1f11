// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelLabel.h"

#include "ClockState.h"
#include "LocationWeather.h"
#include "MenuBarLabel.h"

namespace hourglide {

PanelLabel::PanelLabel(ClockState* clock, LocationWeather* weather, QObject* parent)
    : QObject(parent), m_clock(clock), m_weather(weather)
{
    connect(clock, &ClockState::nowChanged, this, &PanelLabel::refresh);
    // A city pinned, unpinned or renamed changes the label at once, not at the next minute.
    connect(clock, &ClockState::citiesChanged, this, &PanelLabel::refresh);
    connect(weather, &LocationWeather::localTimeZoneIDChanged, this, &PanelLabel::refresh);
    refresh();
}

void PanelLabel::refresh()
{
    if (!m_clock)
        return;
    const std::optional<QString> zone = m_weather ? m_weather->localTimeZoneID() : std::nullopt;
    const QString text = MenuBarLabel::text(m_clock.data(), zone);
    if (text == m_text)
        return;
    m_text = text;
    m_guide = labelGuide(text);
    Q_EMIT changed(m_text, m_guide);
}

} // namespace hourglide
