// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PopoverContent.h"

#include "LocationWeather.h"
#include "WorldClockView.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace hourglide {

PopoverContent::PopoverContent(ClockState* clock, LocationWeather* weather, QWidget* parent)
    : QWidget(parent, Qt::Window), m_weather(weather), m_view(new WorldClockView(clock, weather, this))
{
    setObjectName(QStringLiteral("popoverContent"));
    setWindowTitle(QStringLiteral("Hourglide"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // 900 wide and as tall as the open panels need, but never taller than the screen: the view
    // then scrolls its city list and panel inside.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->addWidget(m_view);
    connect(m_view, &WorldClockView::contentResized, this, &PopoverContent::fit);
}

void PopoverContent::setNote(QWidget* note)
{
    if (auto* column = qobject_cast<QVBoxLayout*>(layout()))
        column->insertWidget(0, note);
}

void PopoverContent::fit()
{
    // The window's least size follows the content's, which has just changed.
    layout()->invalidate();
    layout()->activate();
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize wanted = m_view->sizeHint();
    int height = wanted.height();
    if (screen)
        height = qMin(height, screen->availableGeometry().height() - titleBarAllowance);
    resize(wanted.width(), qMax(height, m_view->minimumSizeHint().height()));
}

void PopoverContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_weather)
        m_weather->start();
    m_view->appear();
    fit();
}

} // namespace hourglide
