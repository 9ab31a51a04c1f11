// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "RemoveCityRow.h"

#include "ForegroundStyle.h"
#include "PlainButton.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "TextStyles.h"
#include "TimeServices.h"

#include <QHBoxLayout>
#include <QLabel>

namespace hourglide {

RemoveCityRow::RemoveCityRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("removeRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);

    auto label = [this](const QString& name, const QFont& font, int width) {
        auto* l = new ui::PlainTextLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        l->setFixedWidth(width);
        return l;
    };
    m_flag = label(QStringLiteral("flag"), ui::emojiFont(ui::bodyFont().pixelSize()), 24);
    m_flag->setAlignment(Qt::AlignCenter);
    m_name = label(QStringLiteral("name"), ui::bodyFont(), 140);
    ui::setForeground(m_name, ui::Foreground::Primary);
    m_zone = label(QStringLiteral("zone"), ui::monospacedFont(12), 220);
    ui::setForeground(m_zone, ui::Foreground::Secondary);
    layout->addWidget(m_flag);
    layout->addWidget(m_name);
    layout->addWidget(m_zone);
    layout->addStretch(1);

    m_remove = new PlainButton(QStringLiteral("Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_remove->setFont(ui::bodyFont());
    ui::setTextColor(m_remove, ui::systemRed());
    layout->addWidget(m_remove);

    connect(m_remove, &PlainButton::clicked, this, [this] { Q_EMIT removeClicked(m_id); });
}

void RemoveCityRow::setCity(const City& city)
{
    m_id = city.id;
    if (m_flag->text() != city.flag)
        m_flag->setText(city.flag);
    if (m_name->text() != city.name) {
        m_name->setText(city.name);
        m_remove->setAccessibleName(QStringLiteral("Remove ") + city.name);
    }
    const QString zone = time::identifierOf(city.timeZone);
    if (m_zone->text() != zone)
        m_zone->setText(zone);
}

} // namespace hourglide
