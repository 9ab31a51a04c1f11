// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "ActivationToken.h"
#include "WorldClockView.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace hourglide {

// The window-style popover that the panel item opens: frameless, never in the taskbar, placed at the
// click point and kept on the screen, gone when it loses focus or on Escape. On X11 it is a Qt::Popup
// (override-redirect, with Qt's own close-on-outside-click); elsewhere a frameless tool window that
// closes when deactivated.
// Its content is made once, ahead of the first opening when prepare() runs, and kept: opening only
// shows it. While the popover is hidden its views do not redraw with the clock ticks.
class PopoverWindow final : public QWidget {
    Q_OBJECT
public:
    // The content's width, which the window keeps.
    static constexpr int popoverWidth = WorldClockView::popoverWidth;
    // A click on the panel item closes the popover (outside click) and then reaches us as Activate;
    // within this time it counts as the same click.
    static constexpr int sameClickMs = 300;

    // Makes the content; the window takes it as its child.
    using ContentFactory = std::function<QWidget*()>;
    // The kind of window this session gets (platform::hosts::popoverKind): an X11 popup on an X
    // server of its own, else a frameless tool window.
    static Qt::WindowType platformType();
    explicit PopoverWindow(ContentFactory makeContent, Qt::WindowType type = platformType(),
                           QWidget* parent = nullptr);

    // Makes the content, lays it out and draws it once off screen, so that the first opening finds
    // sizes, fonts and glyphs ready.
    void prepare();

    // The size for content that asks for wanted and needs at least least: never taller than screen.
    static QSize fittedSize(const QSize& wanted, const QSize& least, const QRect& screen);

    // Shows it for a click at at (a device-pixel point as panel hosts send it; null: unknown), or
    // raises and focuses it when it is showing already.
    void popUp(const QPoint& at = {});
    // A click on the panel item: hides a popover that shows and has the focus, raises and focuses one
    // that shows without it, and opens a hidden one, unless that click is the one that just closed it
    // (on X11 the click outside the popup does).
    void activate(const QPoint& at = {});
    bool isOpenAndActive() const;
    // The same-click time above, for this window only (the default stays that constant).
    void setSameClickTime(int ms) { m_sameClickMs = ms; }
    int sameClickTime() const { return m_sameClickMs; }

    // A token from the desktop for the opening its click asks for next, so that a compositor that
    // wants one lets the popover take the focus (see ActivationToken).
    void setActivationToken(const QString& token) { m_activationToken.provide(token); }

    // The content once made; null before.
    QWidget* content() const { return m_content; }
    // Follows a change of the content's height and keeps the window on the screen, no taller than it.
    void refit();

Q_SIGNALS:
    // Each time it becomes visible.
    void appeared();
    // Ctrl+Q.
    void quitRequested();
    // The first paint after an opening is done, ms after the opening was asked for.
    void painted(qint64 ms);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* ensureContent();
    void open(const QPoint& at, const QString& token);
    void takeFocus(const QString& token);

    ContentFactory m_makeContent;
    QPointer<QWidget> m_content;
    QPoint m_at;
    ActivationToken m_activationToken;
    QElapsedTimer m_sinceHidden;
    QElapsedTimer m_sinceAsked;
    bool m_awaitingPaint = false;
    int m_sameClickMs = sameClickMs;
};

} // namespace hourglide
