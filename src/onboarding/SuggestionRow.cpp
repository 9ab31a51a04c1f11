// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SuggestionRow.h"

#include "BrandColors.h"
#include "ForegroundStyle.h"
#include "PageElements.h"
#include "Symbols.h"
#include "TextStyles.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace hourglide {

// Shows one suggested city as a single large check box made from a button and labels. A click
// changes the button's checked state and sends toggled; the symbol follows when the listener calls
// setSelected(), which sets m_selected, the checked state and the picture together. Code that
// changes the state should therefore use setSelected(), as setChecked() alone leaves the symbol
// behind.
SuggestionRow::SuggestionRow(const Suggestion& suggestion, QWidget* parent)
    : QAbstractButton(parent), m_suggestion(suggestion)
{
    setObjectName(QStringLiteral("suggestion:") + suggestion.timeZoneID);
    // Tab reaches the row, but a click does not move the focus to it, so no ring appears after a
    // mouse click.
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    // A check box to screen readers, with the checked state the symbol shows.
    setCheckable(true);
    // Joins what the labels show into one spoken name: "London, United Kingdom, Europe/London".
    setAccessibleName(suggestion.name + QStringLiteral(", ") + suggestion.label + QStringLiteral(", ") +
                      suggestion.timeZoneID);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);

    m_checkBox = new QLabel;
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    row->addWidget(m_checkBox);

    auto* flag = onboarding::plainLabel(suggestion.flag, ui::emojiFont(18),
                                        ui::foregroundColor(ui::Foreground::Primary));
    row->addWidget(flag);

    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(onboarding::plainLabel(suggestion.name, ui::systemFont(13, QFont::Medium),
                                            ui::foregroundColor(ui::Foreground::Primary)));
    names->addWidget(onboarding::plainLabel(suggestion.label, ui::systemFont(10),
                                            ui::foregroundColor(ui::Foreground::Secondary)));
    row->addLayout(names);
    row->addStretch(1);
    row->addWidget(onboarding::plainLabel(suggestion.timeZoneID, ui::monospacedFont(10),
                                          ui::foregroundColor(ui::Foreground::Tertiary)));
    // The labels pass clicks on to the row, so every point of it toggles the suggestion.
    for (QLabel* label : findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Gives the check box its first picture, so it must come after m_checkBox is made. The button
    // starts unchecked, so no toggled signal goes out.
    setSelected(false);
}

QString SuggestionRow::checkBoxSymbol() const
{
    return m_selected ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square");
}

void SuggestionRow::setSelected(bool selected)
{
    // Set first, because checkBoxSymbol() reads it below and setChecked() can send toggled at
    // once. After a click the button already has this state, so setChecked() changes nothing and
    // the picture alone is renewed.
    m_selected = selected;
    setChecked(selected);
    const QColor color = selected ? ui::brandOrange() : ui::foregroundColor(ui::Foreground::Secondary);
    m_checkBox->setPixmap(
        ui::symbolPixmap(checkBoxSymbol(), color, 16, QFont::Normal, qApp->devicePixelRatio()));
    // A pixmap does not tell which symbol it shows; the property keeps the name readable.
    m_checkBox->setProperty("symbol", checkBoxSymbol());
}

void SuggestionRow::paintEvent(QPaintEvent*)
{
    // At rest the row paints nothing and what lies behind it shows through. The labels are child
    // widgets and draw themselves on top.
    if (!hasFocus() && !isDown())
        return;
    QPainter painter(this);
    QColor shade = ui::foregroundColor(ui::Foreground::Primary);
    // A press counts before focus, so a focused row still darkens when pressed.
    shade.setAlphaF(isDown() ? 0.08 : 0.04);
    painter.fillRect(rect(), shade);
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(onboarding::focusRingColor(), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is 2 wide and centred on its line, so an inset of 2 puts the ring 1 to 3 from
        // the edge and none of it is cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 6, 6);
    }
}

} // namespace hourglide
