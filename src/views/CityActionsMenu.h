// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QMenu>
#include <QPointer>
#include <QUuid>

namespace hourglide {

class ClockState;

// The two edits that need more than a click: they open an editor in the popover.
enum class CityEdit { Rename, WorkingHours };

// What can be done to one city: "Rename…", "Working hours…", "Show in panel" and "Remove". Showing
// in the panel and removing act on the model; the two edits are asked for with editRequested. The
// entries are those of the moment it is made; it deletes itself once closed.
class CityActionsMenu final : public QMenu {
    Q_OBJECT
public:
    CityActionsMenu(ClockState* clock, const QUuid& cityID, QWidget* parent = nullptr);

    // Opens the menu at a screen position for the city, with its first entry current when asked by
    // the keyboard. Nothing opens when the city is not in the list.
    static CityActionsMenu* popUp(ClockState* clock, const QUuid& cityID, const QPoint& at, bool byKeyboard,
                                  QWidget* parent);

    bool isEmpty() const { return actions().isEmpty(); }

Q_SIGNALS:
    void editRequested(const QUuid& cityID, hourglide::CityEdit edit);

private:
    QPointer<ClockState> m_clock;
    QUuid m_cityID;
};

} // namespace hourglide
