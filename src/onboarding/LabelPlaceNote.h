// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace hourglide {

namespace platform {
class LabelPlace;
}

// One line that says where the label is on this desktop, with "Show in the top bar" beside it where
// GNOME Shell's tray extension is installed but off, and what went wrong when turning it on failed.
// It follows the place as it changes; without one it shows nothing.
class LabelPlaceNote final : public QWidget {
    Q_OBJECT
public:
    // Page: always the line, as the first-run page has it. StandIn: only while the desktop's tray
    // would come with an extension that is not running, in the window that stands in for the panel.
    enum class Where { Page, StandIn };

    static inline const QString turnOnText = QStringLiteral("Show in the top bar");

    // The place is held through a QPointer.
    explicit LabelPlaceNote(platform::LabelPlace* place, Where where, QWidget* parent = nullptr);

    QLabel* hintLabel() const { return m_hint; }
    QPushButton* turnOnButton() const { return m_turnOn; }
    QLabel* errorLabel() const { return m_error; }

private:
    void refresh();

    QPointer<platform::LabelPlace> m_place;
    Where m_where;
    QLabel* m_hint = nullptr;
    QPushButton* m_turnOn = nullptr;
    QLabel* m_error = nullptr;
};

} // namespace hourglide
