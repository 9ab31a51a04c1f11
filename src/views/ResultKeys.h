// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QList>

class QAbstractButton;
class QObject;
class QWidget;

namespace hourglide {

// The keys of a search field and its result rows: Down from the field enters the results, Up and
// Down walk them (Up from the first goes back to the field), Return presses the focused row.
// `watched` is the object the key went to; returns whether the key was used.
bool walkResults(int key, const QObject* watched, QWidget* field, const QList<QAbstractButton*>& results);

} // namespace hourglide
