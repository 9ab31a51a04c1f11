// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Symbol images by name ("chevron.left", "sunrise.fill", …), bundled as SVG and tinted when drawn.
namespace hourglide::ui {

// Whether a symbol of that name is bundled.
bool hasSymbol(const QString& name);

// The symbol drawn in color, sized like a glyph of a font of pixelSize at that weight
// (heavier weights draw a little larger, as symbol fonts do). Scaled for devicePixelRatio.
QPixmap symbolPixmap(const QString& name, const QColor& color, qreal pixelSize,
                     QFont::Weight weight = QFont::Normal, qreal devicePixelRatio = 1.0);

// The side, in device-independent pixels, of the square symbolPixmap draws at that size and weight.
int symbolSide(qreal pixelSize, QFont::Weight weight = QFont::Normal);

// The same as an icon, for buttons.
QIcon symbolIcon(const QString& name, const QColor& color, qreal pixelSize,
                 QFont::Weight weight = QFont::Normal);

// The product's own mark, drawn from its SVG at the given size.
QPixmap brandMark(const QSize& size, qreal devicePixelRatio = 1.0);

// The square sizes the mark is drawn at for window and panel icons: those panels and title bars ask
// for most; a host scales the nearest one.
inline constexpr int brandIconSizes[] = {16, 22, 24, 32, 48, 64, 128};

// The mark as an icon, at each of brandIconSizes.
QIcon brandIcon();

} // namespace hourglide::ui
