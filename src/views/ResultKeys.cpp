// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ResultKeys.h"

#include <QAbstractButton>

#include <algorithm>

namespace hourglide {

// Sorts keys by the widget that got them: the field takes Down alone, a listed row takes Up, Down,
// Return and Enter, and anything else returns false with no focus moved.
bool walkResults(int key, const QObject* watched, QWidget* field, const QList<QAbstractButton*>& results)
{
    if (watched == field) {
        if (key != Qt::Key_Down)
            return false;
        // An empty list still uses the key up: Down returns true and the focus stays in the field.
        if (!results.isEmpty())
            results.constFirst()->setFocus(Qt::TabFocusReason);
        return true;
    }
    const auto found = std::find_if(results.cbegin(), results.cend(),
                                    [watched](const QAbstractButton* row) { return row == watched; });
    if (found == results.cend())
        return false;
    const qsizetype at = found - results.cbegin();
    switch (key) {
    case Qt::Key_Down:
        // No wrap at the end: with three results the last has at = 2, and 2 + 1 < 3 fails.
        if (at + 1 < results.size())
            results[at + 1]->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Up:
        if (at > 0)
            results[at - 1]->setFocus(Qt::BacktabFocusReason);
        else
            field->setFocus(Qt::BacktabFocusReason);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        results[at]->click();
        return true;
    default:
        return false;
    }
}

} // namespace hourglide
