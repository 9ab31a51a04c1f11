/*
 * Provides the quit command, which asks a running panel clock to end by sending it the Quit verb.
 * The registration at the end hands run to the command table; run checks the arguments before it
 * sends anything, so a mistyped call never stops the clock.
 */
#include "BuildConfig.h"
#include "Command.h"
#include "SingleInstance.h"

#include <QTextStream>

namespace hourglide::cli {

namespace {

int run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ends the running panel clock."));
    // Zero or more is an exit code to end with; a negative result means carry on.
    if (const int code = parseArguments(parser, QStringLiteral("quit"), arguments); code >= 0)
        return code;
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("quit: takes no arguments"));
    if (platform::SingleInstance::send(QString::fromLatin1(build::appId),
                                       platform::InstanceMessage::Verb::Quit))
        return exitOk;
    QTextStream(stderr) << "hourglide: no running instance (start it with 'hourglide')\n";
    return exitFailure;
}

const Registration registration{
    {QStringLiteral("quit"), QStringLiteral("End the running panel clock"), AppKind::Core, &run}};

} // namespace

} // namespace hourglide::cli
