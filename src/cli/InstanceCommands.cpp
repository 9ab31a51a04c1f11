// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "Command.h"
#include "Commands.h"
#include "SingleInstance.h"

#include <QTextStream>

// `open` and `quit`: messages to the running panel clock.
namespace hourglide::cli {

namespace {

// Checks the arguments of `open` or `quit`, then sends the matching verb to the instance
// registered under the application's id. A failed send is reported as no running instance and
// gives exitFailure.
int sendToRunningInstance(const QString& command, platform::InstanceMessage::Verb verb,
                          const QStringList& arguments)
{
    QCommandLineParser parser;
    // Zero or more is a final exit code, returned before anything is sent; a negative value lets
    // the command go on.
    if (const int code = parseArguments(parser, command, arguments); code >= 0)
        return code;
    if (platform::SingleInstance::send(QString::fromLatin1(build::appId), verb))
        return exitOk;
    printError(command, QStringLiteral("no running instance (start it with 'hourglide')"));
    return exitFailure;
}

} // namespace

int runOpen(const QStringList& arguments)
{
    return sendToRunningInstance(QStringLiteral("open"), platform::InstanceMessage::Verb::Open, arguments);
}

int runQuit(const QStringList& arguments)
{
    return sendToRunningInstance(QStringLiteral("quit"), platform::InstanceMessage::Verb::Quit, arguments);
}

} // namespace hourglide::cli
