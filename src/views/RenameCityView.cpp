// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "RenameCityView.h"

#include "CityActionTexts.h"
#include "CityEditorParts.h"
#include "CityName.h"
#include "ClockState.h"
#include "PlainButton.h"
#include "TextStyles.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// Room for a name of a few words; a longer one scrolls inside the field.
constexpr int fieldWidth = 360;
} // namespace

// Fills the editor from the city once, then listens to the model. The view does not hide or delete
// itself: it emits finished, and the owner has to act on that. m_finished ensures that this
// happens at most once, whichever of Rename, Cancel, Escape or the city's removal comes first.
RenameCityView::RenameCityView(ClockState* clock, const QUuid& cityID, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_cityID(cityID)
{
    setObjectName(QStringLiteral("renameCityView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(editor::title(QStringLiteral("Rename City"), this));
    m_city = editor::cityLine(this);
    layout->addWidget(m_city);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("renameField"));
    m_field->setAccessibleName(QStringLiteral("New name"));
    m_field->setFont(ui::bodyFont());
    m_field->setPlaceholderText(QStringLiteral("A name, e.g. Priya or Tokyo office"));
    m_field->setFixedWidth(fieldWidth);

    // The field and its two buttons on one line, the reason for a refusal under them.
    const editor::ButtonRow buttons = editor::buttonRow(QStringLiteral("Rename"), this);
    m_cancel = buttons.cancel;
    m_rename = buttons.confirm;
    m_rename->setObjectName(QStringLiteral("renameConfirmButton"));
    m_cancel->setObjectName(QStringLiteral("renameCancelButton"));
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(16);
    fieldRow->addWidget(m_field);
    fieldRow->addLayout(buttons.layout);
    fieldRow->addStretch(1);
    layout->addLayout(fieldRow);

    m_message = editor::message(this);
    m_message->setObjectName(QStringLiteral("renameMessage"));
    layout->addWidget(m_message);

    connect(m_rename, &PlainButton::clicked, this, &RenameCityView::apply);
    connect(m_cancel, &PlainButton::clicked, this, &RenameCityView::cancel);
    connect(m_field, &QLineEdit::returnPressed, this, &RenameCityView::apply);
    // The reason for a refusal stays until the name is changed.
    connect(m_field, &QLineEdit::textEdited, this, [this] { editor::setMessage(m_message, {}); });

    if (const City* city = editor::findCity(m_clock, m_cityID)) {
        m_city->setText(editor::cityLineText(*city));
        // setText does not emit textEdited, so filling the field does not count as an edit by the
        // user.
        m_field->setText(city->name);
        // With everything selected, typing replaces the old name straight away.
        m_field->selectAll();
    }
    if (m_clock)
        connect(m_clock, &ClockState::citiesChanged, this, &RenameCityView::followModel);
}

void RenameCityView::followModel()
{
    // Looked up by id on each change instead of keeping a pointer from an earlier lookup, which a
    // changed list could leave dangling.
    const City* city = editor::findCity(m_clock, m_cityID);
    if (!city) {
        cancel();
        return;
    }
    // What is being typed stays; only the line naming the city follows.
    m_city->setText(editor::cityLineText(*city));
}

void RenameCityView::apply()
{
    if (m_finished)
        return;
    const QString name = m_field->text();
    // Checked before the model is asked, so a refused name never reaches it. The view stays
    // unfinished and the user can correct the name and try again.
    if (const auto problem = cityNameProblem(name)) {
        editor::setMessage(m_message, cityNameProblemText(*problem, name) + u'.');
        // Rename may have been pressed by keyboard, which leaves the focus on the button; typing
        // should go on in the field.
        m_field->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!m_clock || !m_clock->renameCity(m_cityID, name)) {
        cancel(); // the city has gone
        return;
    }
    // Set before the signal, so a slot that calls apply or cancel again returns at once.
    m_finished = true;
    Q_EMIT finished();
}

// Ends the editor without touching the city. Besides the button and Escape, followModel and a
// failed rename end here.
void RenameCityView::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

void RenameCityView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that Escape closes only this editor and is not passed on to a parent that
        // may also react to it.
        event->accept();
        cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace hourglide
