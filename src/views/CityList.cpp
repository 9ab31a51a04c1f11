// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityList.h"

#include "CityListHeader.h"
#include "CityListRows.h"
#include "CityRow.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace hourglide {

// Builds two sibling panels, the empty note and the table, of which refresh() shows one at a time.
// No row is created here: refresh() makes each one when its city first appears.
CityList::CityList(ClockState* clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    setObjectName(QStringLiteral("cityList"));
    // As tall as its rows: spare height in the popover goes elsewhere, not between the lines.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_emptyState = new QWidget(this);
    m_emptyState->setObjectName(QStringLiteral("cityListEmpty"));
    auto* emptyLayout = new QVBoxLayout(m_emptyState);
    emptyLayout->setContentsMargins(0, 24, 0, 24);
    emptyLayout->setSpacing(6);
    auto* title = new ui::PlainTextLabel(QStringLiteral("No cities yet"), m_emptyState);
    title->setFont(ui::headlineFont());
    auto* hint =
        new ui::PlainTextLabel(QStringLiteral("Click \"Add city\" below to get started."), m_emptyState);
    hint->setFont(ui::captionFont());
    for (QLabel* label : {title, hint}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        ui::setForeground(label, ui::Foreground::Secondary);
        emptyLayout->addWidget(label);
    }
    layout->addWidget(m_emptyState);

    m_table = new QWidget(this);
    m_tableLayout = new QVBoxLayout(m_table);
    m_tableLayout->setContentsMargins(0, 0, 0, 0);
    m_tableLayout->setSpacing(4);
    m_header = new CityListHeader(m_table);
    m_tableLayout->addWidget(m_header);
    layout->addWidget(m_table);

    // As a child of the list, the helper is destroyed with it, so the captured pointer cannot
    // outlive the widget. The parent also tells it which window to check before running a queued
    // refresh.
    m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
    if (m_clock) {
        m_refresh->watch(m_clock.data(), &ClockState::nowChanged);
        m_refresh->watch(m_clock.data(), &ClockState::sliderHourChanged);
        m_refresh->watch(m_clock.data(), &ClockState::citiesChanged);
        m_refresh->watch(m_clock.data(), &ClockState::anchorCityIDChanged);
        m_refresh->watch(m_clock.data(), &ClockState::plannedDayChanged);
    }
    // A direct call fills the list before the constructor returns; a request would wait for the
    // event loop, or for a show if the window is hidden.
    refresh();
}

void CityList::refreshNow()
{
    // Runs even while the window is hidden, and clears the pending flag so that a call already
    // queued does nothing when it arrives.
    m_refresh->flush();
}

void CityList::refresh()
{
    // The pointer turns null once the clock is destroyed; the list then drops its rows and shows
    // the note.
    const QList<CityRowValues> rows = m_clock ? cityListRows(*m_clock) : QList<CityRowValues>();

    QList<CityRow*> ordered;
    QSet<QUuid> shown;
    for (const CityRowValues& values : rows) {
        // The first entry of an id wins. Ids A, B, A give two rows, A keeping its first values;
        // without the check one widget would stand in the order twice.
        if (shown.contains(values.id))
            continue;
        shown.insert(values.id);
        CityRow* row = m_rows.value(values.id);
        if (!row) {
            // Not in the layout yet: a new row is missing from m_order, so the comparison below
            // differs and setRowOrder() places it.
            row = new CityRow(m_clock, m_table);
            connect(row, &CityRow::editRequested, this, &CityList::editRequested);
            m_rows.insert(values.id, row);
        }
        row->setValues(values);
        ordered.append(row);
    }
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (shown.contains(it.key())) {
            ++it;
            continue;
        }
        m_tableLayout->removeWidget(it.value());
        // Must leave m_order before the delete, or setRowOrder() would hand a dangling pointer to
        // the layout. It also lets a plain removal pass without reordering: A, B, C less B is
        // already A, C.
        m_order.removeOne(it.value());
        delete it.value();
        it = m_rows.erase(it);
    }
    if (ordered != m_order)
        setRowOrder(ordered);

    const bool empty = rows.isEmpty();
    m_emptyState->setVisible(empty);
    m_table->setVisible(!empty);
}

// Takes out the old rows and appends the new order. The header is never removed, so it stays on
// top: header, A, B becomes header, B, A.
void CityList::setRowOrder(const QList<CityRow*>& rows)
{
    // Moving the existing widgets keeps each city's row, and its focus, while the order changes.
    for (CityRow* row : std::as_const(m_order))
        m_tableLayout->removeWidget(row);
    for (CityRow* row : rows) {
        m_tableLayout->addWidget(row);
        row->show();
    }
    // Chains neighbours, for A, B, C first A to B, then B to C; with fewer than two rows there is
    // nothing to link.
    for (int i = 1; i < rows.size(); ++i)
        QWidget::setTabOrder(rows[i - 1], rows[i]);
    // Stored last, because the removal loop above needs the previous order.
    m_order = rows;
}

} // namespace hourglide
