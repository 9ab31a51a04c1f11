// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlainButton.h"

#include "Symbols.h"

#include <QKeyEvent>
#include <QPainter>

namespace hourglide {

PlainButton::PlainButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PlainButton::setSymbol(const QString& name, qreal pixelSize, QFont::Weight weight)
{
    m_symbol = name;
    m_symbolPixelSize = pixelSize;
    m_symbolWeight = weight;
    updateGeometry();
    update();
}

int PlainButton::symbolSide() const
{
    return m_symbol.isEmpty() ? 0 : ui::symbolSide(m_symbolPixelSize, m_symbolWeight);
}

int PlainButton::textWidth() const
{
    return text().isEmpty() ? 0 : QFontMetrics(font()).horizontalAdvance(text());
}

QSize PlainButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = this->textWidth();
    const int side = symbolSide();
    const int gap = textWidth > 0 && side > 0 ? symbolSpacing : 0;
    return QSize(textWidth + gap + side, text().isEmpty() ? side : qMax(metrics.height(), side));
}

void PlainButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the button's own; Return and Enter press the focused button too, as in dialogs.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PlainButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor color = palette().color(QPalette::Active, QPalette::ButtonText);
    if (!isEnabled())
        color.setAlphaF(color.alphaF() * 0.4f);
    else if (isDown())
        color.setAlphaF(color.alphaF() * 0.6f);
    painter.setPen(color);
    painter.setFont(font());
    QRect textRect = rect();
    if (!m_symbol.isEmpty()) {
        const int side = symbolSide();
        const int textWidth = this->textWidth();
        // After the text, or centred when the symbol is alone.
        const int x = textWidth > 0 ? textWidth + symbolSpacing : (width() - side) / 2;
        painter.drawPixmap(
            QRect(x, (height() - side) / 2, side, side),
            ui::symbolPixmap(m_symbol, color, m_symbolPixelSize, m_symbolWeight, devicePixelRatioF()));
        textRect.setWidth(textWidth);
    }
    if (!text().isEmpty())
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        // A full-strength bar under the text: the button has no chrome for a ring to go around.
        painter.fillRect(QRect(0, height() - 2, width(), 2), palette().color(QPalette::Highlight));
    }
}

} // namespace hourglide
