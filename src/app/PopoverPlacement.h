// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace hourglide {

// One screen as the window system reports it: its whole geometry and the part that panels leave
// free, both in device-independent pixels, and how many device pixels make one of those.
struct ScreenArea {
    QRect geometry;
    QRect available;
    qreal pixelRatio = 1.0;
};

// Where a popover of size goes when the panel item was clicked at click, a point in device pixels as
// panel hosts send it (a null point: not known). A click on a screen puts the popover against the
// panel it came from: under a top panel, above a bottom one, beside a side panel, centred on the
// click. A point on no screen, or none, puts it in the top-right corner of the first screen's free
// area. It always stays inside the free area of its screen; a popover larger than that keeps its
// top-left corner in it.
QRect popoverPlacement(const QSize& size, const QPoint& click, const QList<ScreenArea>& screens);

// The screen that popoverPlacement puts the popover on for click; screens must not be empty.
ScreenArea placementScreen(const QPoint& click, const QList<ScreenArea>& screens);

// The screens of this session, the primary one first.
QList<ScreenArea> currentScreens();

} // namespace hourglide
