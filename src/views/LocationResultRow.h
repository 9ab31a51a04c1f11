// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "PlaceChoice.h"

#include "ResultRow.h"

class QLabel;

namespace hourglide {

// One place offered when the user sets the location by hand: flag and name, with the division and
// country below; a click anywhere on it picks the place.
class LocationResultRow final : public ResultRow {
    Q_OBJECT
public:
    explicit LocationResultRow(QWidget* parent = nullptr);

    void setPlace(const PlaceChoice& place);
    const PlaceChoice& place() const { return m_place; }

Q_SIGNALS:
    void picked(const hourglide::PlaceChoice& place);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideTexts();

    PlaceChoice m_place;
    QLabel* m_flag = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_region = nullptr;
};

} // namespace hourglide
