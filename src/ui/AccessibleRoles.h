// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QAccessible>

class QWidget;

namespace hourglide::ui {

// Tells screen readers what a custom-painted widget is: a day cell, a picture, a link. Its name and
// description stay the widget's accessibleName and accessibleDescription; a button given a role
// keeps its press action.
void setAccessibleRole(QWidget* widget, QAccessible::Role role);

} // namespace hourglide::ui
