// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ManualLocationControls.h"

#include "BrandColors.h"
#include "CoalescedRefresh.h"
#include "LocationManager.h"
#include "LocationResultRow.h"
#include "LocationWeather.h"
#include "PlaceChoice.h"
#include "PlaceSearch.h"
#include "PlainButton.h"
#include "ResultKeys.h"
#include "TextStyles.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hourglide {

// Decides when the user may set the location by hand and runs the search for it. All visible state
// follows from the model, m_searching and the field's text, and refresh() alone turns these into
// shown and hidden widgets. Typing and model signals ask for a coalesced refresh, while opening
// and closing the search flush it at once. A picked row hands its place to pick(), which sets it
// on the model and closes the search; keys from the field and the rows pass through eventFilter().
bool offersManualLocation(const LocationWeather& weather)
{
    // A location set by hand keeps the controls on offer whatever the permission, or there would
    // be no way back to the automatic one.
    if (weather.manualLocation())
        return true;
    const int permission = weather.authorizationStatus();
    // Compares against the ends of the enumeration, so the permission values must stay contiguous.
    // A number outside them counts as unknown and makes the offer, while NotDetermined by itself
    // does not.
    const bool knownPermission =
        permission >= LocationWeather::NotDetermined && permission <= LocationWeather::AuthorizedWhenInUse;
    return !knownPermission || permission == LocationWeather::Restricted ||
           permission == LocationWeather::Denied || weather.status() == LocationWeather::deniedText ||
           weather.status() == LocationWeather::unavailableText ||
           weather.status().startsWith(LocationWeather::errorPrefix);
}

ManualLocationControls::ManualLocationControls(LocationWeather* weather, QWidget* parent)
    : QWidget(parent), m_weather(weather), m_refresh(new CoalescedRefresh([this] { refresh(); }, this))
{
    setObjectName(QStringLiteral("manualLocationControls"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(4);

    // Both roles are set so the accent applies whichever of them the button draws its text with.
    QPalette accent = palette();
    accent.setColor(QPalette::WindowText, ui::brandOrange());
    accent.setColor(QPalette::ButtonText, ui::brandOrange());
    m_setButton = new PlainButton(QStringLiteral("Set location…"), this);
    m_setButton->setObjectName(QStringLiteral("setLocationButton"));
    m_setButton->setFont(ui::bodyFont());
    m_setButton->setPalette(accent);
    connect(m_setButton, &PlainButton::clicked, this, &ManualLocationControls::openSearch);
    layout->addWidget(m_setButton, 0, Qt::AlignLeft);

    m_search = new QWidget(this);
    m_search->setObjectName(QStringLiteral("locationSearch"));
    auto* searchLayout = new QVBoxLayout(m_search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(2);
    m_field = new QLineEdit(m_search);
    m_field->setObjectName(QStringLiteral("locationSearchField"));
    m_field->setPlaceholderText(QStringLiteral("Search for a place"));
    m_field->setFont(ui::bodyFont());
    // The field and the rows share this filter, so Escape and the arrows work wherever the focus
    // is in the search.
    m_field->installEventFilter(this);
    searchLayout->addWidget(m_field);
    // The rows are made once and reused: refresh() fills as many as there are results and hides
    // the rest.
    for (int i = 0; i < maxResults; ++i) {
        auto* row = new LocationResultRow(m_search);
        row->installEventFilter(this);
        connect(row, &LocationResultRow::picked, this, &ManualLocationControls::pick);
        searchLayout->addWidget(row);
        m_rows.append(row);
    }
    layout->addWidget(m_search);

    m_automaticButton = new PlainButton(QStringLiteral("Use automatic location"), this);
    m_automaticButton->setObjectName(QStringLiteral("automaticLocationButton"));
    m_automaticButton->setFont(ui::captionFont());
    m_automaticButton->setPalette(accent);
    connect(m_automaticButton, &PlainButton::clicked, this, [this] {
        if (m_weather)
            m_weather->clearManualLocation();
    });
    layout->addWidget(m_automaticButton, 0, Qt::AlignLeft);

    // Keystrokes that arrive in the same event-loop turn cost one search.
    connect(m_field, &QLineEdit::textChanged, m_refresh, &CoalescedRefresh::request);
    if (m_weather) {
        for (auto signal : {&LocationWeather::authorizationStatusChanged, &LocationWeather::statusChanged,
                            &LocationWeather::manualLocationChanged})
            m_refresh->watch(m_weather.data(), signal);
    }
    refresh();
}

void ManualLocationControls::refreshNow()
{
    m_refresh->flush();
}

void ManualLocationControls::openSearch()
{
    m_searching = true;
    m_field->clear();
    // Brought up to date before the focus is set, so the field is already shown when it receives
    // it.
    refreshNow();
    m_field->setFocus(Qt::OtherFocusReason);
}

void ManualLocationControls::closeSearch()
{
    m_searching = false;
    m_field->clear();
    refreshNow();
}

void ManualLocationControls::refresh()
{
    const bool offered = m_weather && offersManualLocation(*m_weather);
    // When the offer goes away an open search ends with it and does not reopen by itself when the
    // offer returns.
    if (!offered)
        m_searching = false;
    setVisible(offered);
    m_setButton->setVisible(offered && !m_searching);
    m_search->setVisible(m_searching);
    // offered is false without a model, so the test before && also guards the pointer.
    m_automaticButton->setVisible(offered && m_weather->manualLocation().has_value());

    const QString query = m_searching ? m_field->text() : QString();
    // A blank query, or a closed search, does not touch the place table and leaves no results.
    const PlaceSearch* search = query.trimmed().isEmpty() ? nullptr : PlaceSearch::bundled();
    const QList<int> found = search ? search->find(query, maxResults) : QList<int>();
    // With two results, rows 0 and 1 are filled and shown, and rows 2 to 5 are hidden.
    for (int i = 0; i < m_rows.size(); ++i) {
        if (i < found.size())
            m_rows[i]->setPlace(placeChoice(search->table(), found[i]));
        m_rows[i]->setVisible(i < found.size());
    }
}

// place refers to the row's own copy, so it is read before closeSearch() refreshes the rows. The
// location's name leaves out the division that the row displays.
void ManualLocationControls::pick(const PlaceChoice& place)
{
    if (m_weather) {
        m_weather->setManualLocation({place.name + QStringLiteral(", ") + place.country, place.latitude,
                                      place.longitude, place.timeZoneID});
    }
    closeSearch();
}

QList<QAbstractButton*> ManualLocationControls::visibleResults() const
{
    QList<QAbstractButton*> rows;
    for (LocationResultRow* row : m_rows) {
        // isHidden() looks at the row's own flag; isVisible() would also be false whenever a
        // parent is not on screen.
        if (!row->isHidden())
            rows.append(row);
    }
    return rows;
}

bool ManualLocationControls::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Escape) {
        closeSearch();
        // The field or row that had the focus is now hidden, so the focus goes to the button that
        // opened the search.
        m_setButton->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Results for the letters just typed may still be pending; without the flush, Down would walk
    // the previous ones.
    if (watched == m_field && key == Qt::Key_Down)
        m_refresh->flush();
    return walkResults(key, watched, m_field, visibleResults());
}

} // namespace hourglide
