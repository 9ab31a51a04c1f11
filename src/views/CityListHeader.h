// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// The column titles above the city rows.
class CityListHeader final : public QWidget {
    Q_OBJECT
public:
    explicit CityListHeader(QWidget* parent = nullptr);
};

} // namespace hourglide
