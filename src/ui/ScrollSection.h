// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QScrollArea>

namespace hourglide::ui {

// A frameless, see-through scroll area for one part of a window that may not fit its screen. It asks
// for the whole height of its content, so it shows everything while there is room, and gives way down
// to minimumHeight when the window is short; the content then scrolls inside it with the wheel, the
// keyboard (the focused child is kept in view) and the style's own scroll bar. It never scrolls
// sideways: the content gets the full width.
class ScrollSection final : public QScrollArea {
    Q_OBJECT
public:
    explicit ScrollSection(QWidget* content, int minimumHeight, QWidget* parent = nullptr);

    // Whether part of the content is out of view.
    bool isScrolling() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_minimumHeight;
};

} // namespace hourglide::ui
