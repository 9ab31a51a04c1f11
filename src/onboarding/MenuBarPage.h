// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// Page 3: where the label lives, shown on a drawn menu bar.
class MenuBarPage final : public QWidget {
    Q_OBJECT

public:
    explicit MenuBarPage(QWidget* parent = nullptr);
};

} // namespace hourglide
