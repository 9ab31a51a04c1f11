// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PopoverWindow.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace hourglide {

namespace {
// A click on the panel item closes the popover (outside click) and then reaches us as Activate;
// within this time it counts as the same click.
constexpr qint64 sameClickMs = 300;

Qt::WindowFlags popoverFlags()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return Qt::Popup | Qt::FramelessWindowHint;
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
}
} // namespace

PopoverWindow::PopoverWindow(ContentFactory makeContent, QWidget* parent)
    : QWidget(parent, popoverFlags()), m_makeContent(std::move(makeContent))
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

QRect PopoverWindow::placement(const QSize& size, const QPoint& at, const QRect& screen)
{
    QRect rect(QPoint(), size);
    if (at.isNull()) {
        rect.moveTopRight(screen.topRight());
    } else {
        rect.moveTop(at.y() > screen.center().y() ? at.y() - size.height() : at.y());
        rect.moveLeft(at.x() - size.width() / 2);
    }
    // Keep inside the screen; a popover taller or wider than the screen keeps its top-left corner.
    if (rect.right() > screen.right())
        rect.moveRight(screen.right());
    if (rect.bottom() > screen.bottom())
        rect.moveBottom(screen.bottom());
    if (rect.left() < screen.left())
        rect.moveLeft(screen.left());
    if (rect.top() < screen.top())
        rect.moveTop(screen.top());
    return rect;
}

void PopoverWindow::popUp(const QPoint& at)
{
    m_at = at;
    if (!m_content) {
        m_content = m_makeContent();
        m_content->setFixedWidth(popoverWidth);
        layout()->addWidget(m_content);
    }
    refit();
    show();
    raise();
    activateWindow();
}

void PopoverWindow::toggle(const QPoint& at)
{
    if (isVisible()) {
        hide();
        return;
    }
    if (m_sinceHidden.isValid() && m_sinceHidden.elapsed() < sameClickMs)
        return;
    popUp(at);
}

QSize PopoverWindow::fittedSize(const QSize& wanted, const QSize& least, const QRect& screen)
{
    // Taller content scrolls inside the popover; only a screen below the content's least height
    // (where nothing can help) lets it run off.
    return QSize(wanted.width(), qMax(least.height(), qMin(wanted.height(), screen.height())));
}

void PopoverWindow::refit()
{
    QScreen* screen = m_at.isNull() ? nullptr : QGuiApplication::screenAt(m_at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    if (QLayout* content = layout())
        content->activate();
    const QRect available = screen->availableGeometry();
    setGeometry(placement(fittedSize(sizeHint(), minimumSizeHint(), available), m_at, available));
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
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
}

void PopoverWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PopoverWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !(windowFlags() & Qt::Popup) &&
        isVisible())
        hide();
}

} // namespace hourglide
