// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingSlider.h"

#include <QKeyEvent>

namespace hourglide {

// Claims the plain navigation keys at the ShortcutOverride stage, so that Qt sends them to the
// focused slider as ordinary key presses instead of firing a shortcut.
MeetingSlider::MeetingSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {}

bool MeetingSlider::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // The keypad flag alone still counts as unmodified, since macOS sets it on arrow keys;
            // Ctrl+Left falls through to QSlider.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                event->accept();
                return true;
            }
            break;
        default:
            break;
        }
    }
    return QSlider::event(event);
}

} // namespace hourglide
