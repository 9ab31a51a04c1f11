// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "CityActionsMenu.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QVBoxLayout;

namespace hourglide {

class ClockState;
class CityListHeader;
class CityRow;
class CoalescedRefresh;

// The table of the user's cities, west to east at the displayed instant, or a short note when the
// list is empty. Rows are kept per city id across redraws, so a tick only updates texts.
class CityList final : public QWidget {
    Q_OBJECT
public:
    explicit CityList(ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the model at once instead of at the end of this event-loop turn.
    void refreshNow();
    // The row of a city; none when the city has no row.
    CityRow* rowFor(const QUuid& cityID) const { return m_rows.value(cityID); }

Q_SIGNALS:
    // Chosen in a row's menu.
    void editRequested(const QUuid& cityID, hourglide::CityEdit edit);

private:
    void refresh();
    void setRowOrder(const QList<CityRow*>& rows);

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QWidget* m_emptyState = nullptr;
    QWidget* m_table = nullptr;
    QVBoxLayout* m_tableLayout = nullptr;
    CityListHeader* m_header = nullptr;
    QHash<QUuid, CityRow*> m_rows;
    QList<CityRow*> m_order;
};

} // namespace hourglide
