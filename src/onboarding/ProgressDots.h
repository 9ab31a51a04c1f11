// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// A row of 6 × 6 circles, 6 apart; the current one in the brand orange.
class ProgressDots final : public QWidget {
    Q_OBJECT

public:
    static constexpr int diameter = 6;
    static constexpr int spacing = 6;

    explicit ProgressDots(int count, QWidget* parent = nullptr);

    int count() const { return m_count; }
    int current() const { return m_current; }
    void setCurrent(int index);
    // The colour the dot at index is drawn in.
    QColor dotColor(int index) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_count;
    int m_current = 0;
};

} // namespace hourglide
