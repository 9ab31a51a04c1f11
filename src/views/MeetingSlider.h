// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QSlider>

namespace hourglide {

// The planner's slider. While it has the focus it keeps the arrow keys for itself, as a text field
// does, instead of letting the popover's month shortcuts take them.
class MeetingSlider final : public QSlider {
    Q_OBJECT
public:
    explicit MeetingSlider(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

} // namespace hourglide
