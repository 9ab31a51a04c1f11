// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ScrollSection.h"

#include <QEvent>
#include <QScrollBar>

namespace hourglide::ui {

ScrollSection::ScrollSection(QWidget* content, int minimumHeight, QWidget* parent)
    : QScrollArea(parent), m_minimumHeight(minimumHeight)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    // Not a Tab stop of its own: Tab goes to the controls inside, and each one it reaches is
    // scrolled into view.
    setFocusPolicy(Qt::NoFocus);
    // Never taller than the content; shorter when the window must be.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    setWidget(content);
    // The content's height changes with its rows; the window must hear of it to grow or shrink.
    content->installEventFilter(this);
}

bool ScrollSection::isScrolling() const
{
    return verticalScrollBar()->maximum() > 0;
}

QSize ScrollSection::sizeHint() const
{
    const int frame = 2 * frameWidth();
    QSize content = widget() ? widget()->sizeHint() : QSize();
    // Room for the bar, so the rows need not squeeze when it appears.
    content.rwidth() += verticalScrollBar()->sizeHint().width();
    return content + QSize(frame, frame);
}

QSize ScrollSection::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    const int minimumWidth = widget() ? widget()->minimumSizeHint().width() : 0;
    return QSize(minimumWidth + verticalScrollBar()->sizeHint().width(),
                 qMin(m_minimumHeight, hint.height()));
}

bool ScrollSection::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

} // namespace hourglide::ui
