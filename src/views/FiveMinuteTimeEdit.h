// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QTimeEdit>

namespace hourglide {

// A time of day as HH:mm whose minutes step by five (the arrows, Up and Down, Page Up and Down on
// the minutes), carrying into the hour and round midnight. Typed minutes stay as typed.
class FiveMinuteTimeEdit final : public QTimeEdit {
    Q_OBJECT
public:
    explicit FiveMinuteTimeEdit(QWidget* parent = nullptr);

    // Minutes after midnight.
    int minuteOfDay() const;
    void setMinuteOfDay(int minute);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace hourglide
