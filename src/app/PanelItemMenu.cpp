// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelItemMenu.h"

#include "ClockState.h"
#include "TimeServices.h"

#include <QAction>
#include <QMenu>

namespace hourglide {

namespace {
// City names come from outside: an "&" in them is text, not a keyboard mnemonic.
QString actionText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

// Compares kind and city position by position and leaves the text out: a new text keeps the shape,
// two cities swapped or one added breaks it.
bool sameShape(const QList<PanelMenuEntry>& a, const QList<PanelMenuEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].cityID != b[i].cityID)
            return false;
    }
    return true;
}
} // namespace

PanelItemMenu::PanelItemMenu(ClockState* clock, QObject* parent)
    : QObject(parent), m_clock(clock), m_menu(std::make_unique<QMenu>())
{
    m_menu->setObjectName(QStringLiteral("panelMenu"));
    // A real popup (the XEmbed tray, a ContextMenu call) is as current as the one panels draw.
    connect(m_menu.get(), &QMenu::aboutToShow, this, &PanelItemMenu::refresh);
    // Clock ticks are not connected here, so between these two signals the texts move on only when
    // a caller runs refresh().
    connect(clock, &ClockState::citiesChanged, this, &PanelItemMenu::refresh);
    refresh();
}

PanelItemMenu::~PanelItemMenu() = default;

bool PanelItemMenu::refresh()
{
    // Once the clock is gone, the last entries and their actions stay as they are.
    if (!m_clock)
        return false;
    QList<PanelMenuEntry> entries = panelMenuEntries(m_clock->cities(), m_clock->now(), time::systemZone());
    if (entries == m_entries)
        return false;
    // Compared before the move below, while m_entries still describes the actions in the menu.
    const bool keepActions = sameShape(entries, m_entries);
    m_entries = std::move(entries);
    if (!keepActions) {
        rebuild();
        return true;
    }
    // Same entries, newer texts: the actions keep their ids on the bus.
    const QList<QAction*> actions = m_menu->actions();
    // Index i pairs entry and action because rebuild() adds exactly one action per entry,
    // separators included.
    for (qsizetype i = 0; i < m_entries.size() && i < actions.size(); ++i) {
        const QString text = actionText(m_entries[i].text);
        if (actions[i]->text() != text)
            actions[i]->setText(text);
    }
    return true;
}

void PanelItemMenu::rebuild()
{
    // Deletes the old actions and with them their connections, so no index from an earlier list
    // can still fire.
    m_menu->clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        const PanelMenuEntry& entry = m_entries[i];
        if (entry.kind == PanelMenuEntry::Kind::Separator) {
            m_menu->addSeparator();
            continue;
        }
        QAction* action = m_menu->addAction(actionText(entry.text));
        const int index = int(i);
        // The index stays right across text-only refreshes, since sameShape() has found the same
        // kind and city at each position.
        connect(action, &QAction::triggered, this, [this, index] { choose(index); });
    }
}

void PanelItemMenu::choose(int index)
{
    if (index < 0 || index >= m_entries.size())
        return;
    // A copy, because a slot may lead to refresh(), which replaces m_entries while cityChosen
    // still passes the id by reference.
    const PanelMenuEntry entry = m_entries[index];
    switch (entry.kind) {
    case PanelMenuEntry::Kind::Open:
        Q_EMIT openRequested();
        break;
    case PanelMenuEntry::Kind::City:
        Q_EMIT cityChosen(entry.cityID);
        break;
    case PanelMenuEntry::Kind::Welcome:
        Q_EMIT welcomeRequested();
        break;
    case PanelMenuEntry::Kind::Quit:
        Q_EMIT quitRequested();
        break;
    case PanelMenuEntry::Kind::Separator:
        break;
    }
}

} // namespace hourglide
