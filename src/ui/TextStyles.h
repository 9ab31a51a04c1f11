// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QFont>

// Fonts derived from the system font. Sizes in the design are device-independent pixels, so every
// size here is a pixel size (QFont::setPixelSize), not a point size.
namespace hourglide::ui {

// The system font at a pixel size and weight.
QFont systemFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);
// The monospaced system font.
QFont monospacedFont(qreal pixelSize, QFont::Weight weight = QFont::Normal);
// The same font with digits of equal width (the monospaced font when its own digits differ).
QFont withEqualWidthDigits(QFont font);

// Text styles: headline = body, bold and one size larger; caption = two sizes smaller; body = system size.
QFont headlineFont();
QFont captionFont();
QFont bodyFont();

// A font for emoji (flags, weather symbols): the system's colour emoji font with the system font
// as fallback for other characters.
QFont emojiFont(qreal pixelSize);

} // namespace hourglide::ui
