// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityActionsMenu.h"
#include "CityListRows.h"

#include <QAbstractButton>
#include <QPointer>

#include <array>

class QLabel;

namespace hourglide {

class ClockState;

// One city of the list: the whole row is a button that makes the city the anchor, or clears the
// anchor when it already is. Its context menu (right click, the Menu key, Shift+F10, or the "show
// menu" action of a screen reader) holds what can be done to the city.
class CityRow final : public QAbstractButton {
    Q_OBJECT
public:
    explicit CityRow(ClockState* clock, QWidget* parent = nullptr);

    // Updates the cells in place; unchanged texts are left alone.
    void setValues(const CityRowValues& values);
    const CityRowValues& values() const { return m_values; }
    QUuid cityID() const { return m_values.id; }

Q_SIGNALS:
    // Chosen in the row's menu: rename the city or edit its working hours.
    void editRequested(const QUuid& cityID, hourglide::CityEdit edit);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void setCellText(QLabel* cell, const QString& text);
    void setSecondary(QLabel* cell, bool secondary);

    QPointer<ClockState> m_clock;
    CityRowValues m_values;
    QWidget* m_dotCell = nullptr;
    // After the offset: the mark of a coming change of the clocks, painted by the row.
    QWidget* m_changeCell = nullptr;
    std::array<QLabel*, 8> m_cells{};
};

} // namespace hourglide
