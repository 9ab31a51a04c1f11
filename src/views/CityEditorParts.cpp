// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityEditorParts.h"

#include "BrandColors.h"
#include "ClockState.h"
#include "ForegroundStyle.h"
#include "PlainButton.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "TextStyles.h"
#include "TimeServices.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace hourglide::editor {

// Supplies the shared pieces of the city editors: styled labels, a button pair, and the lookup of
// the edited city. The label makers return widgets owned by the given parent, and cityLineText and
// setMessage provide what two of them show. Nothing here keeps state; an editor holds the pieces
// and looks its city up by id through findCity.
QLabel* title(const QString& text, QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::headlineFont());
    ui::setForeground(label, ui::Foreground::Primary);
    return label;
}

QLabel* cityLine(QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(parent);
    label->setObjectName(QStringLiteral("editedCity"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::captionFont());
    ui::setForeground(label, ui::Foreground::Secondary);
    return label;
}

QString cityLineText(const City& city)
{
    return city.flag + u' ' + city.name + QStringLiteral(" \u00B7 ") + time::identifierOf(city.timeZone);
}

QLabel* message(QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::captionFont());
    ui::setTextColor(label, ui::systemRed());
    // Starts hidden to match its empty text, the state setMessage compares against.
    label->hide();
    return label;
}

void setMessage(QLabel* message, const QString& text)
{
    // Repeating the same message neither redraws nor alerts again. isVisible is also false while a
    // parent is hidden, so a message set then passes this check each time.
    if (message->text() == text && message->isVisible() == !text.isEmpty())
        return;
    message->setText(text);
    message->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        // Sent after the text is in place, so a screen reader reads the new message; clearing it
        // stays silent.
        QAccessibleEvent alert(message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

ButtonRow buttonRow(const QString& confirmText, QWidget* parent)
{
    ButtonRow row;
    // The layout is made without a parent and belongs to nobody until the caller adds it to
    // another layout, whereas the buttons belong to parent from the start.
    row.layout = new QHBoxLayout;
    row.layout->setContentsMargins(0, 0, 0, 0);
    row.layout->setSpacing(16);
    row.cancel = new PlainButton(QStringLiteral("Cancel"), parent);
    row.cancel->setFont(ui::bodyFont());
    ui::setForeground(row.cancel, ui::Foreground::Secondary);
    row.confirm = new PlainButton(confirmText, parent);
    row.confirm->setFont(ui::systemFont(ui::bodyFont().pixelSize(), QFont::DemiBold));
    ui::setTextColor(row.confirm, ui::brandOrange());
    row.layout->addWidget(row.cancel);
    row.layout->addWidget(row.confirm);
    return row;
}

// The result points into the model's own list, so use it at once and look it up again after any
// change to the cities.
const City* findCity(const QPointer<ClockState>& clock, const QUuid& id)
{
    if (!clock)
        return nullptr;
    const QList<City>& cities = clock->cities();
    const auto found =
        std::find_if(cities.cbegin(), cities.cend(), [&id](const City& c) { return c.id == id; });
    return found == cities.cend() ? nullptr : &*found;
}

} // namespace hourglide::editor
