// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

class LocationWeather;

// Page 1: why Hourglide asks for the location, with the live permission card.
class LocationAccessPage final : public QWidget {
    Q_OBJECT

public:
    explicit LocationAccessPage(LocationWeather* weather, QWidget* parent = nullptr);
};

} // namespace hourglide
