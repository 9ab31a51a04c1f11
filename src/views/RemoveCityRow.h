// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QWidget>

class QLabel;

namespace hourglide {

class PlainButton;

// One city in the remove panel: flag, name, zone and a red "Remove" button.
class RemoveCityRow final : public QWidget {
    Q_OBJECT
public:
    explicit RemoveCityRow(QWidget* parent = nullptr);

    void setCity(const City& city);
    QUuid cityID() const { return m_id; }
    PlainButton* removeButton() const { return m_remove; }

Q_SIGNALS:
    void removeClicked(const QUuid& id);

private:
    QUuid m_id;
    QLabel* m_flag = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_zone = nullptr;
    PlainButton* m_remove = nullptr;
};

} // namespace hourglide
