// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StatusIconAdaptor.h"

#include "StatusIcon.h"

#include <QPoint>

namespace hourglide::platform {

// Passes bus calls and property reads on to the icon given here. The getters fetch the icon's
// value on each read, so a change in the icon needs no update in this object. Attached as a child
// of the icon, the adaptor is exported when the icon is registered with ExportAdaptors, and it is
// deleted with the icon.
StatusIconAdaptor::StatusIconAdaptor(StatusIcon* icon) : QDBusAbstractAdaptor(icon), m_icon(icon) {}

QString StatusIconAdaptor::name() const
{
    return m_icon->name();
}

QString StatusIconAdaptor::iconName() const
{
    return m_icon->iconName();
}

QString StatusIconAdaptor::tooltipText() const
{
    // Already escaped by the icon; a second escaping would show the entities as text.
    return m_icon->tooltipMarkup();
}

QString StatusIconAdaptor::label() const
{
    return m_icon->label();
}

int StatusIconAdaptor::iconSize() const
{
    return m_icon->iconSize();
}

void StatusIconAdaptor::setIconSize(int size)
{
    m_icon->setIconSize(size);
}

bool StatusIconAdaptor::secondaryMenuIsOpen() const
{
    return m_icon->isMenuOpen();
}

void StatusIconAdaptor::ButtonPress(int x, int y, uint button, uint time, int panelPosition)
{
    Q_UNUSED(time);
    Q_UNUSED(panelPosition);
    // Called directly, while the D-Bus call is still being handled: a queued call would lose the
    // sender that the icon checks.
    m_icon->buttonPressed(QPoint(x, y), button);
}

void StatusIconAdaptor::ButtonRelease(int x, int y, uint button, uint time, int panelPosition)
{
    Q_UNUSED(time);
    Q_UNUSED(panelPosition);
    m_icon->buttonReleased(QPoint(x, y), button);
}

void StatusIconAdaptor::Scroll(int delta, int orientation, uint time)
{
    // A clock has nothing to scroll through; the call is part of the interface and is accepted.
    Q_UNUSED(delta);
    Q_UNUSED(orientation);
    Q_UNUSED(time);
}

} // namespace hourglide::platform
