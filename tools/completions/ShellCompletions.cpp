// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "ShellCompletions.h"

#include <QStringList>

namespace hourglide::completions {

using cli::Command;
using cli::OptionSpec;

namespace {

const QString header = QStringLiteral("# Generated from hourglide's command table; do not edit.\n");

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Every option of a command as typed, --help included.
std::vector<OptionSpec> optionsOf(const Command& command)
{
    std::vector<OptionSpec> options = command.options;
    options.push_back(cli::helpOption());
    return options;
}

QStringList typedNames(const std::vector<OptionSpec>& options, bool withValueOnly = false)
{
    QStringList names;
    for (const OptionSpec& option : options) {
        if (withValueOnly && option.valueName.isEmpty())
            continue;
        for (const QString& name : option.names)
            names.append(dashed(name));
    }
    return names;
}

// Inside single quotes, a quote is closed, escaped and reopened: it's → 'it'\''s'.
QString posixQuoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) + QLatin1Char('\'');
}

// zsh's _arguments and _describe give ':', '[', ']' and '\' a meaning in descriptions.
QString zshEscaped(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char(':'), QLatin1String("\\:"));
    text.replace(QLatin1Char('['), QLatin1String("\\["));
    text.replace(QLatin1Char(']'), QLatin1String("\\]"));
    return text;
}

// fish reads \ and ' as escapes inside single quotes.
QString fishQuoted(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

QString bashScript(const std::vector<Command>& commands, const std::vector<OptionSpec>& programOptions)
{
    QStringList names;
    for (const Command& command : commands)
        names.append(command.name);
    QString out = header;
    out += QStringLiteral("# bash completion for hourglide\n\n"
                          "_hourglide()\n{\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                          "    local command=\"\" i\n"
                          "    for ((i = 1; i < COMP_CWORD; i++)); do\n"
                          "        case ${COMP_WORDS[i]} in\n"
                          "        -*) ;;\n"
                          "        *) command=${COMP_WORDS[i]}; break ;;\n"
                          "        esac\n"
                          "    done\n"
                          "    local words\n"
                          "    case $command in\n");
    out += QStringLiteral("    \"\")\n        words=%1 ;;\n")
               .arg(posixQuoted((names + typedNames(programOptions)).join(QLatin1Char(' '))));
    for (const Command& command : commands) {
        const std::vector<OptionSpec> options = optionsOf(command);
        out += QStringLiteral("    %1)\n").arg(command.name);
        const QStringList valued = typedNames(options, true);
        // A value is typed by hand: offer nothing rather than file names.
        if (!valued.isEmpty())
            out += QStringLiteral("        case $prev in %1) return ;; esac\n")
                       .arg(valued.join(QLatin1Char('|')));
        out += QStringLiteral("        words=%1 ;;\n")
                   .arg(posixQuoted(typedNames(options).join(QLatin1Char(' '))));
    }
    out += QStringLiteral("    *) return ;;\n"
                          "    esac\n"
                          "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
                          "}\n\n"
                          "complete -F _hourglide hourglide\n");
    return out;
}

QString zshScript(const std::vector<Command>& commands, const std::vector<OptionSpec>& programOptions)
{
    QString out = QStringLiteral("#compdef hourglide\n") + header + QLatin1Char('\n');
    out += QStringLiteral("_hourglide() {\n"
                          "    if (( CURRENT == 2 )); then\n"
                          "        local -a commands options\n"
                          "        commands=(\n");
    for (const Command& command : commands)
        out += QStringLiteral("            %1\n")
                   .arg(posixQuoted(command.name + QLatin1Char(':') + zshEscaped(command.summary)));
    out += QStringLiteral("        )\n        options=(\n");
    for (const OptionSpec& option : programOptions) {
        for (const QString& name : option.names)
            out += QStringLiteral("            %1\n")
                       .arg(posixQuoted(dashed(name) + QLatin1Char(':') + zshEscaped(option.description)));
    }
    out += QStringLiteral("        )\n"
                          "        if [[ $PREFIX == -* ]]; then\n"
                          "            _describe -t options 'hourglide option' options\n"
                          "        else\n"
                          "            _describe -t commands 'hourglide command' commands\n"
                          "        fi\n"
                          "        return\n"
                          "    fi\n"
                          "    local command=${words[2]}\n"
                          "    shift words\n"
                          "    (( CURRENT-- ))\n"
                          "    case $command in\n");
    for (const Command& command : commands) {
        out += QStringLiteral("    %1)\n        _arguments -s \\\n").arg(command.name);
        for (const OptionSpec& option : optionsOf(command)) {
            QStringList typed;
            for (const QString& name : option.names)
                typed.append(dashed(name));
            QString argumentText = QLatin1Char('[') + zshEscaped(option.description) + QLatin1Char(']');
            if (!option.valueName.isEmpty())
                argumentText += QLatin1Char(':') + zshEscaped(option.valueName) + QStringLiteral(": ");
            if (typed.size() == 1) {
                out += QStringLiteral("            %1 \\\n").arg(posixQuoted(typed.first() + argumentText));
            } else {
                // (-h --help){-h,--help}[…]: either name, once.
                out +=
                    QStringLiteral("            %1{%2}%3 \\\n")
                        .arg(posixQuoted(QLatin1Char('(') + typed.join(QLatin1Char(' ')) + QLatin1Char(')')),
                             typed.join(QLatin1Char(',')), posixQuoted(argumentText));
            }
        }
        for (const cli::PositionalSpec& positional : command.positionals) {
            const QString colons = positional.optional ? QStringLiteral("::") : QStringLiteral(":");
            out += QStringLiteral("            %1 \\\n")
                       .arg(posixQuoted(colons + zshEscaped(positional.name) + QStringLiteral(": ")));
        }
        out += QStringLiteral("            ;;\n");
    }
    out += QStringLiteral("    esac\n}\n\n_hourglide \"$@\"\n");
    return out;
}

QString fishScript(const std::vector<Command>& commands, const std::vector<OptionSpec>& programOptions)
{
    QStringList names;
    for (const Command& command : commands)
        names.append(command.name);
    QString out = header;
    out += QStringLiteral("# fish completion for hourglide\n\n"
                          "# Every value is typed by hand: never offer file names.\n"
                          "complete -c hourglide -f\n\n");
    const QString noCommand = QStringLiteral("-n %1").arg(
        fishQuoted(QStringLiteral("not __fish_seen_subcommand_from ") + names.join(QLatin1Char(' '))));
    auto optionLine = [](const QString& condition, const OptionSpec& option) {
        QString line = QStringLiteral("complete -c hourglide ") + condition;
        for (const QString& name : option.names)
            line += (name.size() == 1 ? QStringLiteral(" -s ") : QStringLiteral(" -l ")) + name;
        if (!option.valueName.isEmpty())
            line += QStringLiteral(" -x"); // a value, typed by hand
        return line + QStringLiteral(" -d ") + fishQuoted(option.description) + QLatin1Char('\n');
    };
    for (const Command& command : commands) {
        out += QStringLiteral("complete -c hourglide %1 -a %2 -d %3\n")
                   .arg(noCommand, command.name, fishQuoted(command.summary));
    }
    for (const OptionSpec& option : programOptions)
        out += optionLine(noCommand, option);
    for (const Command& command : commands) {
        out += QLatin1Char('\n');
        const QString condition = QStringLiteral("-n %1").arg(
            fishQuoted(QStringLiteral("__fish_seen_subcommand_from ") + command.name));
        for (const OptionSpec& option : optionsOf(command))
            out += optionLine(condition, option);
    }
    return out;
}

} // namespace hourglide::completions
