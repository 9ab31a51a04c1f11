// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PopoverPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <optional>

namespace hourglide {

namespace {

// The click in the screen's device-independent pixels, when it lies on that screen. Qt keeps a
// screen's top-left corner where the window system has it and scales the rest from there.
std::optional<QPoint> onScreen(const QPoint& click, const ScreenArea& screen)
{
    const qreal ratio = screen.pixelRatio > 0 ? screen.pixelRatio : 1.0;
    const QPoint origin = screen.geometry.topLeft();
    const QRect native(origin, screen.geometry.size() * ratio);
    if (!native.contains(click))
        return std::nullopt;
    const QPointF offset = QPointF(click - origin) / ratio;
    return origin + offset.toPoint();
}

QRect keptInside(QRect rect, const QRect& area)
{
    if (rect.right() > area.right())
        rect.moveRight(area.right());
    if (rect.bottom() > area.bottom())
        rect.moveBottom(area.bottom());
    if (rect.left() < area.left())
        rect.moveLeft(area.left());
    if (rect.top() < area.top())
        rect.moveTop(area.top());
    return rect;
}

// Against the panel that holds at: panels lie outside the free area. A click inside it (a panel
// that reserves no space) opens downwards in the upper half of the screen and upwards below.
QRect besideThePanel(const QSize& size, const QPoint& at, const QRect& free)
{
    QRect rect(QPoint(), size);
    rect.moveLeft(at.x() - size.width() / 2);
    if (at.y() < free.top()) {
        rect.moveTop(free.top());
    } else if (at.y() > free.bottom()) {
        rect.moveBottom(free.bottom());
    } else if (at.x() < free.left() || at.x() > free.right()) {
        rect.moveTop(at.y() - size.height() / 2);
        if (at.x() < free.left())
            rect.moveLeft(free.left());
        else
            rect.moveRight(free.right());
    } else if (at.y() <= free.center().y()) {
        rect.moveTop(at.y());
    } else {
        rect.moveTop(at.y() - size.height());
    }
    return rect;
}

} // namespace

QRect popoverPlacement(const QSize& size, const QPoint& click, const QList<ScreenArea>& screens)
{
    if (screens.isEmpty())
        return QRect(QPoint(), size);
    if (!click.isNull()) {
        for (const ScreenArea& screen : screens) {
            if (const std::optional<QPoint> at = onScreen(click, screen))
                return keptInside(besideThePanel(size, *at, screen.available), screen.available);
        }
    }
    const QRect free = screens.first().available;
    QRect rect(QPoint(), size);
    rect.moveTopRight(free.topRight());
    return keptInside(rect, free);
}

ScreenArea placementScreen(const QPoint& click, const QList<ScreenArea>& screens)
{
    if (!click.isNull()) {
        for (const ScreenArea& screen : screens) {
            if (onScreen(click, screen))
                return screen;
        }
    }
    return screens.first();
}

QList<ScreenArea> currentScreens()
{
    QList<ScreenArea> areas;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const ScreenArea area{screen->geometry(), screen->availableGeometry(), screen->devicePixelRatio()};
        if (screen == primary)
            areas.prepend(area);
        else
            areas.append(area);
    }
    return areas;
}

} // namespace hourglide
