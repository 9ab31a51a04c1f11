// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "LabelPlaceNote.h"

#include "ForegroundStyle.h"
#include "LabelPlace.h"
#include "PageElements.h"
#include "TextStyles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hourglide {

LabelPlaceNote::LabelPlaceNote(platform::LabelPlace* place, Where where, QWidget* parent)
    : QWidget(parent), m_place(place), m_where(where)
{
    setObjectName(QStringLiteral("labelPlaceNote"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    // In the stand-in window it sits above the popover's content, with the content's margins.
    if (where == Where::StandIn)
        layout->setContentsMargins(16, 12, 16, 4);
    else
        layout->setContentsMargins(0, 0, 0, 0);

    m_hint = onboarding::plainLabel({}, ui::systemFont(12), ui::foregroundColor(ui::Foreground::Primary));
    m_hint->setObjectName(QStringLiteral("labelHint"));
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    m_turnOn = new QPushButton(turnOnText);
    m_turnOn->setObjectName(QStringLiteral("showInTopBar"));
    onboarding::styleProminent(m_turnOn, onboarding::ControlSize::Small);
    layout->addWidget(m_turnOn, 0, Qt::AlignLeft);
    connect(m_turnOn, &QPushButton::clicked, this, [this] {
        if (m_place)
            m_place->turnOn();
    });

    // The shell's own words among them: plain text.
    m_error = onboarding::plainLabel({}, ui::systemFont(11), ui::foregroundColor(ui::Foreground::Secondary));
    m_error->setObjectName(QStringLiteral("labelPlaceError"));
    m_error->setWordWrap(true);
    layout->addWidget(m_error);

    if (place)
        connect(place, &platform::LabelPlace::changed, this, &LabelPlaceNote::refresh);
    refresh();
}

void LabelPlaceNote::refresh()
{
    const bool shown = m_place && (m_where == Where::Page || m_place->lacksTray());
    // Shown with its parent; on its own, showing it would make it a window.
    if (!shown) {
        hide();
        return;
    }
    if (parentWidget())
        show();
    m_hint->setText(m_place->hint());
    m_turnOn->setVisible(m_place->offersTurningOn());
    m_turnOn->setEnabled(!m_place->isTurningOn());
    m_error->setText(m_place->error());
    m_error->setVisible(!m_error->text().isEmpty());
}

} // namespace hourglide
