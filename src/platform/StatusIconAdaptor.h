// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDBusAbstractAdaptor>
#include <QString>

namespace hourglide::platform {

class StatusIcon;

// The org.x.StatusIcon face of a StatusIcon (xapp's status icons, drawn by Cinnamon's and MATE's
// status applets). It holds no state of its own: properties read the icon, clicks go to it.
class StatusIconAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.x.StatusIcon")
    Q_PROPERTY(QString Name READ name)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(QString TooltipText READ tooltipText)
    Q_PROPERTY(QString Label READ label)
    Q_PROPERTY(bool Visible READ visible)
    Q_PROPERTY(int IconSize READ iconSize WRITE setIconSize)
    Q_PROPERTY(bool PrimaryMenuIsOpen READ primaryMenuIsOpen)
    Q_PROPERTY(bool SecondaryMenuIsOpen READ secondaryMenuIsOpen)
    Q_PROPERTY(QString Metadata READ metadata)

public:
    explicit StatusIconAdaptor(StatusIcon* icon);

    QString name() const;
    QString iconName() const;
    QString tooltipText() const;
    QString label() const;
    bool visible() const { return true; }
    int iconSize() const;
    void setIconSize(int size);
    bool primaryMenuIsOpen() const { return false; }
    bool secondaryMenuIsOpen() const;
    QString metadata() const { return {}; }

public Q_SLOTS:
    void ButtonPress(int x, int y, uint button, uint time, int panelPosition);
    void ButtonRelease(int x, int y, uint button, uint time, int panelPosition);
    void Scroll(int delta, int orientation, uint time);

private:
    StatusIcon* m_icon;
};

} // namespace hourglide::platform
