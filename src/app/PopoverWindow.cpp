// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PopoverWindow.h"

#include "HostRules.h"
#include "PopoverPlacement.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QShortcut>
#include <QVBoxLayout>

namespace hourglide {

namespace {
Q_LOGGING_CATEGORY(lcPopover, "hourglide.popover", QtInfoMsg)

Qt::WindowFlags flagsFor(Qt::WindowType type)
{
    if (type == Qt::Popup)
        return Qt::Popup | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}
} // namespace

Qt::WindowType PopoverWindow::platformType()
{
    const platform::hosts::SessionFacts session =
        platform::hosts::SessionFacts::ofThisProcess(QGuiApplication::platformName());
    return platform::hosts::popoverKind(session) == platform::hosts::PopoverKind::Popup ? Qt::Popup
                                                                                        : Qt::Tool;
}

PopoverWindow::PopoverWindow(ContentFactory makeContent, Qt::WindowType type, QWidget* parent)
    : QWidget(parent, flagsFor(type)), m_makeContent(std::move(makeContent))
{
    setObjectName(QStringLiteral("popover"));
    setWindowTitle(QStringLiteral("Hourglide"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // As large as the content asks, but never more than the screen: refit() sets the size.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);

    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, this, &PopoverWindow::quitRequested);
}

QWidget* PopoverWindow::ensureContent()
{
    if (!m_content) {
        m_content = m_makeContent();
        m_content->setFixedWidth(popoverWidth);
        m_content->installEventFilter(this);
        layout()->addWidget(m_content);
    }
    return m_content;
}

void PopoverWindow::prepare()
{
    ensureContent();
    if (isVisible())
        return;
    // Hidden on purpose, not merely not shown yet: its views wait instead of following each tick.
    hide();
    refit();
    // Drawn in strips, so that getting fonts and glyphs ready takes little memory of its own.
    constexpr int strip = 64;
    QImage scratch(width(), strip, QImage::Format_ARGB32_Premultiplied);
    for (int top = 0; top < height(); top += strip)
        render(&scratch, QPoint(), QRegion(0, top, width(), strip));
    // The native window too, so that the first opening only maps it.
    winId();
}

void PopoverWindow::popUp(const QPoint& at)
{
    open(at, m_activationToken.take());
}

void PopoverWindow::open(const QPoint& at, const QString& token)
{
    m_at = at;
    if (!isVisible()) {
        m_sinceAsked.start();
        m_awaitingPaint = true;
        ensureContent();
        refit();
        show();
    }
    takeFocus(token);
}

void PopoverWindow::takeFocus(const QString& token)
{
    // Qt's Wayland plugin hands this token to the compositor with the activation request and then
    // clears it. Whatever is left afterwards (off Wayland, or a token that was not used) goes too: a
    // later activation must not present it, and programs started from here must not get it.
    const bool wayland = platform::hosts::usesActivationToken(
        platform::hosts::SessionFacts::ofThisProcess(QGuiApplication::platformName()));
    if (wayland && !token.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    raise();
    activateWindow();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

bool PopoverWindow::isOpenAndActive() const
{
    return isVisible() && isActiveWindow();
}

void PopoverWindow::activate(const QPoint& at)
{
    qCDebug(lcPopover) << "activate at" << at << "visible" << isVisible() << "active" << isActiveWindow();
    // The token the host sent with this click, if any: used for this opening or not at all.
    const QString token = m_activationToken.take();
    if (isOpenAndActive()) {
        hide();
        return;
    }
    if (!isVisible() && m_sinceHidden.isValid() && m_sinceHidden.elapsed() < m_sameClickMs)
        return;
    open(at, token);
}

QSize PopoverWindow::fittedSize(const QSize& wanted, const QSize& least, const QRect& screen)
{
    // Taller content scrolls inside the popover; only a screen below the content's least height
    // (where nothing can help) lets it run off.
    return QSize(wanted.width(), qMax(least.height(), qMin(wanted.height(), screen.height())));
}

void PopoverWindow::refit()
{
    const QList<ScreenArea> screens = currentScreens();
    if (screens.isEmpty())
        return;
    // The least size follows the content's, which may just have changed.
    if (QLayout* content = layout()) {
        content->invalidate();
        content->activate();
    }
    const QRect available = placementScreen(m_at, screens).available;
    setGeometry(popoverPlacement(fittedSize(sizeHint(), minimumSizeHint(), available), m_at, screens));
}

void PopoverWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT appeared();
    // The appearance action may change the content's height (panels closed, another month).
    refit();
}

void PopoverWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_sinceHidden.start();
    m_awaitingPaint = false;
    // A closed popover keeps its widgets, not the window system's side: the native window and its
    // backing store (a few MB at this size) are made again at the next opening, within its budget.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<PopoverWindow>(this)] {
            if (self && self->isHidden())
                self->destroy();
        },
        Qt::QueuedConnection);
}

bool PopoverWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Paint && m_awaitingPaint) {
        m_awaitingPaint = false;
        // The content's children paint after it within the same pass; the pass is over when the
        // event loop takes the next event.
        QMetaObject::invokeMethod(
            this,
            [self = QPointer<PopoverWindow>(this)] {
                if (!self)
                    return;
                const qint64 ms = self->m_sinceAsked.elapsed();
                qCDebug(lcPopover, "opened and painted in %lld ms", static_cast<long long>(ms));
                Q_EMIT self->painted(ms);
            },
            Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void PopoverWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        // Not closed by a click on the panel item: the next click there, however soon, opens it.
        m_sinceHidden.invalidate();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopoverWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt::Tool shares every bit of Qt::Popup, so only the window type tells them apart. A popup is
    // closed by Qt itself on a click outside it.
    if (event->type() == QEvent::ActivationChange && windowType() != Qt::Popup && isVisible() &&
        !isActiveWindow())
        hide();
}

} // namespace hourglide
