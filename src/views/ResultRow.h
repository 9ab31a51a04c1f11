// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QAbstractButton>

namespace hourglide {

// A search result that is one button, reached with the arrow keys from its search field (a click
// leaves the focus in the field, so several results can be picked in a row): its labels lie in its layout,
// which gives its size, on a rounded gray plate, darker while pressed, with an accent outline while it has
// the keyboard focus.
class ResultRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ResultRow(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hourglide
