// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

class QWidget;

namespace hourglide::ui {

// A label for plain text that measures each text only once per process. Laying text out is most of
// the work of building a window: a label measures itself at several widths for its size hints, and
// the same names, captions and explanations appear in every row and every page built again. The sizes
// are those QLabel computes; they are kept, a bounded number of them, under everything they depend on
// (text, font and screen, wrapping, margins, size limits), so a label in another state measures anew.
// Rich text, selectable text, pictures and buddies are measured by QLabel itself every time.
class PlainTextLabel final : public QLabel {
    Q_OBJECT
public:
    explicit PlainTextLabel(QWidget* parent = nullptr);
    explicit PlainTextLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

    // How many measurements are kept at most.
    static constexpr int keptSizes = 2048;

private:
    bool measuresPlainText() const;
    enum class Hint { Preferred, Smallest };
    // That size hint, from the kept measurements when there are some.
    QSize cachedHint(Hint which) const;
    const QString& fontKey() const;

    mutable QFont m_keyedFont;
    mutable QString m_fontKey;
};

// A label that shows its text as it stands, never as markup (names, zone ids and statuses come from
// outside), in the given font. The caller sets its colour.
QLabel* plainTextLabel(const QString& text, const QFont& font, QWidget* parent = nullptr);

} // namespace hourglide::ui
