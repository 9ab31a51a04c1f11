// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingPlanner.h"

#include "BrandColors.h"
#include "Clipboard.h"
#include "ClockState.h"
#include "CoalescedRefresh.h"
#include "DesktopOpen.h"
#include "ForegroundStyle.h"
#include "InvitationFile.h"
#include "MeetingCopyText.h"
#include "MeetingInvitation.h"
#include "MeetingSlider.h"
#include "MeetingTexts.h"
#include "OverlapBar.h"
#include "PlainButton.h"
#include "PlainTextLabel.h"
#include "SemanticColors.h"
#include "TextStyles.h"
#include "TimePhrase.h"
#include "TypedTimeContext.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace hourglide {

namespace {

// The slider counts minutes so that it can show the current time exactly; what the user picks
// snaps to half hours.
constexpr int minutesPerDay = 24 * 60;
constexpr int stepMinutes = 30;
// Shared by the slider's end labels and the gaps beside the overlap bar; bar and track stay
// aligned because both use it.
constexpr int endLabelWidth = 24;

QLabel* endLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(ui::captionFont());
    ui::setForeground(label, ui::Foreground::Secondary);
    label->setFixedWidth(endLabelWidth);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MeetingPlanner::MeetingPlanner(ClockState* clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    setObjectName(QStringLiteral("meetingPlanner"));
    // Maximum makes the size hint the upper limit, so spare height goes to the neighbours and not
    // between the planner's rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    // A time typed in words, and beneath it why it could not be read (hidden while there is nothing
    // to say, so the row keeps its height).
    auto* typedColumn = new QVBoxLayout;
    typedColumn->setSpacing(2);
    m_timeField = new QLineEdit(this);
    m_timeField->setObjectName(QStringLiteral("typedTimeField"));
    m_timeField->setPlaceholderText(QStringLiteral("Type a time: 3pm PST"));
    m_timeField->setAccessibleName(QStringLiteral("Meeting time in words"));
    m_timeField->setClearButtonEnabled(true);
    m_timeField->setMinimumWidth(200);
    m_timeField->setMaximumWidth(260);
    m_timeMessage = new ui::PlainTextLabel(this);
    m_timeMessage->setObjectName(QStringLiteral("typedTimeMessage"));
    m_timeMessage->setTextFormat(Qt::PlainText);
    m_timeMessage->setFont(ui::captionFont());
    m_timeMessage->setWordWrap(true);
    m_timeMessage->setMaximumWidth(260);
    ui::setTextColor(m_timeMessage, ui::systemRed());
    m_timeMessage->hide();
    typedColumn->addWidget(m_timeField);
    typedColumn->addWidget(m_timeMessage);
    typedColumn->addStretch(1);

    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(12);
    m_prompt = new ui::PlainTextLabel(this);
    m_prompt->setObjectName(QStringLiteral("plannerPrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
    ui::setForeground(m_prompt, ui::Foreground::Secondary);
    m_timeText = new ui::PlainTextLabel(this);
    m_timeText->setObjectName(QStringLiteral("plannerTimeText"));
    m_timeText->setTextFormat(Qt::PlainText);
    m_timeText->setFont(ui::monospacedFont(QFontInfo(ui::bodyFont()).pixelSize(), QFont::Medium));
    m_modeText = new ui::PlainTextLabel(this);
    m_modeText->setObjectName(QStringLiteral("plannerModeText"));
    m_modeText->setTextFormat(Qt::PlainText);
    m_copyButton = new PlainButton(QStringLiteral("Copy times"), this);
    m_copyButton->setObjectName(QStringLiteral("copyTimesButton"));
    // A right click on the button then emits customContextMenuRequested, which opens the same menu
    // as the small button.
    m_copyButton->setContextMenuPolicy(Qt::CustomContextMenu);
    // A small menu beside "Copy times" offers the same summary for the user's own cities.
    m_copyMenuButton = new PlainButton(QStringLiteral("\u25BE"), this);
    m_copyMenuButton->setObjectName(QStringLiteral("copyTimesMenuButton"));
    m_copyMenuButton->setAccessibleName(QStringLiteral("More ways to copy times"));
    m_copyMenuButton->setToolTip(QStringLiteral("More ways to copy times"));
    m_copyMenu = new QMenu(this);
    m_copyMenu->setObjectName(QStringLiteral("copyTimesMenu"));
    m_copyMenu->addAction(QStringLiteral("Copy times"), this, &MeetingPlanner::copyTimes);
    // Kept in a member because showCopyMenu() enables or disables it each time the menu opens.
    m_copyMineAction = m_copyMenu->addAction(QStringLiteral("Copy times for my cities"), this,
                                             &MeetingPlanner::copyTimesForMyCities);
    m_copyMineAction->setObjectName(QStringLiteral("copyTimesForMyCitiesAction"));
    m_copyMenu->addSeparator();
    QAction* calendarAction =
        m_copyMenu->addAction(QStringLiteral("Add to calendar"), this, &MeetingPlanner::addToCalendar);
    calendarAction->setObjectName(QStringLiteral("addToCalendarAction"));
    m_nowButton = new PlainButton(QStringLiteral("Now"), this);
    m_nowButton->setObjectName(QStringLiteral("nowButton"));
    // Borderless buttons: text only, in the accent colour.
    for (QAbstractButton* button : {m_copyButton, m_copyMenuButton, m_nowButton})
        ui::setTextColor(button, ui::brandOrange());
    // Everything stands level with the field; a message beneath it leaves the rest where it was.
    const int lineHeight = m_timeField->sizeHint().height();
    for (QWidget* item : std::initializer_list<QWidget*>{m_prompt, m_timeText, m_modeText, m_copyButton,
                                                         m_copyMenuButton, m_nowButton})
        item->setMinimumHeight(lineHeight);
    titleRow->addWidget(m_prompt, 0, Qt::AlignTop);
    titleRow->addWidget(m_timeText, 0, Qt::AlignTop);
    titleRow->addWidget(m_modeText, 0, Qt::AlignTop);
    titleRow->addLayout(typedColumn, 1);
    titleRow->addStretch(1);
    // The menu button stands close to the button it belongs to.
    auto* copyPair = new QHBoxLayout;
    copyPair->setSpacing(2);
    copyPair->addWidget(m_copyButton, 0, Qt::AlignTop);
    copyPair->addWidget(m_copyMenuButton, 0, Qt::AlignTop);
    titleRow->addLayout(copyPair);
    titleRow->addWidget(m_nowButton, 0, Qt::AlignTop);
    layout->addLayout(titleRow);

    // The empty ends are as wide as the slider's end labels, so the bar stands over the track.
    auto* barRow = new QHBoxLayout;
    barRow->setSpacing(8);
    // The bar gets the clock itself and is not filled by refresh(), which is why refreshNow() has
    // to call it separately.
    m_overlapBar = new OverlapBar(m_clock, this);
    // Spacer items get no layout spacing of their own, so each end carries the row's 8 as well.
    barRow->addSpacing(endLabelWidth + barRow->spacing());
    barRow->addWidget(m_overlapBar, 1);
    barRow->addSpacing(endLabelWidth + barRow->spacing());
    layout->addLayout(barRow);

    auto* sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(8);
    m_slider = new MeetingSlider(this);
    m_slider->setObjectName(QStringLiteral("meetingSlider"));
    m_slider->setAccessibleName(QStringLiteral("Meeting start"));
    // Both ends are included: 0 is the start of the day and 1440 its end, shown as 24.
    m_slider->setRange(0, minutesPerDay);
    // The steps alone would go from 10:03 to 10:33; onSliderAction() corrects the target to the
    // half-hour grid.
    m_slider->setSingleStep(stepMinutes);
    m_slider->setPageStep(2 * stepMinutes);
    sliderRow->addWidget(endLabel(QStringLiteral("00"), this));
    sliderRow->addWidget(m_slider, 1);
    sliderRow->addWidget(endLabel(QStringLiteral("24"), this));
    layout->addLayout(sliderRow);

    connect(m_timeField, &QLineEdit::returnPressed, this, &MeetingPlanner::readTypedTime);
    // textEdited fires for the user's typing but not for changes made in code, so an old message
    // goes as soon as the phrase is changed by hand.
    connect(m_timeField, &QLineEdit::textEdited, this, [this] { showMessage(QString()); });

    // QSlider emits actionTriggered after it has moved the slider position but before it takes
    // that position as its value, so the slot can still change where a step lands.
    connect(m_slider, &QSlider::actionTriggered, this, &MeetingPlanner::onSliderAction);
    connect(m_slider, &QSlider::valueChanged, this, &MeetingPlanner::onSliderValueChanged);
    connect(m_nowButton, &QAbstractButton::clicked, this, [this] {
        // A negative hour stands for no planned time: the clock goes back to following the
        // present.
        if (m_clock)
            m_clock->setSliderHour(-1);
    });
    connect(m_copyButton, &QAbstractButton::clicked, this, &MeetingPlanner::copyTimes);
    connect(m_copyButton, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { showCopyMenu(m_copyButton->mapToGlobal(at)); });
    connect(m_copyMenuButton, &QAbstractButton::clicked, this,
            [this] { showCopyMenu(m_copyMenuButton->mapToGlobal(QPoint(0, m_copyMenuButton->height()))); });

    // Created after the widgets, as refresh() uses the prompt, the texts, the button and the
    // slider without testing them.
    m_refresh = new CoalescedRefresh([this] { refresh(); }, this);
    if (m_clock) {
        m_refresh->watch(m_clock.data(), &ClockState::nowChanged);
        m_refresh->watch(m_clock.data(), &ClockState::sliderHourChanged);
        m_refresh->watch(m_clock.data(), &ClockState::plannedDayChanged);
    }
    refresh();
}

// Runs a pending refresh at once, then has the overlap bar do the same for its own drawing.
void MeetingPlanner::refreshNow()
{
    m_refresh->flush();
    m_overlapBar->refreshNow();
}

// Carries the clock's state into the widgets, one way: texts, the Now button, the slider's spoken
// description and last the slider's position. Each text is compared first, since this also runs
// whenever the current time changes.
void MeetingPlanner::refresh()
{
    if (!m_clock)
        return;
    const double hour = m_clock->sliderHour();
    const double value = sliderValue(hour, m_clock->now());
    const QString prompt = plannerPromptText(*m_clock);
    if (m_prompt->text() != prompt)
        m_prompt->setText(prompt);
    const QString time = plannerTitleTime(*m_clock);
    if (m_timeText->text() != time)
        m_timeText->setText(time);
    const QString mode = plannerModeText(hour);
    // The colour depends on the mode just as the text does, so it is set when the text changes.
    // The label starts empty, so the first mode text sets it too.
    if (m_modeText->text() != mode) {
        m_modeText->setText(mode);
        if (isPlanning(hour))
            ui::setTextColor(m_modeText, ui::systemOrange());
        else
            ui::setForeground(m_modeText, ui::Foreground::Secondary);
    }
    m_nowButton->setEnabled(isPlanning(hour));
    // The slider's number of minutes means nothing read aloud; the planned time does.
    QString spoken = time + QStringLiteral(", ") + mode.mid(1, mode.size() - 2);
    if (const QString day = plannedDayText(*m_clock); !day.isEmpty())
        spoken = day + QStringLiteral(", ") + spoken;
    if (m_slider->accessibleDescription() != spoken)
        m_slider->setAccessibleDescription(spoken);

    // Rounded, not cut off: an hour such as 10.05 has no exact binary form, and a product just
    // under 603 would become 602.
    const int minutes = int(std::lround(value * 60.0));
    if (m_slider->value() != minutes) {
        // setValue() emits valueChanged before it returns. Without the flag,
        // onSliderValueChanged() would snap the current time to a half hour and store it in the
        // clock as a planned time.
        m_settingSlider = true;
        m_slider->setValue(minutes);
        m_settingSlider = false;
    }
}

// Corrects the target of keyboard and page steps before the slider takes it as its value. From
// 10:03 (603), below is 632 / 30 - 1 = 20 and above is 603 / 30 + 1 = 21, so a step goes to 600 or
// 630. From 10:00 exactly they are 19 and 21, so a step moves a full half hour either way. The
// value itself is not set here; it reaches the clock through onSliderValueChanged().
void MeetingPlanner::onSliderAction(int action)
{
    // A step from a time between half hours (the current time) lands on the next half hour in that
    // direction, not on the nearest one.
    const int current = m_slider->value();
    const int below = (current + stepMinutes - 1) / stepMinutes - 1; // half hours strictly below
    const int above = current / stepMinutes + 1;                     // half hours strictly above
    int target = m_slider->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        target = above * stepMinutes;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        target = below * stepMinutes;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        // One half hour beyond the single step: from 10:03 a page up gives (21 + 1) * 30 = 660,
        // which is 11:00, and a page down gives 570, which is 9:30.
        target = (above + 1) * stepMinutes;
        break;
    case QAbstractSlider::SliderPageStepSub:
        target = (below - 1) * stepMinutes;
        break;
    // Drags and jumps to either end keep the position the slider chose; onSliderValueChanged()
    // snaps it.
    default:
        return;
    }
    // The targets can leave the range: at 0, below is 29 / 30 - 1 = -1, which makes -30 and is
    // brought back to 0.
    m_slider->setSliderPosition(std::clamp(target, 0, minutesPerDay));
}

// Takes a change made by the user, snaps it and stores it in the clock. The clock's signal then
// leads back to refresh(), which finds the slider already in place.
void MeetingPlanner::onSliderValueChanged(int minutes)
{
    // The flag marks changes made by this class, which must not count as the user's choice.
    if (m_settingSlider || !m_clock)
        return;
    // Halfway values go up: 614 gives 20.47 and so 600, while 615 gives 20.5 and so 630.
    const int snapped = int(std::lround(double(minutes) / stepMinutes)) * stepMinutes;
    if (snapped != minutes) {
        // Moving the slider onto the grid emits valueChanged again from inside this slot; the flag
        // ends that inner call at once.
        m_settingSlider = true;
        m_slider->setValue(snapped);
        m_settingSlider = false;
    }
    // Hours are fractional: 630 minutes become 10.5, and the far end of the slider becomes 24.
    m_clock->setSliderHour(snapped / 60.0);
}

// Uses the fixed list of copyCities(), so it works even when the user has no cities.
void MeetingPlanner::copyTimes()
{
    if (m_clock)
        platform::copyPlainText(meetingCopyText(m_clock->meetingDate()));
}

void MeetingPlanner::copyTimesForMyCities()
{
    // The list is tested here as well as when the menu opens, so an empty summary never replaces
    // what is on the clipboard.
    if (m_clock && !m_clock->cities().isEmpty())
        platform::copyPlainText(meetingCopyText(m_clock->cities(), m_clock->meetingDate()));
}

void MeetingPlanner::clearTypedTime()
{
    m_timeField->clear();
    // clear() does not emit textEdited, so the message has to be removed here.
    showMessage(QString());
}

// Reads the phrase when Return is pressed and plans the instant it names. When it cannot be read,
// the reason appears beneath the field, and both the typed text and the planned time stay as they
// were.
void MeetingPlanner::readTypedTime()
{
    if (!m_clock)
        return;
    const QString phrase = m_timeField->text();
    // An empty field is not a mistake: it removes an old message and leaves the plan alone.
    if (phrase.trimmed().isEmpty()) {
        showMessage(QString());
        return;
    }
    const PhraseReading reading = readTimePhrase(phrase, typedTimeContext(*m_clock));
    if (!reading.instant) {
        showMessage(reading.message);
        return;
    }
    showMessage(QString());
    // The slider is not moved here; it follows when the clock reports its changes to refresh().
    m_clock->planInstant(*reading.instant);
}

// The one place that changes the message, so its text, its visibility and the field's spoken
// description stay in step. An empty message hides the label.
void MeetingPlanner::showMessage(const QString& message)
{
    if (m_timeMessage->text() != message)
        m_timeMessage->setText(message);
    m_timeMessage->setVisible(!message.isEmpty());
    // Read out as the field's description, so a screen reader hears why nothing moved.
    m_timeField->setAccessibleDescription(message);
}

// Writes the meeting as an invitation file and asks the desktop to open it. Both failures are
// reported beneath the typed time field, even though the command comes from the copy menu.
void MeetingPlanner::addToCalendar()
{
    if (!m_clock)
        return;
    // Read once, so the description and the invitation speak of the same instant even if the clock
    // moves on.
    const QDateTime meeting = m_clock->meetingDate();
    // The description lists the user's own cities if there are any, and otherwise the fixed list
    // of copyCities().
    const QString description =
        m_clock->cities().isEmpty() ? meetingCopyText(meeting) : meetingCopyText(m_clock->cities(), meeting);
    const Invitation invitation = meetingInvitation(meeting, description, QDateTime::currentDateTimeUtc());
    const QString path = saveInvitation(invitation);
    if (path.isEmpty()) {
        showMessage(QStringLiteral("The calendar file could not be written"));
        return;
    }
    // The outcome comes through the callback, where an empty error means there is nothing to
    // report.
    platform::openFileWithDesktop(path, this, [this](const QString& error) {
        if (!error.isEmpty())
            showMessage(QStringLiteral("No calendar opened the invitation: ") + error);
    });
}

// Used by the right click on "Copy times" and by the small menu button. The action's state is
// worked out at each opening, as the city list can change in between.
void MeetingPlanner::showCopyMenu(const QPoint& globalPosition)
{
    // With no cities of one's own there is nothing to copy.
    m_copyMineAction->setEnabled(m_clock && !m_clock->cities().isEmpty());
    m_copyMenu->popup(globalPosition);
}

} // namespace hourglide
