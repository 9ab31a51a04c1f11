// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "StatusNotifierItemAdaptor.h"

#include "StatusNotifierItem.h"

namespace hourglide::platform {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), m_item(item)
{
    // Properties are read on demand; hosts learn of changes from the New… signals.
    setAutoRelaySignals(false);
}

QString StatusNotifierItemAdaptor::id() const
{
    return m_item->id();
}

QString StatusNotifierItemAdaptor::title() const
{
    return m_item->title();
}

QString StatusNotifierItemAdaptor::status() const
{
    return m_item->status();
}

QString StatusNotifierItemAdaptor::iconName() const
{
    return m_item->iconName();
}

QString StatusNotifierItemAdaptor::iconThemePath() const
{
    return m_item->iconThemePath();
}

SniIconPixmapList StatusNotifierItemAdaptor::iconPixmap() const
{
    return m_item->iconPixmaps();
}

SniToolTip StatusNotifierItemAdaptor::toolTip() const
{
    // The label is the title: hosts that show no text label still show the time on hover.
    // Hosts may read the body as markup, so it goes out escaped.
    return {m_item->iconName(), m_item->iconPixmaps(), m_item->label(),
            m_item->toolTipBody().toHtmlEscaped()};
}

QDBusObjectPath StatusNotifierItemAdaptor::menu() const
{
    return QDBusObjectPath(StatusNotifierItem::menuPath);
}

QString StatusNotifierItemAdaptor::label() const
{
    return m_item->label();
}

QString StatusNotifierItemAdaptor::labelGuide() const
{
    return m_item->labelGuide();
}

void StatusNotifierItemAdaptor::Activate(int x, int y)
{
    Q_EMIT m_item->activated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y)
{
    Q_EMIT m_item->secondaryActivated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y)
{
    Q_EMIT m_item->contextMenuRequested(QPoint(x, y));
}

void StatusNotifierItemAdaptor::XAyatanaSecondaryActivate(uint timestamp)
{
    Q_UNUSED(timestamp);
    // These hosts send no position.
    Q_EMIT m_item->secondaryActivated(QPoint());
}

void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString& token)
{
    Q_EMIT m_item->activationTokenProvided(token);
}

void StatusNotifierItemAdaptor::Scroll(int delta, const QString& orientation)
{
    // A clock has nothing to scroll through; the call is part of the interface and is accepted.
    Q_UNUSED(delta);
    Q_UNUSED(orientation);
}

} // namespace hourglide::platform
