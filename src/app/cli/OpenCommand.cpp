/*
 * Handles `open` by sending an Open message to the running panel clock and turning the outcome
 * into an exit code. Help and bad arguments end the run before anything is sent. The function is
 * local to the file, and the registration object pairs it with its name, summary and application
 * kind.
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
    parser.setApplicationDescription(QStringLiteral("Opens the popover of the running panel clock."));
    if (const int code = parseArguments(parser, QStringLiteral("open"), arguments); code >= 0)
        return code;
    if (!parser.positionalArguments().isEmpty())
        return usageError(QStringLiteral("open: takes no arguments"));
    if (platform::SingleInstance::send(QString::fromLatin1(build::appId),
                                       platform::InstanceMessage::Verb::Open))
        return exitOk;
    QTextStream(stderr) << "hourglide: no running instance (start it with 'hourglide')\n";
    return exitFailure;
}

const Registration registration{
    {QStringLiteral("open"), QStringLiteral("Open the running panel clock's popover"), AppKind::Core, &run}};

} // namespace

} // namespace hourglide::cli
