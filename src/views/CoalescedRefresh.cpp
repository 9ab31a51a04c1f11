// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CoalescedRefresh.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace hourglide {

CoalescedRefresh::CoalescedRefresh(std::function<void()> refresh, QObject* parent)
    : QObject(parent), m_refresh(std::move(refresh))
{
    if (parent && parent->isWidgetType())
        parent->installEventFilter(this);
}

bool CoalescedRefresh::isPaused() const
{
    const QWidget* widget = qobject_cast<const QWidget*>(parent());
    if (!widget)
        return false;
    // A window that was never shown nor hidden (a widget under test, one being built) still
    // follows the models; only one hidden on purpose stops.
    const QWidget* window = widget->window();
    return window->isHidden() && window->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void CoalescedRefresh::request()
{
    if (m_pending)
        return;
    if (isPaused()) {
        m_stale = true;
        return;
    }
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<CoalescedRefresh>(this)] {
            if (!self || !self->m_pending)
                return;
            // Hidden since the request was made: catch up when shown again, not now.
            if (self->isPaused()) {
                self->m_pending = false;
                self->m_stale = true;
                return;
            }
            self->flush();
        },
        Qt::QueuedConnection);
}

void CoalescedRefresh::flush()
{
    m_pending = false;
    m_stale = false;
    m_refresh();
}

bool CoalescedRefresh::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Show && m_stale) {
        m_stale = false;
        request();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace hourglide
