// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"
#include "BuildConfig.h"
#include "Command.h"
#include "ConnectCommands.h"
#include "SingleInstance.h"

#include <QTextStream>

// `open` and `quit`: messages to the running panel clock.
namespace hourglide::cli {

namespace {

int sendToRunningInstance(const Arguments& arguments, platform::InstanceMessage::Verb verb)
{
    if (platform::SingleInstance::send(QString::fromLatin1(build::appID), verb))
        return exitOk;
    printError(arguments.command(), QStringLiteral("no running instance (start it with 'hourglide')"));
    return exitFailure;
}

} // namespace

int runOpen(const Arguments& arguments)
{
    return sendToRunningInstance(arguments, platform::InstanceMessage::Verb::Open);
}

int runQuit(const Arguments& arguments)
{
    return sendToRunningInstance(arguments, platform::InstanceMessage::Verb::Quit);
}

} // namespace hourglide::cli
