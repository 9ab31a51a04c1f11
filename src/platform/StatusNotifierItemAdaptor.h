// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "StatusNotifierTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>

namespace hourglide::platform {

// Answers a host's D-Bus property reads from the StatusNotifierItem at the moment of each read,
// and passes the host's method calls on as that item's signals, except Scroll, which is accepted
// and dropped. Changes travel the other way, through the signals declared here. Since automatic
// relaying is off, a host that caches a property learns of a new value only when the matching
// signal is emitted on the adaptor, so the item has to hold the new value before that.
class StatusNotifierItem;

// The org.kde.StatusNotifierItem face of a StatusNotifierItem, with the Ayatana label extension.
// It holds no state of its own: properties read the item, methods become the item's signals.
class StatusNotifierItemAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ iconThemePath)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(hourglide::platform::SniIconPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(hourglide::platform::SniIconPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(hourglide::platform::SniIconPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(hourglide::platform::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)

public:
    // The item becomes the QObject parent and deletes the adaptor with itself, so the adaptor must
    // be created with new.
    explicit StatusNotifierItemAdaptor(StatusNotifierItem* item);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const;
    QString status() const;
    int windowId() const { return 0; }
    QString emptyText() const { return {}; }
    QString iconName() const;
    QString iconThemePath() const;
    SniIconPixmapList iconPixmap() const;
    SniIconPixmapList noPixmaps() const { return {}; }
    SniToolTip toolTip() const;
    // False tells hosts that the item can be activated and is more than a menu.
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const;
    QString label() const;
    QString labelGuide() const;
    uint orderingIndex() const { return 0; }

public Q_SLOTS:
    // Slot names are the D-Bus method names, so renaming one breaks the hosts' calls.
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);
    void ProvideXdgActivationToken(const QString& token);
    // The Ayatana hosts' middle click.
    void XAyatanaSecondaryActivate(uint timestamp);

Q_SIGNALS:
    // A signal without arguments leaves the host to read the property again; NewStatus and
    // XAyatanaNewLabel carry the new values.
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* m_item;
};

} // namespace hourglide::platform
