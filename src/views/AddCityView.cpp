// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AddCityView.h"

#include "AddCityResultRow.h"
#include "CitySearch.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "TextStyles.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hourglide {

namespace {
QLabel* captionLabel(const QString& text, int verticalPadding, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(platform::captionFont());
    label->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    setForeground(label, Foreground::Secondary);
    return label;
}
} // namespace

AddCityView::AddCityView(ClockState* clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("addCityView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* title = new QLabel(QStringLiteral("Add City"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(platform::headlineFont());
    setForeground(title, Foreground::Primary);
    layout->addWidget(title);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(QStringLiteral("Search by city or country (e.g. Tokyo, India, Sydney)"));
    m_field->setFont(platform::bodyFont());
    layout->addWidget(m_field);

    m_hint = captionLabel(QStringLiteral("Start typing to search the catalog."), 4, this);
    m_hint->setObjectName(QStringLiteral("searchHint"));
    layout->addWidget(m_hint);

    m_results = new QWidget(this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(2);
    m_noMatches = captionLabel(QStringLiteral("No matches. Try a different city or country."), 6, m_results);
    m_noMatches->setObjectName(QStringLiteral("noMatches"));
    m_resultsLayout->addWidget(m_noMatches);
    layout->addWidget(m_results);

    connect(m_field, &QLineEdit::textChanged, m_refresh, &CoalescedRefresh::request);
    refresh();
}

void AddCityView::refreshNow()
{
    m_refresh->flush();
}

void AddCityView::refresh()
{
    const QString query = m_field->text();
    const bool searching = !query.isEmpty();
    m_hint->setVisible(!searching);
    m_results->setVisible(searching);

    QList<CityChoice> matches = searching ? searchCatalog(query) : QList<CityChoice>();
    if (matches.size() > maxResults)
        matches.resize(maxResults);
    m_noMatches->setVisible(searching && matches.isEmpty());

    // Rows are kept per catalog entry, so typing one more letter only moves and hides rows.
    QHash<QUuid, AddCityResultRow*> kept;
    for (int i = 0; i < matches.size(); ++i) {
        const CityChoice& choice = matches[i];
        AddCityResultRow* row = m_rows.take(choice.id);
        if (!row) {
            row = new AddCityResultRow(m_results);
            connect(row, &AddCityResultRow::picked, this, &AddCityView::add);
        }
        row->setChoice(choice);
        // Index 0 is the "No matches" line; rows follow in match order.
        if (m_resultsLayout->indexOf(row) != i + 1) {
            m_resultsLayout->removeWidget(row);
            m_resultsLayout->insertWidget(i + 1, row);
        }
        row->setVisible(true);
        kept.insert(choice.id, row);
    }
    for (AddCityResultRow* stale : std::as_const(m_rows)) {
        // Later, not now: the row may be the one whose click is being handled.
        stale->hide();
        m_resultsLayout->removeWidget(stale);
        stale->deleteLater();
    }
    m_rows = std::move(kept);
}

void AddCityView::add(const CityChoice& choice)
{
    if (m_clock)
        m_clock->addCity(choice.city, choice.timeZoneID, flag(choice));
    m_field->clear();
    m_refresh->flush();
}

} // namespace hourglide
