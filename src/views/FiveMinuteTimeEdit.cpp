// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "FiveMinuteTimeEdit.h"

#include "WorkingHours.h"

namespace hourglide {

namespace {
constexpr int minutesPerDay = WorkingHours::minutesPerDay;
constexpr int step = WorkingHours::minuteStep;
} // namespace

FiveMinuteTimeEdit::FiveMinuteTimeEdit(QWidget* parent) : QTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setWrapping(true);
    setAccelerated(true);
    // The hours are the first thing to change; Tab or the right arrow go on to the minutes.
    setCurrentSection(QDateTimeEdit::HourSection);
}

int FiveMinuteTimeEdit::minuteOfDay() const
{
    const QTime t = time();
    return t.hour() * 60 + t.minute();
}

void FiveMinuteTimeEdit::setMinuteOfDay(int minute)
{
    const int wrapped = ((minute % minutesPerDay) + minutesPerDay) % minutesPerDay;
    setTime(QTime(wrapped / 60, wrapped % 60));
}

void FiveMinuteTimeEdit::stepBy(int steps)
{
    if (currentSection() != QDateTimeEdit::MinuteSection) {
        QTimeEdit::stepBy(steps);
        return;
    }
    // A minute typed off the grid steps to the grid first: 10:03 goes up to 10:05, down to 10:00.
    const int minute = minuteOfDay();
    const int below = minute - minute % step;
    const int from = steps > 0 || minute % step == 0 ? below : below + step;
    setMinuteOfDay(from + steps * step);
    // The minutes stay the section being changed.
    setCurrentSection(QDateTimeEdit::MinuteSection);
}

} // namespace hourglide
