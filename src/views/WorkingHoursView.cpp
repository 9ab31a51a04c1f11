// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WorkingHoursView.h"

#include "BrandColors.h"
#include "CityEditorParts.h"
#include "ClockState.h"
#include "FiveMinuteTimeEdit.h"
#include "ForegroundStyle.h"
#include "PlainButton.h"
#include "PlainTextLabel.h"
#include "TextStyles.h"
#include "WorkingHoursTexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace hourglide {

namespace {

// The week as the calendar shows it, Monday first; weekday numbers with 1 = Sunday.
constexpr std::array<int, 7> weekOrder{2, 3, 4, 5, 6, 7, 1};
// Both name tables are indexed by weekday number minus one, so Sunday comes first here although
// the boxes are laid out by weekOrder: its first entry, 2, reads index 1, "Mon".
constexpr std::array<const char*, 7> shortNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 7> longNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                               "Thursday", "Friday", "Saturday"};

QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    auto* label = new ui::PlainTextLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui::bodyFont());
    ui::setForeground(label, ui::Foreground::Secondary);
    return label;
}

// The accessible name stands in for the visible text in assistive tools, so a short label such as
// Mon–Fri is announced as "Monday to Friday".
PlainButton* presetButton(const QString& text, const QString& spoken, QWidget* parent)
{
    auto* button = new PlainButton(text, parent);
    button->setFont(ui::captionFont());
    button->setAccessibleName(spoken);
    ui::setTextColor(button, ui::brandOrange());
    return button;
}

} // namespace

// Builds the widgets first and fills them last. The order matters: setHours() ends in
// updateSummary(), which reads both time fields and all seven boxes and writes to the summary and
// message labels, so these must exist by then.
WorkingHoursView::WorkingHoursView(ClockState* clock, const QUuid& cityID, QWidget* parent)
    : QWidget(parent), m_clock(clock), m_cityID(cityID)
{
    setObjectName(QStringLiteral("workingHoursView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(editor::title(QStringLiteral("Working Hours"), this));
    m_city = editor::cityLine(this);
    layout->addWidget(m_city);

    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);

    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(8);
    m_start = new FiveMinuteTimeEdit(this);
    m_start->setObjectName(QStringLiteral("hoursStart"));
    m_start->setAccessibleName(QStringLiteral("Working hours start"));
    m_end = new FiveMinuteTimeEdit(this);
    m_end->setObjectName(QStringLiteral("hoursEnd"));
    m_end->setAccessibleName(QStringLiteral("Working hours end"));
    // Digits of equal width keep the times from shifting as they are stepped.
    for (FiveMinuteTimeEdit* edit : {m_start, m_end})
        edit->setFont(ui::withEqualWidthDigits(ui::bodyFont()));
    timeRow->addWidget(m_start);
    timeRow->addWidget(fieldLabel(QStringLiteral("to"), this));
    timeRow->addWidget(m_end);
    timeRow->addStretch(1);
    QLabel* hoursLabel = fieldLabel(QStringLiteral("Hours"), this);
    hoursLabel->setBuddy(m_start);
    grid->addWidget(hoursLabel, 0, 0);
    grid->addLayout(timeRow, 0, 1);

    auto* dayRow = new QHBoxLayout;
    dayRow->setSpacing(10);
    for (const int weekday : weekOrder) {
        auto* box = new QCheckBox(QLatin1String(shortNames[size_t(weekday - 1)]), this);
        box->setObjectName(QStringLiteral("day") + QLatin1String(shortNames[size_t(weekday - 1)]));
        box->setAccessibleName(QLatin1String(longNames[size_t(weekday - 1)]));
        box->setFont(ui::bodyFont());
        dayRow->addWidget(box);
        // Stored by weekday number, not by position in the row: Monday is the first box shown but
        // lands in slot 1, and Sunday, shown last, in slot 0.
        m_days[size_t(weekday - 1)] = box;
        connect(box, &QCheckBox::toggled, this, &WorkingHoursView::updateSummary);
    }
    dayRow->addStretch(1);
    grid->addWidget(fieldLabel(QStringLiteral("Days"), this), 1, 0);
    grid->addLayout(dayRow, 1, 1);

    auto* presetRow = new QHBoxLayout;
    presetRow->setSpacing(14);
    const struct {
        const char* text;
        const char* spoken;
        WorkDays days;
    } presets[] = {
        {"Mon\u2013Fri", "Monday to Friday", WorkDays::mondayToFriday()},
        {"Sun\u2013Thu", "Sunday to Thursday", WorkDays::sundayToThursday()},
        {"Mon\u2013Thu", "Monday to Thursday", WorkDays::mondayToThursday()},
    };
    for (const auto& preset : presets) {
        PlainButton* button =
            presetButton(QString::fromUtf8(preset.text), QString::fromUtf8(preset.spoken), this);
        // Copied out of the array, which is local to the constructor, because the handler below
        // runs on clicks long after it has gone.
        const WorkDays days = preset.days;
        connect(button, &PlainButton::clicked, this, [this, days] {
            // Starting from what the form shows keeps the chosen times: with 08:30 to 16:00
            // entered, a preset changes the days and leaves both times alone.
            WorkingHours shown = hours();
            shown.days = days;
            setHours(shown);
        });
        presetRow->addWidget(button);
    }
    PlainButton* standard =
        presetButton(QStringLiteral("Standard hours"),
                     QStringLiteral("Standard hours, 09:00 to 17:00, Monday to Friday"), this);
    standard->setObjectName(QStringLiteral("standardHoursButton"));
    // Unlike the day presets, this replaces the times as well as the days.
    connect(standard, &PlainButton::clicked, this, [this] { setHours(WorkingHours::standard()); });
    presetRow->addSpacing(10);
    presetRow->addWidget(standard);
    presetRow->addStretch(1);
    grid->addLayout(presetRow, 2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_summary = new ui::PlainTextLabel(this);
    m_summary->setObjectName(QStringLiteral("hoursSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFont(ui::captionFont());
    ui::setForeground(m_summary, ui::Foreground::Secondary);
    layout->addWidget(m_summary);

    m_message = editor::message(this);
    m_message->setObjectName(QStringLiteral("hoursMessage"));
    layout->addWidget(m_message);

    const editor::ButtonRow buttons = editor::buttonRow(QStringLiteral("Save"), this);
    m_cancel = buttons.cancel;
    m_save = buttons.confirm;
    m_cancel->setObjectName(QStringLiteral("hoursCancelButton"));
    m_save->setObjectName(QStringLiteral("hoursSaveButton"));
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 4, 0, 0);
    buttonRow->addLayout(buttons.layout);
    buttonRow->addStretch(1);
    layout->addLayout(buttonRow);

    connect(m_save, &PlainButton::clicked, this, &WorkingHoursView::apply);
    connect(m_cancel, &PlainButton::clicked, this, &WorkingHoursView::cancel);
    connect(m_start, &QTimeEdit::timeChanged, this, &WorkingHoursView::updateSummary);
    connect(m_end, &QTimeEdit::timeChanged, this, &WorkingHoursView::updateSummary);

    // The city may already be missing, or the clock null; the form then opens with standard hours
    // and no text set on the city line.
    const City* city = editor::findCity(m_clock, m_cityID);
    if (city)
        m_city->setText(editor::cityLineText(*city));
    setHours(city ? city->workingHours() : WorkingHours::standard());
    // Connected after the form is filled, and only when there is a model to follow.
    if (m_clock)
        connect(m_clock, &ClockState::citiesChanged, this, &WorkingHoursView::followModel);
}

// Takes the weekday number, 1 for Sunday to 7 for Saturday, and gives null outside that range, so
// 0 and 8 never index the array.
QCheckBox* WorkingHoursView::dayBox(int weekday) const
{
    return weekday >= 1 && weekday <= 7 ? m_days[size_t(weekday - 1)] : nullptr;
}

// Reads the widgets afresh on each call; the form keeps no second copy of the hours that could
// drift from what is shown. The result may be unfit to save, for example with no day checked, so
// apply() checks it.
WorkingHours WorkingHoursView::hours() const
{
    WorkingHours shown;
    shown.startMinute = m_start->minuteOfDay();
    shown.endMinute = m_end->minuteOfDay();
    WorkDays days;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        // with() returns the extended set, so its result has to be assigned back.
        if (m_days[size_t(weekday - 1)]->isChecked())
            days = days.with(weekday);
    }
    shown.days = days;
    return shown;
}

// Each widget that changes here signals updateSummary() by itself, so the summary may pass through
// mixtures of old and new hours before it settles.
void WorkingHoursView::setHours(const WorkingHours& hours)
{
    m_start->setMinuteOfDay(hours.startMinute);
    m_end->setMinuteOfDay(hours.endMinute);
    for (int weekday = 1; weekday <= 7; ++weekday)
        m_days[size_t(weekday - 1)]->setChecked(hours.days.contains(weekday));
    // When the new hours equal those shown, no widget signals, so this call is what fills the
    // summary at first and clears an old message.
    updateSummary();
}

// Runs on every change of a time or a day box, and at the end of setHours().
void WorkingHoursView::updateSummary()
{
    const WorkingHours shown = hours();
    QString text;
    // Tested first, so hours without a day get their own words instead of a spoken range.
    if (shown.days.isEmpty())
        text = QStringLiteral("No work days");
    else if (shown == WorkingHours::standard())
        text = QStringLiteral("Standard hours: ") + workingHoursSpoken(shown);
    else
        text = workingHoursSpoken(shown);
    if (m_summary->text() != text)
        m_summary->setText(text);
    // A refusal is about the hours as they were; once they change it no longer applies.
    editor::setMessage(m_message, {});
}

// Runs whenever the model reports a change to its cities, including changes to other cities, so it
// looks its own up again by ID instead of holding a pointer to it.
void WorkingHoursView::followModel()
{
    const City* city = editor::findCity(m_clock, m_cityID);
    if (!city) {
        // With the city gone there is nothing left to save to, so the editor ends as if cancelled.
        cancel();
        return;
    }
    // The form keeps what is being chosen; only the line naming the city follows.
    m_city->setText(editor::cityLineText(*city));
}

// Checks in order: already finished, no days, invalid hours, then the model. The two refusals
// return without finishing, which leaves the form open with its message showing.
void WorkingHoursView::apply()
{
    if (m_finished)
        return;
    // Read once, so the hours that are checked are the very ones handed to the model.
    const WorkingHours chosen = hours();
    // Comes before isValid() because that refusal speaks of times, which would mislead someone who
    // has merely unchecked every day.
    if (chosen.days.isEmpty()) {
        editor::setMessage(m_message, QStringLiteral("Choose at least one work day."));
        return;
    }
    if (!chosen.isValid()) {
        editor::setMessage(m_message,
                           QStringLiteral("Times go in five-minute steps, such as 09:00 or 17:30."));
        return;
    }
    // m_clock is a QPointer and turns null if the model is destroyed while the form is open; that
    // case and a refusal by the model end the same way. m_finished must still be false here, or
    // cancel() would return without emitting and the editor would stay open.
    if (!m_clock || !m_clock->setWorkingHours(m_cityID, chosen)) {
        cancel(); // the city has gone
        return;
    }
    // Set before the signal, so a listener that calls back into apply() or cancel() finds the form
    // finished and finished() is emitted only once.
    m_finished = true;
    Q_EMIT finished();
}

// Shared by the Cancel button, Escape and a city that has gone. Nothing has to be undone, since
// the form writes to the model only in apply(). Listeners get the same finished() as after a save
// and cannot tell the two apart from it.
void WorkingHoursView::cancel()
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished();
}

void WorkingHoursView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // An accepted key stops here; otherwise it would travel on to the parent widgets, where
        // Escape could close more than this editor.
        event->accept();
        cancel();
        return;
    case Qt::Key_Return:
    // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so both are listed.
    case Qt::Key_Enter:
        // From the time fields and the day boxes, as a dialog's default button.
        event->accept();
        apply();
        return;
    default:
        // The base class ignores keys it has no use for, which lets them reach the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace hourglide
