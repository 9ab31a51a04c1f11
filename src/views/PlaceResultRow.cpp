// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceResultRow.h"

#include "CityListTexts.h"
#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"
#include "TimeServices.h"

#include <QHBoxLayout>
#include <QLabel>

namespace hourglide {

namespace {

// Lays out one place as a row of labels and fills them in two steps. setPlace writes what depends
// on the place and keeps its zone; setNow writes the time and offset from that kept zone. So
// setNow has to run after setPlace, and again when the place changes, because setPlace leaves
// those two labels alone. The labels are created once and reused, so one row can show different
// places in turn.
QLabel* plainLabel(const char* name, const QFont& font, ui::Foreground style, QWidget* parent)
{
    QLabel* label = ui::plainTextLabel(QString(), font, parent);
    label->setObjectName(QString::fromLatin1(name));
    ui::setForeground(label, style);
    return label;
}

} // namespace

QString placeTimeText(const QDateTime& now, const QTimeZone& zone)
{
    return time::format(now, time::Pattern::Hour24Minute, zone);
}

QString placeOffsetText(const QDateTime& now, const QTimeZone& zone, const QTimeZone& localZone)
{
    // Both offsets are taken at the same instant, so daylight saving counts as it stands at now. A
    // place at UTC+9 seen from UTC+2 gives "+7h".
    return offsetText(time::utcOffset(zone, now), time::utcOffset(localZone, now), false);
}

PlaceResultRow::PlaceResultRow(QWidget* parent) : ResultRow(parent)
{
    setObjectName(QStringLiteral("placeResultRow"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(12);

    m_flag = plainLabel("flag", ui::emojiFont(ui::bodyFont().pixelSize()), ui::Foreground::Primary, this);
    m_flag->setFixedWidth(24);
    m_flag->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_flag);

    auto* names = new QHBoxLayout;
    names->setSpacing(6);
    m_name = plainLabel("name", ui::bodyFont(), ui::Foreground::Primary, this);
    names->addWidget(m_name);
    m_region = plainLabel("region", ui::captionFont(), ui::Foreground::Secondary, this);
    names->addWidget(m_region);
    layout->addLayout(names);
    layout->addStretch(1);

    m_inList = plainLabel("inList", ui::captionFont(), ui::Foreground::Secondary, this);
    m_inList->setText(QStringLiteral("In your list"));
    layout->addWidget(m_inList);
    m_time = plainLabel("time", ui::monospacedFont(11), ui::Foreground::Primary, this);
    layout->addWidget(m_time);
    m_offset = plainLabel("offset", ui::monospacedFont(11), ui::Foreground::Secondary, this);
    // Room for a seven-character offset; with the right alignment, shorter ones such as "+7h" end
    // at the same edge.
    m_offset->setMinimumWidth(m_offset->fontMetrics().horizontalAdvance(QStringLiteral("+10:30h")));
    m_offset->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_offset);
    m_zoneLabel = plainLabel("timeZoneID", ui::monospacedFont(11), ui::Foreground::Secondary, this);
    // Wide enough for most zone ids, so the times of the rows line up.
    m_zoneLabel->setMinimumWidth(
        m_zoneLabel->fontMetrics().horizontalAdvance(QStringLiteral("America/Los_Angeles")));
    layout->addWidget(m_zoneLabel);

    // Reads m_place at the time of the click, so a reused row reports the place it shows now.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT picked(m_place); });
}

void PlaceResultRow::setPlace(const PlaceChoice& place, bool inList)
{
    // Set before the early return: the same place can enter or leave the user's list while the row
    // shows it.
    m_inList->setVisible(inList);
    if (place == m_place)
        return;
    m_place = place;
    // Resolved once per place, so setNow needs no lookup on each tick.
    m_zone = time::zoneOrFallback(place.timeZoneID);
    m_flag->setText(flag(place));
    m_name->setText(place.name);
    m_region->setText(divisionAndCountry(place));
    m_zoneLabel->setText(place.timeZoneID);
    setAccessibleName(place.name + QStringLiteral(", ") + divisionAndCountry(place));
    setAccessibleDescription(QStringLiteral("Adds ") + place.name + QStringLiteral(", ") + place.timeZoneID);
}

void PlaceResultRow::setNow(const QDateTime& now, const QTimeZone& localZone)
{
    m_time->setText(placeTimeText(now, m_zone));
    m_offset->setText(placeOffsetText(now, m_zone, localZone));
}

} // namespace hourglide
