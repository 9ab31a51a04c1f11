// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Suggestion.h"

#include <QAbstractButton>

class QLabel;

namespace hourglide {

// One starting city with its check box; the whole row, gaps included, takes the click.
class SuggestionRow final : public QAbstractButton {
    Q_OBJECT

public:
    explicit SuggestionRow(const Suggestion& suggestion, QWidget* parent = nullptr);

    const Suggestion& suggestion() const { return m_suggestion; }
    void setSelected(bool selected);
    // The check box's symbol name for the current state.
    QString checkBoxSymbol() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Suggestion m_suggestion;
    bool m_selected = false;
    QLabel* m_checkBox = nullptr;
};

} // namespace hourglide
