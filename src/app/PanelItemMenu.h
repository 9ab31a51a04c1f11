// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "PanelItemTexts.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>

#include <memory>

class QMenu;

namespace hourglide {

class ClockState;

// The panel item's menu as a QMenu: what panels draw through dbusmenu, what the XEmbed tray pops up,
// and what a ContextMenu call shows. Its entries follow panelMenuEntries for the clock's cities.
class PanelItemMenu final : public QObject {
    Q_OBJECT
public:
    // The clock is held through a QPointer; without it the menu lists no cities.
    explicit PanelItemMenu(ClockState* clock, QObject* parent = nullptr);
    ~PanelItemMenu() override;

    QMenu* menu() const { return m_menu.get(); }
    const QList<PanelMenuEntry>& entries() const { return m_entries; }

    // Brings the entries to the clock's current instant and cities; true when any entry changed.
    bool refresh();

Q_SIGNALS:
    void openRequested();
    void cityChosen(const QUuid& cityID);
    void welcomeRequested();
    void quitRequested();

private:
    void rebuild();
    void choose(int index);

    QPointer<ClockState> m_clock;
    std::unique_ptr<QMenu> m_menu;
    QList<PanelMenuEntry> m_entries;
};

} // namespace hourglide
