// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "WorkingHours.h"

#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;

namespace hourglide {

class ClockState;
class FiveMinuteTimeEdit;
class PlainButton;

// The inline editor for a city's working hours in its own zone: from and to (five-minute steps; a
// "to" not after "from" runs overnight), the work days as seven boxes with presets, "Standard
// hours", and "Cancel" and "Save". A line below says what the hours mean in words. Return saves,
// Escape cancels; nothing reaches the model before Save. It closes by itself when the city leaves
// the list.
class WorkingHoursView final : public QWidget {
    Q_OBJECT
public:
    WorkingHoursView(ClockState* clock, const QUuid& cityID, QWidget* parent = nullptr);

    QUuid cityID() const { return m_cityID; }
    FiveMinuteTimeEdit* startEdit() const { return m_start; }
    FiveMinuteTimeEdit* endEdit() const { return m_end; }
    // Monday first, as the calendar shows the week.
    QCheckBox* dayBox(int weekday) const;
    QLabel* summary() const { return m_summary; }
    QLabel* message() const { return m_message; }

    // The hours the form shows now.
    WorkingHours hours() const;
    void setHours(const WorkingHours& hours);

    // Saves and finishes, or says why the hours cannot be saved and stays.
    void apply();
    void cancel();

Q_SIGNALS:
    // Saved, cancelled, or the city has gone.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateSummary();
    void followModel();

    QPointer<ClockState> m_clock;
    QUuid m_cityID;
    QLabel* m_city = nullptr;
    FiveMinuteTimeEdit* m_start = nullptr;
    FiveMinuteTimeEdit* m_end = nullptr;
    // By weekday number, 1 = Sunday.
    std::array<QCheckBox*, 7> m_days{};
    QLabel* m_summary = nullptr;
    QLabel* m_message = nullptr;
    PlainButton* m_save = nullptr;
    PlainButton* m_cancel = nullptr;
    bool m_finished = false;
};

} // namespace hourglide
