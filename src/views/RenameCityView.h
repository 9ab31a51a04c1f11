// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace hourglide {

class ClockState;
class PlainButton;

// The inline editor for a city's name: the name in a field, "Cancel" and "Rename". Return renames,
// Escape cancels. A refused name (empty, too long, with control characters) stays in the field
// with a line saying why, and the city keeps its name. It closes by itself when the city leaves
// the list.
class RenameCityView final : public QWidget {
    Q_OBJECT
public:
    RenameCityView(ClockState* clock, const QUuid& cityID, QWidget* parent = nullptr);

    QUuid cityID() const { return m_cityID; }
    QLineEdit* nameField() const { return m_field; }
    QLabel* message() const { return m_message; }

    // Renames and finishes, or says why the name is refused and stays.
    void apply();
    void cancel();

Q_SIGNALS:
    // Renamed, cancelled, or the city has gone.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followModel();

    QPointer<ClockState> m_clock;
    QUuid m_cityID;
    QLabel* m_city = nullptr;
    QLineEdit* m_field = nullptr;
    QLabel* m_message = nullptr;
    PlainButton* m_cancel = nullptr;
    PlainButton* m_rename = nullptr;
    bool m_finished = false;
};

} // namespace hourglide
