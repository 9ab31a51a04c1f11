// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityChoice.h"

#include "ResultRow.h"

class QLabel;

namespace hourglide {

// One catalog match in the add panel: flag, "City, Region, Country" and the zone; a click anywhere
// on it picks the entry.
class AddCityResultRow final : public ResultRow {
    Q_OBJECT
public:
    explicit AddCityResultRow(QWidget* parent = nullptr);

    void setChoice(const CityChoice& choice);
    const CityChoice& choice() const { return m_choice; }

Q_SIGNALS:
    void picked(const hourglide::CityChoice& choice);

private:
    CityChoice m_choice;
    QLabel* m_flag = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_zone = nullptr;
};

} // namespace hourglide
