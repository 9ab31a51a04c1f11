// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "Arguments.h"

#include <QCommandLineParser>

#include <algorithm>

namespace hourglide::cli {

// Copies what the accessors need out of the parser, so this object can outlive it. m_given holds
// only the options that were set, in the order of the command's table.
Arguments::Arguments(const Command& command, const QCommandLineParser& parser)
    : m_command(command.name), m_positionals(parser.positionalArguments())
{
    for (const OptionSpec& option : command.options) {
        const QString& name = option.names.constFirst();
        // An option without a value is stored with an empty string; its presence in m_given is
        // what counts.
        if (parser.isSet(name))
            m_given.emplace_back(option.option, option.valueName.isEmpty() ? QString() : parser.value(name));
    }
}

bool Arguments::isSet(Option option) const
{
    return std::any_of(m_given.begin(), m_given.end(),
                       [option](const auto& given) { return given.first == option; });
}

QString Arguments::value(Option option) const
{
    const auto found = std::find_if(m_given.begin(), m_given.end(),
                                    [option](const auto& given) { return given.first == option; });
    // Empty also for a set option that takes no value, so use isSet to test for presence.
    return found == m_given.end() ? QString() : found->second;
}

} // namespace hourglide::cli
