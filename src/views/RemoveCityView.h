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
class CoalescedRefresh;
class RemoveCityRow;

// The inline panel that lists the user's cities in stored order, each with "Rename…", "Working
// hours…", "Show in panel" and a "Remove" button.
class RemoveCityView final : public QWidget {
    Q_OBJECT
public:
    explicit RemoveCityView(ClockState* clock, QWidget* parent = nullptr);

    // Redraws from the model at once instead of at the end of this event-loop turn.
    void refreshNow();
    // The row of a city; none when the city has no row.
    RemoveCityRow* rowFor(const QUuid& cityID) const { return m_rows.value(cityID); }

Q_SIGNALS:
    // "Rename…" or "Working hours…" of a row, or the same in its menu.
    void editRequested(const QUuid& cityID, hourglide::CityEdit edit);

private:
    void refresh();

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QHash<QUuid, RemoveCityRow*> m_rows;
};

} // namespace hourglide
