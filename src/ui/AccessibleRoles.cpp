// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AccessibleRoles.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QWidget>

namespace hourglide::ui {

namespace {

constexpr char roleProperty[] = "hourglideAccessibleRole";
constexpr char menuProperty[] = "hourglideAccessibleMenu";

class RoledWidget final : public QAccessibleWidget {
public:
    RoledWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role)
    {
        if (qobject_cast<QAbstractButton*>(widget))
            addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text t) const override
    {
        // A button without a name of its own is read by its label, as Qt's own buttons are.
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty() && button())
            text = button()->text();
        return text;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (hasMenu() && widget()->isEnabled())
            names.prepend(showMenuAction());
        if (button() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && button() && widget()->isEnabled()) {
            button()->click();
            return;
        }
        if (name == showMenuAction() && hasMenu() && widget()->isEnabled()) {
            // As the Menu key asks for it: at the widget, not at the mouse.
            const QPoint at = widget()->rect().center();
            QContextMenuEvent event(QContextMenuEvent::Keyboard, at, widget()->mapToGlobal(at));
            QCoreApplication::sendEvent(widget(), &event);
            return;
        }
        QAccessibleWidget::doAction(name);
    }

private:
    bool hasMenu() const { return widget()->property(menuProperty).toBool(); }
    QAbstractButton* button() const { return qobject_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* roledWidgetFactory(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(roleProperty);
    if (!role.isValid())
        return nullptr;
    return new RoledWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleMenu(QWidget* widget)
{
    widget->setProperty(menuProperty, true);
}

void setAccessibleRole(QWidget* widget, QAccessible::Role role)
{
    static const bool installed = [] {
        QAccessible::installFactory(roledWidgetFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(roleProperty, int(role));
    // Setting a text announces it, which makes and keeps an interface of the old kind: drop it so
    // that the next one asked for carries the role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made && made->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace hourglide::ui
