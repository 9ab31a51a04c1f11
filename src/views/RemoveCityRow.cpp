// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "RemoveCityRow.h"

#include "BrandColors.h"
#include "CityActionTexts.h"
#include "ForegroundStyle.h"
#include "PlainButton.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "TextStyles.h"
#include "TimeServices.h"
#include "WorkingHoursTexts.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Shows one city with its actions and reports what the user does with them; it never changes the
// model itself. The constructor builds the widgets and ties each button to a signal, and setCity
// fills them and may be called again at any time. The signals carry m_id, which setCity stores, so
// the row has to be given a city before its signals mean anything. Which actions are enabled, and
// their spoken names and reasons, comes from cityActions, not from this row.
constexpr int zoneWidth = 220;
constexpr int zoneLeastWidth = 60;
} // namespace

RemoveCityRow::RemoveCityRow(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("removeRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);

    auto label = [this](const QString& name, const QFont& font, int width) {
        auto* l = new ui::PlainTextLabel(this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setFont(font);
        // Fixes both the minimum and the maximum width, so these columns line up from row to row.
        // The zone and hours labels get their minimum loosened again below.
        l->setFixedWidth(width);
        return l;
    };
    m_flag = label(QStringLiteral("flag"), ui::emojiFont(ui::bodyFont().pixelSize()), 24);
    m_flag->setAlignment(Qt::AlignCenter);
    m_name = label(QStringLiteral("name"), ui::bodyFont(), 140);
    ui::setForeground(m_name, ui::Foreground::Primary);
    m_zone = label(QStringLiteral("zone"), ui::monospacedFont(12), zoneWidth);
    ui::setForeground(m_zone, ui::Foreground::Secondary);
    // A city with hours of its own shows them under its zone.
    m_ownHours = label(QStringLiteral("ownHours"), ui::captionFont(), zoneWidth);
    ui::setForeground(m_ownHours, ui::Foreground::Secondary);
    m_ownHours->hide();
    // With a large system font the actions need more room than the row has: the zone column gives
    // way rather than the buttons.
    for (QLabel* column : {m_zone, m_ownHours}) {
        // Replaces the minimum that setFixedWidth set to 220. Without this the layout could not
        // narrow the column, and a row short of space would squeeze the buttons instead. The width
        // now ranges from 60 to 220.
        column->setMinimumWidth(zoneLeastWidth);
        column->setMaximumWidth(zoneWidth);
        column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }
    auto* zoneColumn = new QVBoxLayout;
    zoneColumn->setContentsMargins(0, 0, 0, 0);
    zoneColumn->setSpacing(0);
    zoneColumn->addWidget(m_zone);
    zoneColumn->addWidget(m_ownHours);
    layout->addWidget(m_flag);
    layout->addWidget(m_name);
    layout->addLayout(zoneColumn);
    layout->addStretch(1);

    auto button = [this](const QString& text, const QString& name) {
        auto* b = new PlainButton(text, this);
        b->setObjectName(name);
        b->setFont(ui::bodyFont());
        ui::setTextColor(b, ui::brandOrange());
        return b;
    };
    m_rename = button(QStringLiteral("Rename\u2026"), QStringLiteral("renameButton"));
    m_hours = button(QStringLiteral("Working hours\u2026"), QStringLiteral("hoursButton"));
    m_pin = new QCheckBox(QStringLiteral("Show in panel"), this);
    m_pin->setObjectName(QStringLiteral("pinBox"));
    m_pin->setFont(ui::bodyFont());
    m_pin->setFocusPolicy(Qt::TabFocus);
    m_remove = new PlainButton(QStringLiteral("Remove"), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_remove->setFont(ui::bodyFont());
    ui::setTextColor(m_remove, ui::systemRed());
    // The actions stand apart from each other more than the row's cells do.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(16);
    actions->addWidget(m_rename);
    actions->addWidget(m_hours);
    actions->addWidget(m_pin);
    actions->addWidget(m_remove);
    layout->addLayout(actions);

    // The lambdas read m_id when clicked, so they follow the latest setCity and need no
    // reconnecting.
    connect(m_remove, &PlainButton::clicked, this, [this] { Q_EMIT removeClicked(m_id); });
    connect(m_rename, &PlainButton::clicked, this, [this] { Q_EMIT renameClicked(m_id); });
    connect(m_hours, &PlainButton::clicked, this, [this] { Q_EMIT hoursClicked(m_id); });
    // Only the user's click, not setCity's, asks the model.
    connect(m_pin, &QCheckBox::clicked, this, [this](bool checked) { Q_EMIT pinToggled(m_id, checked); });
}

void RemoveCityRow::setCity(const City& city, int pinnedCount)
{
    m_id = city.id;
    // Here and below a value is written only when it differs, so a refresh that changes nothing
    // about the city leaves the labels and their accessible texts untouched.
    if (m_flag->text() != city.flag)
        m_flag->setText(city.flag);
    if (m_name->text() != city.name)
        m_name->setText(city.name);
    const QString zone = time::identifierOf(city.timeZone);
    if (m_zone->text() != zone)
        m_zone->setText(zone);
    // A city without hours of its own gives an empty text, which clears the label and, further
    // down, hides it so that the zone stands alone in its column.
    const QString hours = city.hours ? workingHoursShort(*city.hours) : QString();
    if (m_ownHours->text() != hours) {
        m_ownHours->setText(hours);
        m_ownHours->setAccessibleName(city.hours ? workingHoursSpoken(*city.hours) : QString());
    }
    m_ownHours->setVisible(!hours.isEmpty());

    // pinnedCount matters only here: cityActions uses it to work out the state of the actions.
    for (const CityAction& action : cityActions(city, pinnedCount)) {
        // Every kind that cityActions returns needs a case in this switch, because the lines after
        // it use widget without a null check.
        QWidget* widget = nullptr;
        switch (action.kind) {
        case CityAction::Kind::Rename:
            widget = m_rename;
            break;
        case CityAction::Kind::WorkingHours:
            widget = m_hours;
            break;
        case CityAction::Kind::ShowInPanel:
            widget = m_pin;
            // setChecked does not emit clicked, so this never comes back as pinToggled. It also
            // overwrites a tick the user has just made if the model did not take it.
            m_pin->setChecked(action.checked);
            break;
        case CityAction::Kind::Remove:
            widget = m_remove;
            break;
        }
        if (widget->accessibleName() != action.accessibleName)
            widget->setAccessibleName(action.accessibleName);
        widget->setEnabled(action.enabled);
        // The reason goes to both the tooltip and the accessible description, so sighted and
        // screen reader users get the same explanation. An empty reason clears the one shown
        // before.
        if (widget->toolTip() != action.reason)
            widget->setToolTip(action.reason);
        if (widget->accessibleDescription() != action.reason)
            widget->setAccessibleDescription(action.reason);
    }
}

void RemoveCityRow::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted so that the event does not travel on to the parent widget.
    event->accept();
    const bool byKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A menu opened by key has no useful pointer position, so it is placed under the city's name.
    // The label's geometry is in the row's coordinates, hence the row's own mapToGlobal.
    Q_EMIT menuRequested(m_id, byKeyboard ? mapToGlobal(m_name->geometry().bottomLeft()) : event->globalPos(),
                         byKeyboard);
}

} // namespace hourglide
