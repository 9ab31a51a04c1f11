// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace hourglide {

class CoalescedRefresh;
class LocationResultRow;
class LocationWeather;
class PlainButton;
struct PlaceChoice;

// Shown when the location service cannot say where the user is (unavailable, denied, failing):
// "Set location…" opens a search over the place table, and the picked place becomes the location;
// once one is set, "Use automatic location" goes back to the service. In the search, Down moves
// into the results, Up and Down walk them, Return or Space picks, Escape closes it.
class ManualLocationControls final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxResults = 6;

    explicit ManualLocationControls(LocationWeather* weather, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_field; }
    // Redraws from the model at once instead of at the end of this event-loop turn.
    void refreshNow();
    void openSearch();
    void closeSearch();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void pick(const PlaceChoice& place);
    QList<QAbstractButton*> visibleResults() const;

    QPointer<LocationWeather> m_weather;
    CoalescedRefresh* m_refresh = nullptr;
    PlainButton* m_setButton = nullptr;
    PlainButton* m_automaticButton = nullptr;
    QWidget* m_search = nullptr;
    QLineEdit* m_field = nullptr;
    QList<LocationResultRow*> m_rows;
    bool m_searching = false;
};

// Whether the panel offers to set the location by hand.
bool offersManualLocation(const LocationWeather& weather);

} // namespace hourglide
