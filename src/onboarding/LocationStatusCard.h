// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "LocationWeather.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace hourglide {

// What the permission card shows for one permission value.
struct LocationCardContent {
    enum class Action { None, EnableLocation, OpenSettings };
    QString symbol;
    QColor symbolColor;
    QString text;
    Action action = Action::None;
};

// Not determined (0), restricted or denied (1, 2), authorized (3, 4); any other value has no card.
std::optional<LocationCardContent> locationCardContent(int authorizationStatus);

// The desktop's location-privacy settings for an XDG_CURRENT_DESKTOP value, as a program with fixed
// arguments; empty when the desktop has none. Its desktop host decides (hosts::locationSettings).
QStringList locationSettingsCommand(const QString& currentDesktop);

// The live permission card of the location page, with its space above; hidden while the value has no
// card.
class LocationStatusCard final : public QWidget {
    Q_OBJECT

public:
    explicit LocationStatusCard(LocationWeather* weather, QWidget* parent = nullptr);

private:
    void showStatus();
    void actionPressed();

    QPointer<LocationWeather> m_weather;
    LocationCardContent::Action m_action = LocationCardContent::Action::None;
    QLabel* m_symbol = nullptr;
    QLabel* m_text = nullptr;
    QPushButton* m_button = nullptr;
};

} // namespace hourglide
