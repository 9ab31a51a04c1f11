#pragma once

#include <QAbstractButton>

namespace hourglide {

// A text button drawn without chrome: only its text, in the widget's text colour, dimmed while
// pressed or disabled.
class PlainButton final : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlainButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hourglide
