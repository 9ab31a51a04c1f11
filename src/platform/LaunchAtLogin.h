// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QObject>
#include <QString>

namespace hourglide::platform {

class BackgroundPortal;

// Whether Hourglide starts when the user logs in. The desktop is the only store of that: an XDG
// autostart entry, or inside a Flatpak sandbox the Background portal's grant.
// Every assignment to a published field emits its change signal, even when the value is the same.
class LaunchAtLogin final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool requiresApproval READ requiresApproval NOTIFY requiresApprovalChanged)

public:
    enum class Status : int { NotRegistered = 0, Enabled = 1, RequiresApproval = 2, NotFound = 3 };
    // Where the grant lives: the XDG autostart entry on the host; inside a Flatpak sandbox the
    // Background portal, whose grant is known only from its answers.
    enum class Store { AutostartEntry, Portal };

    // The one instance the program uses, for the store of the system it runs on; the first call
    // creates it and reads the status.
    static LaunchAtLogin& shared();

    // One for a given store (the program uses shared()). With the portal, `portalStatus` is the last
    // answer known when it starts; a sandbox started afresh knows none.
    explicit LaunchAtLogin(Store store, Status portalStatus = Status::NotRegistered,
                           QObject* parent = nullptr);
    ~LaunchAtLogin() override;

    bool isEnabled() const { return m_isEnabled; }
    bool requiresApproval() const { return m_requiresApproval; }

    // Reads the status and stores it in both flags.
    void refresh();
    // Registers (true) or unregisters (false); on failure logs one line. Re-reads the status either way.
    bool set(bool enabled);
    // Opens the desktop's startup-applications settings, where the desktop has such a tool.
    void openLoginItemsSettings();

    // The status as the desktop reports it now.
    Status status() const;

Q_SIGNALS:
    void isEnabledChanged();
    void requiresApprovalChanged();

private:
    bool registerEntry(QString& error);
    bool unregisterEntry(QString& error);
    bool requestFromPortal(bool enabled, QString& error);
    void portalAnswered(bool enabled, bool granted, const QString& error);

    bool m_isEnabled = false;
    bool m_requiresApproval = false;
    bool m_sandboxed;
    // Inside a sandbox only: what the portal last said (the sandbox cannot see the host's entry).
    Status m_portalStatus;
    BackgroundPortal* m_portal = nullptr;
};

} // namespace hourglide::platform
