// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "WindowCommand.h"
#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"

#include "Clock.h"
#include "ClockState.h"
#include "DefaultLocationWeather.h"
#include "LocationWeather.h"
#include "PopoverContent.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"

#include <QApplication>
#include <QNetworkAccessManager>

#include <memory>

namespace hourglide::cli {

int runWindow(const Arguments& arguments)
{
    // With the panel clock running, its popover is the window: a second, separate copy of the
    // list here would only compete with it.
    if (platform::SingleInstance::send(QString::fromLatin1(build::appID),
                                       platform::InstanceMessage::Verb::Open))
        return exitOk;
    platform::quitOnTerminationSignals();

    // Declared in this order so the window, which watches the models, goes first.
    QNetworkAccessManager network;
    ClockState clock(Clock::system());
    reportUnreadableSettings(arguments.command());
    const std::unique_ptr<LocationWeather> weather = createDefaultLocationWeather(&network);
    PopoverContent window(&clock, weather.get());
    window.show();
    return QApplication::exec();
}

} // namespace hourglide::cli
