// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AddCityResultRow.h"

#include "ForegroundStyle.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>

namespace hourglide {

// Shows one catalog match as a clickable row. The constructor builds the three labels once and
// leaves them empty; setChoice fills them and the accessible texts, and a click emits picked with
// the choice held at that moment.
AddCityResultRow::AddCityResultRow(QWidget* parent) : ResultRow(parent)
{
    setObjectName(QStringLiteral("addResultRow"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(12);

    m_flag = new ui::PlainTextLabel(this);
    m_flag->setObjectName(QStringLiteral("flag"));
    m_flag->setTextFormat(Qt::PlainText);
    m_flag->setFont(ui::emojiFont(ui::bodyFont().pixelSize()));
    // The same width in every row, so the names line up whatever the flag measures.
    m_flag->setFixedWidth(24);
    m_flag->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_flag);

    m_name = new ui::PlainTextLabel(this);
    m_name->setObjectName(QStringLiteral("displayName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setFont(ui::bodyFont());
    ui::setForeground(m_name, ui::Foreground::Primary);
    layout->addWidget(m_name);
    // Takes the spare width, which pushes the zone to the right edge.
    layout->addStretch(1);

    m_zone = new ui::PlainTextLabel(this);
    m_zone->setObjectName(QStringLiteral("timeZoneID"));
    m_zone->setTextFormat(Qt::PlainText);
    m_zone->setFont(ui::monospacedFont(11));
    ui::setForeground(m_zone, ui::Foreground::Secondary);
    layout->addWidget(m_zone);

    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT picked(m_choice); });
}

void AddCityResultRow::setChoice(const CityChoice& choice)
{
    // The view sets the choice again on every refresh; an equal one leaves the labels and
    // accessible texts untouched.
    if (choice == m_choice)
        return;
    m_choice = choice;
    m_flag->setText(flag(choice));
    m_name->setText(displayName(choice));
    m_zone->setText(choice.timeZoneID);
    setAccessibleName(displayName(choice));
    setAccessibleDescription(QStringLiteral("Adds ") + choice.city + QStringLiteral(", ") +
                             choice.timeZoneID);
}

} // namespace hourglide
