// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "RemoveCityView.h"

#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "RemoveCityRow.h"
#include "TextStyles.h"

#include <QLabel>
#include <QVBoxLayout>

namespace hourglide {

// Keeps one RemoveCityRow per city in step with the clock's list. A change in the clock goes
// through m_refresh to refresh(), which reuses rows by city id, and the rows' signals go back to
// the clock or on to the owner as editRequested. Removing a city therefore never touches its row
// directly: the row goes in the refresh that follows the model's change. The clock is held weakly,
// and without it the list is empty.
RemoveCityView::RemoveCityView(ClockState* clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("removeCityView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* title = new ui::PlainTextLabel(QStringLiteral("Remove City"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(ui::headlineFont());
    ui::setForeground(title, ui::Foreground::Primary);
    layout->addWidget(title);

    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(2);
    layout->addLayout(m_rowsLayout);

    if (m_clock)
        m_refresh->watch(m_clock.data(), &ClockState::citiesChanged);
    // The watch only answers later changes, so the first filling is done here.
    refresh();
}

void RemoveCityView::refreshNow()
{
    m_refresh->flush();
}

// Moves rows from m_rows to kept as their cities are met; what is left in m_rows has lost its
// city. With rows A, B, C and the new list C, A: C moves from position 2 to 0, A is then already
// at 1, and B is left over and dropped.
void RemoveCityView::refresh()
{
    const QList<City> cities = m_clock ? m_clock->cities() : QList<City>();
    const int pinned = m_clock ? m_clock->pinnedCount() : 0;
    QHash<QUuid, RemoveCityRow*> kept;
    int index = 0;
    for (const City& city : cities) {
        // Two entries may share an id only if the store is inconsistent; show each id once.
        if (kept.contains(city.id))
            continue;
        // Null when the city has no row yet. Taking the row out also keeps it from the stale loop
        // below.
        RemoveCityRow* row = m_rows.take(city.id);
        if (!row) {
            row = new RemoveCityRow(this);
            connect(row, &RemoveCityRow::removeClicked, this, [this](const QUuid& id) {
                if (m_clock)
                    m_clock->removeCity(id);
            });
            // The click has already flipped the box by now, so a refusal needs a redraw, in which
            // setCity sets the box back.
            connect(row, &RemoveCityRow::pinToggled, this, [this](const QUuid& id, bool pin) {
                // A refused pin (a fourth) leaves the box as the model has it.
                if (m_clock && !m_clock->setPinned(id, pin))
                    m_refresh->request();
            });
            connect(row, &RemoveCityRow::renameClicked, this,
                    [this](const QUuid& id) { Q_EMIT editRequested(id, CityEdit::Rename); });
            connect(row, &RemoveCityRow::hoursClicked, this,
                    [this](const QUuid& id) { Q_EMIT editRequested(id, CityEdit::WorkingHours); });
            connect(row, &RemoveCityRow::menuRequested, this,
                    [this](const QUuid& id, const QPoint& at, bool byKeyboard) {
                        if (CityActionsMenu* menu = CityActionsMenu::popUp(m_clock, id, at, byKeyboard, this))
                            connect(menu, &CityActionsMenu::editRequested, this,
                                    &RemoveCityView::editRequested);
                    });
        }
        row->setCity(city, pinned);
        // A new row is not in the layout, so its index is -1 and it is inserted here too.
        if (m_rowsLayout->indexOf(row) != index) {
            m_rowsLayout->removeWidget(row);
            m_rowsLayout->insertWidget(index, row);
        }
        row->setVisible(true);
        kept.insert(city.id, row);
        ++index;
    }
    for (RemoveCityRow* stale : std::as_const(m_rows)) {
        // Later, not now: the row may be the one whose click is being handled.
        stale->hide();
        // Taken out at once, so the layout holds only current rows even though the deletion waits
        // for the event loop.
        m_rowsLayout->removeWidget(stale);
        stale->deleteLater();
    }
    m_rows = std::move(kept);
}

} // namespace hourglide
