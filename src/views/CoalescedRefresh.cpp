// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CoalescedRefresh.h"

#include <QPointer>

namespace hourglide {

CoalescedRefresh::CoalescedRefresh(std::function<void()> refresh, QObject* parent)
    : QObject(parent), m_refresh(std::move(refresh))
{}

void CoalescedRefresh::request()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<CoalescedRefresh>(this)] {
            if (self && self->m_pending)
                self->flush();
        },
        Qt::QueuedConnection);
}

void CoalescedRefresh::flush()
{
    m_pending = false;
    m_refresh();
}

} // namespace hourglide
