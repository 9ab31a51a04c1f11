// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QMetaType>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QDBusConnection;

namespace hourglide::platform::hosts {

// What the session says of the desktop it runs in: everything the host rules look at, and nothing
// else. The program reads it from its environment and the session bus; a test writes any desktop.
struct SessionFacts {
    // XDG_CURRENT_DESKTOP split at ':', most specific first, as spelled there ("ubuntu", "GNOME").
    QStringList desktops{};
    // WAYLAND_DISPLAY, DISPLAY and sway's SWAYSOCK are set and not empty.
    bool waylandDisplay = false;
    bool x11Display = false;
    bool swaySocket = false;
    // The user chose Qt's platform: QT_QPA_PLATFORM is set, or -platform is among the arguments.
    bool platformChosen = false;
    // Qt's platform once the application object exists ("xcb", "wayland", "offscreen"); empty before.
    QString platformName{};
    // Someone serves org.kde.StatusNotifierWatcher on the session bus, and the process name of that
    // program as the system lists it ("gnome-shell", "kded5", "panel-2-systray"); empty when unknown.
    bool watcher = false;
    QString trayProgram{};
    // The well-known names on the session bus ("org.gnome.Shell", "org.mate.Panel").
    QStringList busNames{};

    // Whether XDG_CURRENT_DESKTOP lists this desktop, in any case.
    bool namesDesktop(const QString& desktop) const;
    bool hasBusName(const QString& name) const { return busNames.contains(name); }
    // The application draws through Qt's Wayland plugin, or through its X11 one.
    bool onWayland() const { return platformName.startsWith(QLatin1String("wayland")); }
    bool onX11() const { return platformName == QLatin1String("xcb"); }

    // The facts an environment and a command line give; nothing of the bus or of Qt's platform.
    static SessionFacts fromEnvironment(const QProcessEnvironment& environment,
                                        const QStringList& arguments = {});
    // An XDG_CURRENT_DESKTOP value alone.
    static SessionFacts ofDesktop(const QString& currentDesktop);
    // This process's environment, with Qt's platform as the caller knows it (QGuiApplication).
    static SessionFacts ofThisProcess(const QString& platformName = {});
    // Adds what the session bus shows: the watcher, the program behind it and the names.
    void readBus(const QDBusConnection& bus);
};

// The bus name of the panel's StatusNotifier watcher.
inline const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

} // namespace hourglide::platform::hosts

Q_DECLARE_METATYPE(hourglide::platform::hosts::SessionFacts)
