// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MenuBarImitation.h"

#include "BrandColors.h"
#include "CardFrame.h"
#include "ForegroundStyle.h"
#include "PageElements.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace hourglide {

namespace {

// Draws a still picture of a menu bar: a CardFrame holding one row of symbols and a sample label.
// symbol() makes the icons in one size and colour, and SampleLabel paints its own tinted
// background before QLabel adds the text. Nothing here is connected to a signal, so the strip
// stays as the constructor built it.
QLabel* symbol(const QString& name)
{
    auto* label =
        onboarding::symbolLabel(name, ui::foregroundColor(ui::Foreground::Secondary), 13, QFont::Normal);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The sample label on its orange rounded rectangle.
class SampleLabel final : public QLabel {
public:
    SampleLabel()
    {
        setObjectName(QStringLiteral("sampleLabel"));
        setTextFormat(Qt::PlainText);
        setText(MenuBarImitation::sampleLabel);
        setFont(ui::systemFont(12, QFont::DemiBold));
        QPalette palette = this->palette();
        // QLabel draws plain text in the WindowText role, so this sets the text colour.
        palette.setColor(QPalette::WindowText, ui::brandNavy());
        setPalette(palette);
        // The margins count towards the size hint, so the painted shape reaches 8 beyond the text
        // at the sides and 3 above and below.
        setContentsMargins(8, 3, 8, 3);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = ui::brandOrange();
        // Mostly transparent, so the bar behind shows through the tint.
        fill.setAlphaF(0.18);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 4, 4);
        painter.fillPath(shape, fill);
        // QLabel::paintEvent() opens its own painter on this widget, and two may not be active on
        // it at once. The text comes second, so it lies on top of the fill.
        painter.end();
        QLabel::paintEvent(event);
    }
};

} // namespace

MenuBarImitation::MenuBarImitation(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("menuBarImitation"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* bar = new CardFrame(6, CardFrame::Fill::WindowBackground);
    outer->addWidget(bar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 6, 0, 6);
    // No common spacing, because the gaps differ: 14, 18 and 16 between the items, and 12 after
    // the last. The space before the first is the blank label, 8 wide.
    row->setSpacing(0);

    auto* blank = onboarding::plainLabel(QStringLiteral(" "), ui::systemFont(13),
                                         ui::foregroundColor(ui::Foreground::Secondary));
    blank->setFixedWidth(8);
    row->addWidget(blank);
    row->addWidget(symbol(QStringLiteral("wifi")));
    row->addSpacing(14);
    row->addWidget(symbol(QStringLiteral("battery.100")));
    row->addSpacing(18);
    row->addWidget(new SampleLabel);
    row->addSpacing(16);
    row->addWidget(symbol(QStringLiteral("magnifyingglass")));
    row->addSpacing(12);
}

} // namespace hourglide
