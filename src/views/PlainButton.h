// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QAbstractButton>
#include <QFont>

namespace hourglide {

// A text button drawn without chrome: only its text, in the widget's text colour, dimmed while
// pressed or disabled. It may carry a symbol image after the text (or alone), drawn in that colour.
class PlainButton final : public QAbstractButton {
    Q_OBJECT
public:
    // Between the text and a symbol after it.
    static constexpr int symbolSpacing = 4;

    explicit PlainButton(const QString& text, QWidget* parent = nullptr);

    // The symbol sized as a glyph of a font of pixelSize at that weight; an empty name removes it.
    void setSymbol(const QString& name, qreal pixelSize, QFont::Weight weight = QFont::Normal);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int textWidth() const;
    int symbolSide() const;

    QString m_symbol;
    qreal m_symbolPixelSize = 0;
    QFont::Weight m_symbolWeight = QFont::Normal;
};

} // namespace hourglide
