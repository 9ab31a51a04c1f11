// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "TextStyles.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace hourglide::ui {

namespace {

// Device-independent pixels per point: the desktop's 96 dpi convention.
constexpr qreal pixelsPerPoint = 96.0 / 72.0;

int pixels(qreal size)
{
    return qMax(1, qRound(size));
}

// The system font's size in pixels, whether the desktop gave it in points or pixels.
qreal systemPixelSize()
{
    const QFont font = QGuiApplication::font();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    if (font.pointSizeF() > 0)
        return font.pointSizeF() * pixelsPerPoint;
    return 13;
}

bool digitsHaveEqualWidth(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (!qFuzzyCompare(metrics.horizontalAdvance(QLatin1Char(digit)), width))
            return false;
    }
    return true;
}

} // namespace

QFont systemFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixels(pixelSize));
    font.setWeight(weight);
    return font;
}

QFont monospacedFont(qreal pixelSize, QFont::Weight weight)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(pixels(pixelSize));
    font.setWeight(weight);
    return font;
}

QFont withEqualWidthDigits(QFont font)
{
    // Qt 6.4 cannot switch on the "tnum" font feature. Most desktop sans fonts already draw
    // tabular digits; when this one does not, the text is drawn in the monospaced font instead
    // (a family list cannot take only the digits from it).
    if (digitsHaveEqualWidth(font))
        return font;
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QStringList families{fixed.family()};
    families.append(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    font.setFamilies(families);
    return font;
}

QFont headlineFont()
{
    return systemFont(systemPixelSize() + 1, QFont::Bold);
}

QFont captionFont()
{
    return systemFont(systemPixelSize() - 2);
}

QFont bodyFont()
{
    return systemFont(systemPixelSize());
}

QFont emojiFont(qreal pixelSize)
{
    // The colour font comes first so that characters with a text form as well (☀ U+2600, ❄ U+2744)
    // take their emoji form, with or without U+FE0F.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Noto Color Emoji"), QGuiApplication::font().family()});
    font.setPixelSize(pixels(pixelSize));
    return font;
}

} // namespace hourglide::ui
