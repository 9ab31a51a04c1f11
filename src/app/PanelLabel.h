// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ClockState.h"
#include "LocationWeather.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace hourglide {

// The panel label as a live value: recomputed from both models whenever either publishes a change,
// announced only when the text really differs (the clock ticks every second, the text turns once a
// minute).
class PanelLabel final : public QObject {
    Q_OBJECT
public:
    PanelLabel(ClockState* clock, LocationWeather* weather, QObject* parent = nullptr);

    QString text() const { return m_text; }
    QString guide() const { return m_guide; }

Q_SIGNALS:
    void changed(const QString& text, const QString& guide);

private:
    void refresh();

    QPointer<ClockState> m_clock;
    QPointer<LocationWeather> m_weather;
    QString m_text;
    QString m_guide;
};

} // namespace hourglide
