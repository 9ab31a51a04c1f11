// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Command.h"
#include "CommandLine.h"
#include "MessageText.h"

#include <QCommandLineParser>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace hourglide::cli;

namespace {

// Whether text can be printed as part of one line on a terminal.
bool isOneSafeLine(const QString& text)
{
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            return false;
    }
    return true;
}

} // namespace

// An argument list for one of the commands: the first byte picks the command, the rest are the
// arguments, separated by NUL bytes, as the program receives them. Parsing never crashes, and a
// message about bad arguments is one line with nothing a terminal would act on.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<Command>& table = commands();
    const Command& command = table.at(data[0] % table.size());
    QStringList arguments{QStringLiteral("hourglide")};
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    for (const QByteArray& argument : rest.split('\0'))
        arguments.append(QString::fromLocal8Bit(argument));

    QCommandLineParser parser;
    const ParseResult result = parseCommandLine(parser, command, arguments);
    if (result.kind == ParseResult::Kind::Error && !isOneSafeLine(result.error))
        std::abort();
    if (result.kind == ParseResult::Kind::Run) {
        // Every positional the command receives was on the command line.
        for (const QString& positional : parser.positionalArguments()) {
            if (!arguments.contains(positional))
                std::abort();
        }
    }
    for (const QString& argument : arguments) {
        if (!isOneSafeLine(quoted(argument)))
            std::abort();
    }
    QStringList names;
    for (const Command& known : table)
        names.append(known.name);
    if (const auto near = closestName(arguments.value(1), names); near && !names.contains(*near))
        std::abort();
    return 0;
}
