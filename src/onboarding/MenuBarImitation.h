// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// A drawn strip of a menu bar with a fixed sample of the Hourglide label, only as wide as its content.
class MenuBarImitation final : public QWidget {
    Q_OBJECT

public:
    // Fixed text: the imitation never shows the real time.
    static inline const QString sampleLabel = QStringLiteral("Sat May 23 | 23:41 [14:12]");

    explicit MenuBarImitation(QWidget* parent = nullptr);
};

} // namespace hourglide
