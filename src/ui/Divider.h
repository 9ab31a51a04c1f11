// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide::ui {

// A one-pixel horizontal line in the separator colour, as wide as its layout makes it.
class Divider final : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hourglide::ui
