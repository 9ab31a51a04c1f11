// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PanelApp.h"

#include "BuildConfig.h"
#include "Clock.h"
#include "Command.h"
#include "CommandOptions.h"
#include "PanelPlatform.h"
#include "SingleInstance.h"
#include "Symbols.h"
#include "TerminationSignals.h"
#include "WorldClockApp.h"

#include <QApplication>
#include <QIcon>
#include <QTextStream>

namespace hourglide {

namespace {
QStringList argumentList(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}
} // namespace

void nameDesktopApplication()
{
    // The X11 class is the application name; the Wayland app id is the desktop file name.
    QCoreApplication::setApplicationName(QString::fromLatin1(build::appID));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(build::appID));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Hourglide"));
    // Every window without an icon of its own shows this one: the installed icon, so that it matches
    // the desktop entry, else the mark drawn here (a build tree, a broken install).
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(build::appID), ui::brandIcon()));
}

int runPanelApp(int& argc, char** argv)
{
    const QByteArray platform =
        panelPlatform(QProcessEnvironment::systemEnvironment(), argumentList(argc, argv));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // Only for this process: what it starts (a browser, the settings) chooses for itself.
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    nameDesktopApplication();
    QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    // The panel item keeps the program alive; closing the onboarding window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    platform::SingleInstance instance(QString::fromLatin1(build::appID));
    switch (instance.becomePrimaryOrSend(platform::InstanceMessage::Verb::Open)) {
    case platform::SingleInstance::Role::Delivered:
        return cli::exitOk;
    case platform::SingleInstance::Role::Failed:
        QTextStream(stderr) << "hourglide: another instance holds the lock but does not answer, "
                               "or the runtime folder cannot be used\n";
        return cli::exitFailure;
    case platform::SingleInstance::Role::Primary:
        break;
    }

    // A logout's SIGTERM ends the event loop, so the panel item and the socket are taken down cleanly.
    platform::quitOnTerminationSignals();
    WorldClockApp scene(Clock::system());
    QObject::connect(&instance, &platform::SingleInstance::received, &scene, &WorldClockApp::handle);
    scene.launch();
    return QApplication::exec();
}

} // namespace hourglide
