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

// Gives a widget that setAccessibleRole has given a role the standard "show menu" action, which
// opens its context menu as the Menu key does.
void setAccessibleMenu(QWidget* widget);

} // namespace hourglide::ui
