// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace hourglide::ui {

// A label that shows its text as it stands, never as markup (names, zone ids and statuses come from
// outside), in the given font. The caller sets its colour.
QLabel* plainTextLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

} // namespace hourglide::ui
