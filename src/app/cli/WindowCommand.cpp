// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "Command.h"
#include "CommandOptions.h"
#include "Commands.h"

#include "Clock.h"
#include "ClockState.h"
#include "LocationWeather.h"
#include "OfflineReverseGeocoder.h"
#include "PopoverContent.h"
#include "PositioningLocationManager.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QNetworkAccessManager>

#include <memory>

namespace hourglide::cli {

namespace {

const QString command = QStringLiteral("window");

} // namespace

int runWindow(const QStringList& arguments)
{
    QCommandLineParser parser;
    if (const int stop = parseArguments(parser, command, arguments); stop >= 0)
        return stop;
    // With the panel clock running, its popover is the window: a second, separate copy of the
    // list here would only compete with it.
    if (platform::SingleInstance::send(QString::fromLatin1(build::appId),
                                       platform::InstanceMessage::Verb::Open))
        return exitOk;
    quitOnTerminationSignals();

    // Declared in this order so the window, which watches the models, goes first.
    QNetworkAccessManager network;
    ClockState clock(Clock::system());
    reportUnreadableSettings(command);
    LocationWeather weather(PositioningLocationManager::createDefault(),
                            std::make_unique<OfflineReverseGeocoder>(), &network);
    PopoverContent window(&clock, &weather);
    window.show();
    return QApplication::exec();
}

} // namespace hourglide::cli
