// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlainTextLabel.h"

#include <QCache>
#include <QHashFunctions>

namespace hourglide::ui {

namespace {

// What QLabel's measurement of a plain text depends on, and the width asked for (or a hint).
struct Measure {
    enum : int { preferred = -1, smallest = -2 };

    QString text;
    QString font;
    int dpi = 0;
    qreal ratio = 1;
    int flags = 0;
    int indent = 0;
    int margin = 0;
    int frame = 0;
    QMargins contents;
    QSize minimum;
    QSize maximum;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    int width = preferred;

    bool operator==(const Measure&) const = default;
};

size_t qHash(const Measure& m, size_t seed = 0)
{
    return qHashMulti(seed, m.text, m.font, m.dpi, m.ratio, m.flags, m.indent, m.margin, m.frame,
                      m.contents.left(), m.contents.top(), m.contents.right(), m.contents.bottom(),
                      m.minimum.width(), m.minimum.height(), m.maximum.width(), m.maximum.height(),
                      int(m.direction), m.width);
}

QCache<Measure, QSize>& sizes()
{
    static QCache<Measure, QSize> cache(PlainTextLabel::keptSizes);
    return cache;
}

Measure measureOf(const QLabel& label, const QString& font, int width)
{
    Measure m;
    m.text = label.text();
    m.font = font;
    m.dpi = label.logicalDpiY();
    m.ratio = label.devicePixelRatioF();
    m.flags = int(label.alignment()) | (label.wordWrap() ? int(Qt::TextWordWrap) : 0);
    m.indent = label.indent();
    m.margin = label.margin();
    m.frame = label.frameWidth();
    m.contents = label.contentsMargins();
    m.minimum = label.minimumSize();
    m.maximum = label.maximumSize();
    m.direction = label.layoutDirection();
    m.width = width;
    return m;
}

} // namespace

PlainTextLabel::PlainTextLabel(QWidget* parent) : QLabel(parent) {}

PlainTextLabel::PlainTextLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

// Spelling out the font is the dearest part of the key: it is done again only when the font changes.
const QString& PlainTextLabel::fontKey() const
{
    const QFont& current = font();
    if (m_fontKey.isEmpty() || current != m_keyedFont) {
        m_keyedFont = current;
        // The whole request: the font's own key leaves out the fallback families, hinting and kerning.
        m_fontKey = current.key() + QLatin1Char('\n') + current.families().join(QLatin1Char('\n')) +
                    QLatin1Char('\n') + QString::number(int(current.hintingPreference())) +
                    QLatin1Char(current.kerning() ? 'k' : '-');
    }
    return m_fontKey;
}

bool PlainTextLabel::measuresPlainText() const
{
    constexpr Qt::TextInteractionFlags editing =
        Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable;
    return textFormat() == Qt::PlainText && !(textInteractionFlags() & editing) && pixmap().isNull() &&
           !movie() && !buddy();
}

QSize PlainTextLabel::sizeHint() const
{
    return cachedHint(Hint::Preferred);
}

QSize PlainTextLabel::minimumSizeHint() const
{
    return cachedHint(Hint::Smallest);
}

// A layout asks for both hints one after the other, so both are measured and kept together.
QSize PlainTextLabel::cachedHint(Hint which) const
{
    // Polishing may set the font or the margins the sizes depend on.
    ensurePolished();
    const bool preferred = which == Hint::Preferred;
    if (!measuresPlainText())
        return preferred ? QLabel::sizeHint() : QLabel::minimumSizeHint();
    Measure key = measureOf(*this, fontKey(), preferred ? Measure::preferred : Measure::smallest);
    if (const QSize* known = sizes().object(key))
        return *known;
    const QSize hint = QLabel::sizeHint();
    const QSize minimum = QLabel::minimumSizeHint();
    key.width = Measure::preferred;
    sizes().insert(key, new QSize(hint));
    key.width = Measure::smallest;
    sizes().insert(key, new QSize(minimum));
    return preferred ? hint : minimum;
}

int PlainTextLabel::heightForWidth(int width) const
{
    ensurePolished();
    if (!measuresPlainText() || width < 0)
        return QLabel::heightForWidth(width);
    const Measure key = measureOf(*this, fontKey(), width);
    if (const QSize* known = sizes().object(key))
        return known->height();
    const int height = QLabel::heightForWidth(width);
    sizes().insert(key, new QSize(0, height));
    return height;
}

QLabel* plainTextLabel(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new PlainTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    return label;
}

} // namespace hourglide::ui
