// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PopoverContent.h"

#include "LocationWeather.h"
#include "Symbols.h"
#include "WorldClockView.h"

#include <QIcon>
#include <QShowEvent>
#include <QVBoxLayout>

namespace hourglide {

PopoverContent::PopoverContent(ClockState* clock, LocationWeather* weather, QWidget* parent)
    : QWidget(parent, Qt::Window), m_weather(weather), m_view(new WorldClockView(clock, weather, this))
{
    setObjectName(QStringLiteral("popoverContent"));
    setWindowTitle(QStringLiteral("Hourglide"));
    setWindowIcon(platform::brandIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The window is exactly as large as the content: 900 wide, as tall as the open panels need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_view);
}

void PopoverContent::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    if (m_weather)
        m_weather->start();
    m_view->appear();
}

} // namespace hourglide
