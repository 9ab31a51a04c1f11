// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CalendarHeader.h"

#include "BrandColors.h"
#include "CalendarDays.h"
#include "ClockState.h"
#include "ForegroundStyle.h"
#include "PlainButton.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QShortcut>

namespace hourglide {

namespace {
PlainButton* arrowButton(const QString& symbol, const QString& name, Qt::Key key, QWidget* parent)
{
    // No chrome, the symbol alone in the accent colour.
    auto* button = new PlainButton(QString(), parent);
    button->setObjectName(name);
    // A little larger than the text, as symbol images beside body text are drawn.
    button->setSymbol(symbol, ui::bodyFont().pixelSize() + 2);
    ui::setTextColor(button, ui::brandOrange());
    // A comfortable target around the small glyph.
    button->setMinimumSize(22, 22);
    // Only the bare key: a text field keeps the arrows for its cursor while it has focus. A shortcut
    // object rather than the button's own, which animates each press and drops quick repeats.
    auto* shortcut = new QShortcut(QKeySequence(key), button);
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, button, &PlainButton::click);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

CalendarHeader::CalendarHeader(ClockState* clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_previous =
        arrowButton(QStringLiteral("chevron.left"), QStringLiteral("previousMonth"), Qt::Key_Left, this);
    m_next = arrowButton(QStringLiteral("chevron.right"), QStringLiteral("nextMonth"), Qt::Key_Right, this);
    layout->addWidget(m_previous);
    layout->addStretch(1);
    layout->addWidget(m_next);

    if (m_clock)
        connect(m_clock, &ClockState::displayedMonthChanged, this, &CalendarHeader::nameTargets);
    nameTargets();

    connect(m_previous, &PlainButton::clicked, this, [this] {
        if (m_clock)
            m_clock->shiftMonth(-1);
    });
    connect(m_next, &PlainButton::clicked, this, [this] {
        if (m_clock)
            m_clock->shiftMonth(1);
    });
}

void CalendarHeader::nameTargets()
{
    // Each arrow names the month it shows first, as the first grid would title it.
    if (!m_clock) {
        m_previous->setAccessibleName(QStringLiteral("Previous month"));
        m_next->setAccessibleName(QStringLiteral("Next month"));
        return;
    }
    const QDateTime month = m_clock->displayedMonth();
    m_previous->setAccessibleName(QStringLiteral("Previous month, ") +
                                  calendar::monthTitle(calendar::precedingMonth(month)));
    m_next->setAccessibleName(QStringLiteral("Next month, ") +
                              calendar::monthTitle(calendar::followingMonth(month)));
}

} // namespace hourglide
