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

// Both commands share this path and differ only in name, description and verb. The result is 0
// when the message was sent or help was printed, 2 for bad arguments and 1 when sending failed, so
// a script can tell the cases apart.
int sendToRunningInstance(const QString& command, const QString& description,
                          platform::InstanceMessage::Verb verb, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(description);
    if (const int code = parseArguments(parser, command, arguments); code >= 0)
        return code;
    // Checked before sending, so `hourglide quit now` ends with 2 and leaves the running clock
    // alone.
    if (!parser.positionalArguments().isEmpty())
        return usageError(command + QStringLiteral(": takes no arguments"));
    // Any false result is reported as no running instance.
    if (platform::SingleInstance::send(QString::fromLatin1(build::appId), verb))
        return exitOk;
    QTextStream(stderr) << "hourglide: no running instance (start it with 'hourglide')\n";
    return exitFailure;
}

} // namespace

int runOpen(const QStringList& arguments)
{
    return sendToRunningInstance(QStringLiteral("open"),
                                 QStringLiteral("Opens the popover of the running panel clock."),
                                 platform::InstanceMessage::Verb::Open, arguments);
}

int runQuit(const QStringList& arguments)
{
    return sendToRunningInstance(QStringLiteral("quit"), QStringLiteral("Ends the running panel clock."),
                                 platform::InstanceMessage::Verb::Quit, arguments);
}

} // namespace hourglide::cli
