// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AddCityView.h"

#include "AddCityResultRow.h"
#include "CitySearch.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "PlaceChoice.h"
#include "PlaceResultRow.h"
#include "PlaceSearch.h"
#include "PlainTextLabel.h"
#include "ResultKeys.h"
#include "TextStyles.h"
#include "TimeServices.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Builds the add-city panel and keeps its results in step with the search field. A text change
// requests a refresh, which searches the catalog, then the places, and shows or hides the hint,
// both result groups and the no-match line accordingly. Catalog rows come and go by entry id,
// while place rows are a fixed pool that is refilled. A pick from either group ends in addCity,
// which also empties the field.
QLabel* captionLabel(const QString& text, int verticalPadding, QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::captionFont());
    label->setContentsMargins(0, verticalPadding, 0, verticalPadding);
    ui::setForeground(label, ui::Foreground::Secondary);
    return label;
}
} // namespace

// Every widget must exist before the closing refresh(), which reads and hides them. The clock may
// be null: the panel still searches, but a pick adds nothing.
AddCityView::AddCityView(ClockState* clock, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("addCityView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* title = new ui::PlainTextLabel(QStringLiteral("Add City"), this);
    title->setTextFormat(Qt::PlainText);
    title->setFont(ui::headlineFont());
    ui::setForeground(title, ui::Foreground::Primary);
    layout->addWidget(title);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(QStringLiteral("Search by city or country (e.g. Tokyo, India, Sydney)"));
    m_field->setFont(ui::bodyFont());
    m_field->setAccessibleName(QStringLiteral("Search cities"));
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
    // Stays in the layout even while hidden, so it keeps index 0 and the rows start at 1.
    m_resultsLayout->addWidget(m_noMatches);
    layout->addWidget(m_results);

    m_more = new QWidget(this);
    m_more->setObjectName(QStringLiteral("morePlaces"));
    auto* moreLayout = new QVBoxLayout(m_more);
    moreLayout->setContentsMargins(0, 4, 0, 0);
    moreLayout->setSpacing(2);
    auto* moreTitle = captionLabel(QStringLiteral("More places"), 2, m_more);
    moreTitle->setObjectName(QStringLiteral("morePlacesTitle"));
    moreLayout->addWidget(moreTitle);
    // Place i is shown in row i, so there must be as many rows as refreshPlaces can ask for.
    for (int i = 0; i < maxResults; ++i) {
        auto* row = new PlaceResultRow(m_more);
        connect(row, &PlaceResultRow::picked, this, &AddCityView::addPlace);
        row->installEventFilter(this);
        moreLayout->addWidget(row);
        m_placeRows.append(row);
    }
    layout->addWidget(m_more);

    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textChanged, m_refresh, &CoalescedRefresh::request);
    if (m_clock)
        connect(m_clock, &ClockState::nowChanged, this, &AddCityView::refreshTimes);
    // The place table is read on the next turn of the event loop, not on the first keystroke.
    QTimer::singleShot(0, this, [] { PlaceSearch::bundled(); });
    refresh();
}

void AddCityView::refreshNow()
{
    m_refresh->flush();
}

void AddCityView::refresh()
{
    const QString query = m_field->text();
    // The text is not trimmed here, so a single space already counts as searching.
    const bool searching = !query.isEmpty();
    m_hint->setVisible(!searching);
    m_results->setVisible(searching);

    QList<CityChoice> matches = searching ? searchCatalog(query) : QList<CityChoice>();
    if (matches.size() > maxResults)
        matches.resize(maxResults);
    refreshPlaces(searching ? query : QString());
    // Read after refreshPlaces, which has just set it. isHidden tells what was asked of the widget
    // itself; isVisible would also be false whenever the panel is not on screen.
    const bool morePlaces = !m_more->isHidden();
    m_noMatches->setVisible(searching && matches.isEmpty() && !morePlaces);

    // Rows are kept per catalog entry, so typing one more letter only moves and hides rows.
    QHash<QUuid, AddCityResultRow*> kept;
    for (int i = 0; i < matches.size(); ++i) {
        const CityChoice& choice = matches[i];
        // Taking a row out of m_rows leaves behind only those that no longer match. With rows A,
        // B, C and matches B, D, row B is reused, D is created, and A and C are dropped below. Ids
        // must be unique among the matches, as kept holds one row for each.
        AddCityResultRow* row = m_rows.take(choice.id);
        if (!row) {
            row = new AddCityResultRow(m_results);
            connect(row, &AddCityResultRow::picked, this, &AddCityView::add);
            row->installEventFilter(this);
        }
        row->setChoice(choice);
        // Index 0 is the "No matches" line; rows follow in match order.
        if (m_resultsLayout->indexOf(row) != i + 1) {
            // Taken out first, so that i + 1 counts a layout without this row. A new row is not in
            // the layout yet and has nothing to remove.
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

void AddCityView::refreshPlaces(const QString& query)
{
    // Without a place table (a broken install) only a zone named in full is offered.
    const QList<PlaceChoice> places = query.isEmpty()
                                          ? QList<PlaceChoice>()
                                          : morePlaces(PlaceSearch::bundled(), query, maxResults, maxResults);
    const QList<City> cities = m_clock ? m_clock->cities() : QList<City>();
    for (int i = 0; i < m_placeRows.size(); ++i) {
        PlaceResultRow* row = m_placeRows[i];
        if (i >= places.size()) {
            row->hide();
            continue;
        }
        const PlaceChoice& place = places[i];
        // Name and zone must both agree, so a place of the same name in another zone is not marked
        // as in the list.
        const bool inList = std::any_of(cities.begin(), cities.end(), [&place](const City& city) {
            return city.name == place.name && time::identifierOf(city.timeZone) == place.timeZoneID;
        });
        row->setPlace(place, inList);
        row->show();
    }
    m_more->setVisible(!places.isEmpty());
    // Comes after the rows are shown, because refreshTimes passes over hidden ones.
    refreshTimes();
}

// Runs on each clock change too, so it does nothing while the group is hidden. One time and one
// local zone serve all rows, which keeps them consistent.
void AddCityView::refreshTimes()
{
    if (m_more->isHidden())
        return;
    const QDateTime now = m_clock ? m_clock->now() : QDateTime::currentDateTimeUtc();
    const QTimeZone local = time::systemZone();
    for (PlaceResultRow* row : std::as_const(m_placeRows)) {
        if (!row->isHidden())
            row->setNow(now, local);
    }
}

// Lists the rows from top to bottom for the arrow keys. Catalog rows are read from the layout
// because the m_rows hash has no order; the cast skips the no-match line.
QList<QAbstractButton*> AddCityView::visibleResults() const
{
    QList<QAbstractButton*> results;
    if (m_results->isHidden())
        return results;
    for (int i = 0; i < m_resultsLayout->count(); ++i) {
        auto* row = qobject_cast<AddCityResultRow*>(m_resultsLayout->itemAt(i)->widget());
        if (row && !row->isHidden())
            results.append(row);
    }
    if (!m_more->isHidden()) {
        for (PlaceResultRow* row : m_placeRows) {
            if (!row->isHidden())
                results.append(row);
        }
    }
    return results;
}

bool AddCityView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The results of the last keystroke may still be pending.
    if (watched == m_field && key == Qt::Key_Down)
        m_refresh->flush();
    // The list is built after the flush, which may have created or dropped rows. Returning true
    // keeps the key from reaching the field or row it was meant for.
    return walkResults(key, watched, m_field, visibleResults());
}

void AddCityView::add(const CityChoice& choice)
{
    addCity(choice.city, choice.timeZoneID, flag(choice));
}

void AddCityView::addPlace(const PlaceChoice& place)
{
    addCity(place.name, place.timeZoneID, flag(place));
}

// For a catalog pick, the strings belong to the clicked row's own choice, so they are used before
// the field is cleared and the refresh discards that row.
void AddCityView::addCity(const QString& name, const QString& timeZoneID, const QString& flagText)
{
    if (m_clock)
        m_clock->addCity(name, timeZoneID, flagText);
    m_field->clear();
    m_refresh->flush();
    // Picked with the keyboard, the focused row has just been hidden: typing goes on in the field.
    m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace hourglide
