// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace hourglide {

class AddCityResultRow;
class ClockState;
class CoalescedRefresh;
struct CityChoice;

// The inline panel that searches the built-in catalog as the user types and adds the picked entry.
class AddCityView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxResults = 8;

    explicit AddCityView(ClockState* clock, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_field; }
    // Redraws at once instead of at the end of this event-loop turn.
    void refreshNow();

private:
    void refresh();
    void add(const CityChoice& choice);

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    QLabel* m_noMatches = nullptr;
    QHash<QUuid, AddCityResultRow*> m_rows;
};

} // namespace hourglide
