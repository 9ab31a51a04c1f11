// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityListRows.h"

#include <QAbstractButton>
#include <QPointer>

#include <array>

class QLabel;

namespace hourglide {

class ClockState;

// One city of the list: the whole row is a button that makes the city the anchor, or clears the
// anchor when it already is.
class CityRow final : public QAbstractButton {
    Q_OBJECT
public:
    explicit CityRow(ClockState* clock, QWidget* parent = nullptr);

    // Updates the cells in place; unchanged texts are left alone.
    void setValues(const CityRowValues& values);
    const CityRowValues& values() const { return m_values; }
    QUuid cityID() const { return m_values.id; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setCellText(QLabel* cell, const QString& text);
    void setSecondary(QLabel* cell, bool secondary);

    QPointer<ClockState> m_clock;
    CityRowValues m_values;
    QWidget* m_dotCell = nullptr;
    std::array<QLabel*, 8> m_cells{};
};

} // namespace hourglide
