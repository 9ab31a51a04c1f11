// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>

namespace hourglide {

// The window-style popover that the panel item opens: frameless, never in the taskbar, placed at the
// click point and kept on the screen, gone when it loses focus or on Escape. On X11 it is a Qt::Popup
// (override-redirect, with Qt's own close-on-outside-click); elsewhere a frameless tool window that
// closes when deactivated.
// Its content exists only while it shows: built on each opening and released on closing, so that a
// hidden popover neither redraws with every clock tick nor holds the memory of its widgets.
class PopoverWindow final : public QWidget {
    Q_OBJECT
public:
    static constexpr int popoverWidth = 900;

    // Makes the content for one opening; the window takes it as its child.
    using ContentFactory = std::function<QWidget*()>;
    explicit PopoverWindow(ContentFactory makeContent, QWidget* parent = nullptr);

    // Where a popover of size goes for a click at (a null point: the top-right corner), inside screen:
    // centred under the click, or above it when the click is in the lower half (a bottom panel).
    static QRect placement(const QSize& size, const QPoint& at, const QRect& screen);

    // The size for content that asks for wanted and needs at least least: never taller than screen.
    static QSize fittedSize(const QSize& wanted, const QSize& least, const QRect& screen);

    // Shows it for a click at at (null: unknown).
    void popUp(const QPoint& at = {});
    // Shows it, or hides it when it is showing. A click on the panel item that has just closed it
    // (the click outside did) does not open it again.
    void toggle(const QPoint& at = {});

    // The content while the popover shows; null otherwise.
    QWidget* content() const { return m_content; }
    // Follows a change of the content's height and keeps the window on the screen, no taller than it.
    void refit();

Q_SIGNALS:
    // Each time it becomes visible.
    void appeared();
    // Ctrl+Q.
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ContentFactory m_makeContent;
    QPointer<QWidget> m_content;
    QPoint m_at;
    QElapsedTimer m_sinceHidden;
};

} // namespace hourglide
