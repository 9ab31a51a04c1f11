// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "City.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace hourglide {

class PlainButton;

// One city in the remove panel: flag, name, zone (and the city's own working hours below it), then
// "Rename…", "Working hours…", "Show in panel" and a red "Remove".
class RemoveCityRow final : public QWidget {
    Q_OBJECT
public:
    explicit RemoveCityRow(QWidget* parent = nullptr);

    // pinnedCount: how many cities the panel label shows, which decides whether this one may join.
    void setCity(const City& city, int pinnedCount);
    QUuid cityID() const { return m_id; }
    PlainButton* removeButton() const { return m_remove; }
    PlainButton* renameButton() const { return m_rename; }
    PlainButton* hoursButton() const { return m_hours; }
    QCheckBox* pinBox() const { return m_pin; }

Q_SIGNALS:
    void removeClicked(const QUuid& id);
    void renameClicked(const QUuid& id);
    void hoursClicked(const QUuid& id);
    void pinToggled(const QUuid& id, bool pinned);
    // The row's context menu was asked for, at a screen position.
    void menuRequested(const QUuid& id, const QPoint& at, bool byKeyboard);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QUuid m_id;
    QLabel* m_flag = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_zone = nullptr;
    QLabel* m_ownHours = nullptr;
    PlainButton* m_rename = nullptr;
    PlainButton* m_hours = nullptr;
    QCheckBox* m_pin = nullptr;
    PlainButton* m_remove = nullptr;
};

} // namespace hourglide
