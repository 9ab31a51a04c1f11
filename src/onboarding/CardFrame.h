// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QWidget>

namespace hourglide {

// A rounded rectangle with continuous corners, filled and edged on the inside with a 0.5-wide
// separator line; what it holds is laid out by its own layout.
class CardFrame final : public QWidget {
    Q_OBJECT

public:
    enum class Fill { ControlBackground, WindowBackground };

    explicit CardFrame(qreal cornerRadius, Fill fill = Fill::ControlBackground, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal m_cornerRadius;
    Fill m_fill;
};

} // namespace hourglide
