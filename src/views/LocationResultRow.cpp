// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LocationResultRow.h"

#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace hourglide {

// A clickable row that keeps the whole place in m_place and shows shortened copies of its texts.
// setPlace stores the place and fills the flag, tooltip and spoken name; elideTexts then cuts name
// and region to the width at hand, and runs again after each resize. A click emits picked with the
// stored place, not with what the labels show.
LocationResultRow::LocationResultRow(QWidget* parent) : ResultRow(parent)
{
    setObjectName(QStringLiteral("locationResultRow"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(8);
    m_flag = new ui::PlainTextLabel(this);
    m_flag->setObjectName(QStringLiteral("flag"));
    m_flag->setTextFormat(Qt::PlainText);
    m_flag->setFont(ui::emojiFont(ui::bodyFont().pixelSize()));
    m_flag->setFixedWidth(20);
    m_flag->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_flag, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    m_name = new ui::PlainTextLabel(this);
    m_name->setObjectName(QStringLiteral("name"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(ui::bodyFont());
    // Ignored keeps a long name from asking for more width, so the text follows the row's width
    // and not the other way round.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::setForeground(m_name, ui::Foreground::Primary);
    texts->addWidget(m_name);
    m_region = new ui::PlainTextLabel(this);
    m_region->setObjectName(QStringLiteral("region"));
    m_region->setTextFormat(Qt::PlainText);
    m_region->setFont(ui::captionFont());
    m_region->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui::setForeground(m_region, ui::Foreground::Secondary);
    texts->addWidget(m_region);
    layout->addLayout(texts, 1);

    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT picked(m_place); });
}

void LocationResultRow::setPlace(const PlaceChoice& place)
{
    // Stored first, because elideTexts() reads the texts from m_place.
    m_place = place;
    m_flag->setText(flag(place));
    // The labels may be elided; the tooltip and the spoken name keep the whole text.
    const QString fullText = place.name + QStringLiteral(", ") + divisionAndCountry(place);
    setToolTip(fullText);
    setAccessibleName(fullText);
    setAccessibleDescription(QStringLiteral("Sets the location to ") + place.name);
    elideTexts();
}

void LocationResultRow::elideTexts()
{
    // The panel is narrow: long names end in "…", the whole text is in the tooltip.
    const auto elide = [](QLabel* label, const QString& text) {
        // Before the first layout the width may be tiny; the floor of 40 pixels keeps the text
        // from shrinking to a bare ellipsis.
        label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, std::max(label->width(), 40)));
    };
    elide(m_name, m_place.name);
    elide(m_region, divisionAndCountry(m_place));
}

void LocationResultRow::resizeEvent(QResizeEvent* event)
{
    ResultRow::resizeEvent(event);
    // Cuts from the full texts again, so a row that grows wider gets its letters back.
    elideTexts();
}

} // namespace hourglide
