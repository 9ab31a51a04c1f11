// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <QWidget>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace hourglide {

class AddCityResultRow;
class ClockState;
class CoalescedRefresh;
class PlaceResultRow;
struct CityChoice;
struct PlaceChoice;

// The inline panel that searches the built-in catalog as the user types and adds the picked entry.
// Below the catalog's matches, "More places" offers places of the place table that the catalog
// does not show. Down in the search field moves into the results, Up and Down walk them, and Return
// or Space adds the focused one.
class AddCityView final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxResults = 8;

    explicit AddCityView(ClockState* clock, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_field; }
    // Redraws at once instead of at the end of this event-loop turn.
    void refreshNow();

    // The results in the order they are shown and walked with the arrow keys.
    QList<QAbstractButton*> visibleResults() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshPlaces(const QString& query);
    void refreshTimes();
    void add(const CityChoice& choice);
    void addPlace(const PlaceChoice& place);
    void addCity(const QString& name, const QString& timeZoneID, const QString& flagText);

    QPointer<ClockState> m_clock;
    CoalescedRefresh* m_refresh = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_hint = nullptr;
    QWidget* m_results = nullptr;
    QVBoxLayout* m_resultsLayout = nullptr;
    QLabel* m_noMatches = nullptr;
    QHash<QUuid, AddCityResultRow*> m_rows;
    QWidget* m_more = nullptr;
    QList<PlaceResultRow*> m_placeRows;
};

} // namespace hourglide
