// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityActionsMenu.h"

#include "CityActionTexts.h"
#include "ClockState.h"

#include <QAction>
#include <algorithm>

namespace hourglide {

namespace {

// A city's name comes from outside: an "&" in a menu text is a mnemonic otherwise.
QString menuText(const QString& text)
{
    // Works on a copy: "A&B" becomes "A&&B", which the menu draws as "A&B" again.
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

} // namespace

// Without a model or a matching city the constructor returns early and leaves the menu without
// entries; popUp relies on that to open nothing. The actions keep only the city's id, since the
// iterator into the model's list is good just for the constructor.
CityActionsMenu::CityActionsMenu(ClockState* clock, const QUuid& cityID, QWidget* parent)
    : QMenu(parent), m_clock(clock), m_cityID(cityID)
{
    setObjectName(QStringLiteral("cityActionsMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Menus hide their actions' tool tips by default, and the reason set on an entry below would
    // not appear.
    setToolTipsVisible(true);
    if (!m_clock)
        return;
    const QList<City>& cities = m_clock->cities();
    const auto city =
        std::find_if(cities.cbegin(), cities.cend(), [&cityID](const City& c) { return c.id == cityID; });
    if (city == cities.cend())
        return;
    setAccessibleName(QStringLiteral("Actions for %1").arg(city->name));

    for (const CityAction& entry : cityActions(*city, m_clock->pinnedCount())) {
        if (entry.kind == CityAction::Kind::Remove)
            addSeparator();
        QAction* action = addAction(menuText(entry.text));
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        // Setting the initial check emits toggled but not triggered, which is why the handlers
        // below listen to triggered: building the menu changes nothing in the model.
        action->setChecked(entry.checked);
        if (!entry.reason.isEmpty()) {
            action->setToolTip(entry.reason);
            action->setStatusTip(entry.reason);
        }
        // The model is changed once the menu has closed, so the row that opened it may go away.
        const auto later = [this](auto change) {
            if (!m_clock)
                return;
            // Queued on the model, so the call is dropped if the model is destroyed first. It
            // captures copies of the pointer and the id instead of the menu, which may already be
            // deleted when it runs.
            QMetaObject::invokeMethod(
                m_clock.data(),
                [clock = m_clock, id = m_cityID, change] {
                    if (clock)
                        change(*clock, id);
                },
                Qt::QueuedConnection);
        };
        switch (entry.kind) {
        case CityAction::Kind::Rename:
            // Emitted at once rather than queued, because asking for an editor leaves the model as
            // it is.
            connect(action, &QAction::triggered, this,
                    [this] { Q_EMIT editRequested(m_cityID, CityEdit::Rename); });
            action->setObjectName(QStringLiteral("renameAction"));
            break;
        case CityAction::Kind::WorkingHours:
            connect(action, &QAction::triggered, this,
                    [this] { Q_EMIT editRequested(m_cityID, CityEdit::WorkingHours); });
            action->setObjectName(QStringLiteral("workingHoursAction"));
            break;
        case CityAction::Kind::ShowInPanel:
            // The action has already flipped when triggered arrives, so checked is the wanted
            // state: clicking an unchecked entry passes true to setPinned.
            connect(action, &QAction::triggered, this, [later](bool checked) {
                later([checked](ClockState& model, const QUuid& id) { model.setPinned(id, checked); });
            });
            action->setObjectName(QStringLiteral("showInPanelAction"));
            break;
        case CityAction::Kind::Remove:
            connect(action, &QAction::triggered, this,
                    [later] { later([](ClockState& model, const QUuid& id) { model.removeCity(id); }); });
            action->setObjectName(QStringLiteral("removeAction"));
            break;
        }
    }
}

CityActionsMenu* CityActionsMenu::popUp(ClockState* clock, const QUuid& cityID, const QPoint& at,
                                        bool byKeyboard, QWidget* parent)
{
    auto* menu = new CityActionsMenu(clock, cityID, parent);
    if (menu->isEmpty()) {
        // Deletion on close needs a close, and this menu was never shown.
        menu->deleteLater();
        return nullptr;
    }
    // popup returns without waiting for a choice, unlike exec, so the caller can still connect to
    // editRequested on the returned menu. That pointer dangles once the menu has closed.
    menu->popup(at);
    // Opened from the keyboard, the arrow keys start at the first entry.
    if (byKeyboard && !menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
    return menu;
}

} // namespace hourglide
