// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LocationWeatherPanel.h"

#include "BrandColors.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "ForegroundStyle.h"
#include "LocationWeather.h"
#include "ManualLocationControls.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "Symbols.h"
#include "TextStyles.h"
#include "WeatherTexts.h"

#include <QEvent>
#include <QFontInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace hourglide {

namespace {

// Builds a fixed-width column of rows once, in the constructor, and afterwards changes just their
// texts, symbols and visibility. Changes in the weather model or the clock go through m_refresh to
// refresh(), which takes ready-made texts from weatherPanelTexts and hides rows that have none.
// Symbols take another path: addSymbol records each in m_symbols, and drawSymbols paints them
// again when the panel is shown or its palette changes. Both models are held as QPointers and can
// be null or go away, so refresh() tests them each time.
constexpr int panelWidth = 240;
constexpr int statusWidth = 220;
constexpr qreal titleOpacity = 0.14;
constexpr qreal titleCornerRadius = 6;

// Labels start empty; refresh() fills those that show model values. The object name lets style
// sheets and findChild reach the label.
QLabel* textLabel(const QString& objectName, const QFont& font, QWidget* parent, bool secondary = false)
{
    QLabel* label = ui::plainTextLabel(QString(), font, parent);
    label->setObjectName(objectName);
    if (secondary)
        ui::setForeground(label, ui::Foreground::Secondary);
    return label;
}

} // namespace

LocationWeatherPanel::LocationWeatherPanel(LocationWeather* weather, ClockState* clock, QWidget* parent)
    : QWidget(parent), m_weather(weather), m_clock(clock)
{
    setObjectName(QStringLiteral("locationWeatherPanel"));
    setFixedWidth(panelWidth);
    // Asks QFontInfo for the size really in use, since a QFont set in points reports -1 as its
    // pixel size.
    const qreal bodyPixels = QFontInfo(ui::bodyFont()).pixelSize();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // 1. Title row, with 4 points below it on top of the stack's spacing.
    auto* titleBox = new QWidget(this);
    auto* titleBoxLayout = new QVBoxLayout(titleBox);
    titleBoxLayout->setContentsMargins(0, 0, 0, 4);
    auto* title = new QFrame(titleBox);
    title->setObjectName(QStringLiteral("weatherTitle"));
    const QColor tint = ui::withOpacity(ui::brandOrange(), titleOpacity);
    // Each arg() fills the lowest marker left, so the order of the calls must match %1 to %5. The
    // selector names the frame, which keeps the tint off the label and symbol inside it.
    title->setStyleSheet(
        QStringLiteral("#weatherTitle { background-color: rgba(%1, %2, %3, %4); border-radius: %5px; }")
            .arg(tint.red())
            .arg(tint.green())
            .arg(tint.blue())
            .arg(tint.alphaF())
            .arg(titleCornerRadius));
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(10, 6, 10, 6);
    titleLayout->setSpacing(8);
    // The symbol is created with the panel as parent; adding it to this layout moves it under the
    // title frame.
    titleLayout->addWidget(
        addSymbol(QStringLiteral("location.viewfinder"), ui::brandOrange(), 14, QFont::DemiBold, this), 0,
        Qt::AlignVCenter);
    QFont titleFont = ui::systemFont(13, QFont::Bold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    auto* titleText = textLabel(QStringLiteral("weatherTitleText"), titleFont, title);
    titleText->setText(QStringLiteral("Current Location"));
    ui::setForeground(titleText, ui::Foreground::Primary);
    titleLayout->addWidget(titleText, 0, Qt::AlignVCenter);
    titleLayout->addStretch(1);
    titleBoxLayout->addWidget(title);
    layout->addWidget(titleBox);

    // 2. Place name.
    m_placeName = textLabel(QStringLiteral("placeName"), ui::systemFont(15, QFont::DemiBold), this);
    m_placeName->setWordWrap(true);
    layout->addWidget(m_placeName);

    // 3. Weather row.
    m_weatherRow = new QWidget(this);
    m_weatherRow->setObjectName(QStringLiteral("weatherRow"));
    auto* weatherLayout = new QHBoxLayout(m_weatherRow);
    weatherLayout->setContentsMargins(0, 2, 0, 0);
    weatherLayout->setSpacing(8);
    m_weatherSymbol = textLabel(QStringLiteral("weatherSymbol"), ui::emojiFont(22), m_weatherRow);
    auto* weatherTexts = new QVBoxLayout;
    weatherTexts->setSpacing(1);
    // Digits of equal width keep the text from shifting sideways when the temperature changes.
    m_temperature = textLabel(QStringLiteral("temperature"),
                              ui::withEqualWidthDigits(ui::systemFont(13, QFont::Medium)), m_weatherRow);
    m_description = textLabel(QStringLiteral("weatherDescription"), ui::captionFont(), m_weatherRow, true);
    weatherTexts->addWidget(m_temperature);
    weatherTexts->addWidget(m_description);
    weatherLayout->addWidget(m_weatherSymbol, 0, Qt::AlignVCenter);
    weatherLayout->addLayout(weatherTexts);
    weatherLayout->addStretch(1);
    layout->addWidget(m_weatherRow);

    // 4. Sunrise and sunset; the monospaced texts line the two times up.
    const QFont sunFont = ui::monospacedFont(12);
    m_sunRows = new QWidget(this);
    m_sunRows->setObjectName(QStringLiteral("sunRows"));
    auto* sunLayout = new QVBoxLayout(m_sunRows);
    sunLayout->setContentsMargins(0, 4, 0, 0);
    sunLayout->setSpacing(2);
    // Each entry points at the member that is to receive its label, so one loop builds both rows
    // and still sets m_sunriseText and m_sunsetText for refresh().
    const struct {
        const char* symbol;
        qreal opacity;
        QLabel** text;
        const char* name;
    } sunRows[] = {{"sunrise.fill", 1.0, &m_sunriseText, "sunriseText"},
                   {"sunset.fill", 0.7, &m_sunsetText, "sunsetText"}};
    for (const auto& row : sunRows) {
        auto* rowLayout = new QHBoxLayout;
        rowLayout->setSpacing(6);
        rowLayout->addWidget(addSymbol(QString::fromLatin1(row.symbol),
                                       ui::withOpacity(ui::systemOrange(), row.opacity), bodyPixels,
                                       QFont::Normal, m_sunRows),
                             0, Qt::AlignVCenter);
        *row.text = textLabel(QString::fromLatin1(row.name), sunFont, m_sunRows, true);
        rowLayout->addWidget(*row.text, 0, Qt::AlignVCenter);
        rowLayout->addStretch(1);
        sunLayout->addLayout(rowLayout);
    }
    layout->addWidget(m_sunRows);

    // 5. Local time at the location.
    m_localTimeRow = new QWidget(this);
    m_localTimeRow->setObjectName(QStringLiteral("localTimeRow"));
    auto* localLayout = new QHBoxLayout(m_localTimeRow);
    localLayout->setContentsMargins(0, 2, 0, 0);
    localLayout->setSpacing(6);
    // No colour is given, so this symbol takes the secondary text colour and is recoloured with
    // the theme.
    localLayout->addWidget(
        addSymbol(QStringLiteral("clock.fill"), std::nullopt, bodyPixels, QFont::Normal, m_localTimeRow), 0,
        Qt::AlignVCenter);
    m_localTimeText = textLabel(QStringLiteral("localTimeText"), sunFont, m_localTimeRow, true);
    localLayout->addWidget(m_localTimeText, 0, Qt::AlignVCenter);
    localLayout->addStretch(1);
    layout->addWidget(m_localTimeRow);

    // 6. Status, wrapped in full.
    m_status = textLabel(QStringLiteral("weatherStatus"), ui::captionFont(), this, true);
    m_status->setWordWrap(true);
    // A fixed width gives the word wrap a definite line length, from which the label's height
    // follows.
    m_status->setFixedWidth(statusWidth);
    m_status->setContentsMargins(0, 2, 0, 0);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_status);

    // Setting the location by hand, when the location service cannot tell.
    m_manualLocation = new ManualLocationControls(weather, this);
    layout->addWidget(m_manualLocation);

    // 7. The rest of the height stays empty.
    layout->addStretch(1);

    // Several model signals in one event-loop turn lead to a single refresh().
    m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
    if (m_weather) {
        LocationWeather* model = m_weather.data();
        // The braced list needs one common type, so each signal added here must have the same
        // signature as the others.
        for (auto signal : {&LocationWeather::locationNameChanged, &LocationWeather::temperatureCChanged,
                            &LocationWeather::weatherCodeChanged, &LocationWeather::sunriseChanged,
                            &LocationWeather::sunsetChanged, &LocationWeather::localTimeZoneIDChanged,
                            &LocationWeather::statusChanged})
            m_refresh->watch(model, signal);
    }
    if (m_clock)
        m_refresh->watch(m_clock.data(), &ClockState::nowChanged);
    // Called directly, so the texts are in place and the empty rows hidden before the panel is
    // first shown.
    refresh();
}

// Records the symbol before drawing it, so that drawSymbols() can repeat the drawing later with
// the same name, size and weight. The label belongs to parent, and m_symbols keeps a plain pointer
// to it, so a label must not be deleted while the panel still redraws.
QLabel* LocationWeatherPanel::addSymbol(const QString& name, std::optional<QColor> color, qreal pixelSize,
                                        QFont::Weight weight, QWidget* parent)
{
    auto* label = new QLabel(parent);
    m_symbols.push_back(Symbol{label, name, std::move(color), pixelSize, weight});
    // The colour was moved into the stored entry, so it is read from there and no longer from the
    // parameter. The reference holds until the next push_back, which may move the vector's
    // contents.
    const Symbol& symbol = m_symbols.back();
    // This first drawing gives the label its size for the layout; showEvent() replaces it.
    label->setPixmap(ui::symbolPixmap(
        symbol.name, symbol.color.value_or(ui::foregroundColor(palette(), ui::Foreground::Secondary)),
        symbol.pixelSize, symbol.weight, devicePixelRatioF()));
    return label;
}

// Works out the secondary colour anew on each call, as the palette may have changed since the last
// one. Symbols with a colour of their own keep it.
void LocationWeatherPanel::drawSymbols()
{
    for (const Symbol& symbol : m_symbols) {
        const QColor color = symbol.color.value_or(ui::foregroundColor(palette(), ui::Foreground::Secondary));
        symbol.label->setPixmap(
            ui::symbolPixmap(symbol.name, color, symbol.pixelSize, symbol.weight, devicePixelRatioF()));
    }
}

void LocationWeatherPanel::showEvent(QShowEvent* event)
{
    // The screen, and so the pixel ratio, is known only once the panel is shown.
    drawSymbols();
    QWidget::showEvent(event);
}

void LocationWeatherPanel::changeEvent(QEvent* event)
{
    // The secondary colour comes from the palette, so the pixmaps are stale after a theme change;
    // unlike text, they do not repaint in the new colour by themselves.
    if (event->type() == QEvent::PaletteChange && !m_symbols.empty())
        drawSymbols();
    QWidget::changeEvent(event);
}

// The location controls hold a CoalescedRefresh of their own, so flushing the panel's does not
// bring them up to date.
void LocationWeatherPanel::refreshNow()
{
    m_refresh->flush();
    m_manualLocation->refreshNow();
}

namespace {

// refresh() also runs on clock changes, when place and weather may be just as before; labels whose
// text is the same are left alone.
void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// Fills the texts of a row first and sets its visibility after, so a row never appears with old
// values. A hidden row keeps its last texts, which do no harm as they are replaced before it is
// shown again.
void LocationWeatherPanel::refresh()
{
    const QString name = m_weather ? m_weather->locationName() : QString();
    const WeatherPanelTexts texts =
        weatherPanelTexts(m_weather, m_clock ? std::optional<QDateTime>(m_clock->now()) : std::nullopt);
    setTextIfChanged(m_placeName, texts.placeName);

    // The temperature decides for the whole row: symbol and description are dereferenced without a
    // test, so weatherPanelTexts must supply them whenever it supplies a temperature.
    if (texts.temperature) {
        setTextIfChanged(m_weatherSymbol, *texts.symbol);
        setTextIfChanged(m_temperature, *texts.temperature);
        setTextIfChanged(m_description, *texts.description);
    }
    m_weatherRow->setVisible(texts.temperature.has_value());

    // Sunrise and sunset go together; with just one of them known, both rows are hidden.
    if (texts.sunrise && texts.sunset) {
        setTextIfChanged(m_sunriseText, *texts.sunrise);
        setTextIfChanged(m_sunsetText, *texts.sunset);
    }
    m_sunRows->setVisible(texts.sunrise && texts.sunset);

    if (texts.localTime)
        setTextIfChanged(m_localTimeText, *texts.localTime);
    m_localTimeRow->setVisible(texts.localTime.has_value());

    const QString status = m_weather ? m_weather->status() : QString();
    // The status stands in for a missing place: once a location name is known it is hidden, even
    // if the model still reports one.
    const bool showStatus = !status.isEmpty() && name.isEmpty();
    if (showStatus)
        setTextIfChanged(m_status, status);
    m_status->setVisible(showStatus);
}

} // namespace hourglide
