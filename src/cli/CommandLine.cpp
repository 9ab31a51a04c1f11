// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CommandLine.h"

#include "MessageText.h"

#include <QCommandLineOption>
#include <QRegularExpression>

#include <algorithm>

namespace hourglide::cli {

namespace {

// Turns a command's table entry and the typed words into a ParseResult, and leaves the option
// values in the caller's parser. parseCommandLine declares the options, has
// negativeNumbersAsPositionals reorder the words, runs the parser and then counts the positional
// arguments itself. The reordering and the error texts consult the same Command as the
// declarations, so they agree on which options exist and which take a value.
const QString endOfOptions = QStringLiteral("--");

bool isNegativeNumber(const QString& argument)
{
    // Tests just the start: "-33.87,151.21" and "-.5" match, "-h", "-" and "--5" do not. What
    // follows the first digit is not checked, so "-3x" counts as a number too.
    static const QRegularExpression shape(QStringLiteral("^-\\.?[0-9]"));
    return shape.match(argument).hasMatch();
}

const OptionSpec* findOption(const Command& command, const QString& name)
{
    // Help is not in command.options, so it needs its own test.
    if (helpOption().names.contains(name))
        return &helpOption();
    const auto found =
        std::find_if(command.options.begin(), command.options.end(),
                     [&name](const OptionSpec& option) { return option.names.contains(name); });
    return found == command.options.end() ? nullptr : &*found;
}

// Whether argument is an option that takes its value from the next argument ("--at", not "--at=X").
bool takesNextArgument(const Command& command, const QString& argument)
{
    QString name;
    if (argument.startsWith(endOfOptions))
        name = argument.mid(2);
    else if (argument.size() == 2)
        name = argument.mid(1);
    else
        return false; // "--name=value", or a cluster of one-letter options
    if (name.contains(u'='))
        return false;
    // An unknown option counts as taking no value; the word after it is then sorted on its own and
    // the parser reports the unknown name.
    const OptionSpec* option = findOption(command, name);
    return option && !option->valueName.isEmpty();
}

// Qt's texts read "Missing value after '--at'."; ours start in lower case and have no full stop.
QString lineFromQtError(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text.at(0).toLower();
    // Qt echoes only names it knows, but keep the message one line whatever it says.
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

QString unknownOptionError(const Command& command, const QString& name)
{
    const QString typed = (name.size() == 1 ? QStringLiteral("-") : endOfOptions) + name;
    // A copy, so that help can be added and suggested as well.
    std::vector<OptionSpec> options = command.options;
    options.push_back(helpOption());
    QStringList longNames;
    for (const OptionSpec& option : options) {
        for (const QString& known : option.names) {
            if (known.size() > 1)
                longNames.append(known);
        }
    }
    return QStringLiteral("unknown option %1").arg(quoted(typed)) + didYouMean(name, longNames, endOfOptions);
}

} // namespace

QStringList dashedNames(const OptionSpec& option)
{
    QStringList names;
    for (const QString& name : option.names)
        names.append((name.size() == 1 ? QStringLiteral("-") : endOfOptions) + name);
    return names;
}

QStringList negativeNumbersAsPositionals(const Command& command, const QStringList& arguments)
{
    // The program name stays in front, because the parser skips the first word.
    QStringList options = arguments.mid(0, 1);
    QStringList positionals;
    bool moved = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == endOfOptions) {
            positionals += arguments.mid(i + 1);
            break;
        }
        // Must come before the test for a leading dash, which a negative number would also pass.
        if (isNegativeNumber(argument)) {
            positionals.append(argument);
            moved = true;
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            options.append(argument);
            // The value moves along with its option and is not sorted itself, so "--coordinate
            // -33.87,151.21" stays a pair.
            if (takesNextArgument(command, argument) && i + 1 < arguments.size())
                options.append(arguments.at(++i));
        } else {
            positionals.append(argument);
        }
    }
    // Without a negative number among the positionals the words go to the parser exactly as typed.
    if (!moved)
        return arguments;
    // {"hourglide", "x", "-5", "--at", "T"} becomes {"hourglide", "--at", "T", "--", "x", "-5"}:
    // both groups keep their own order, and "--" stops the parser from reading "-5" as an option.
    return options + QStringList{endOfOptions} + positionals;
}

ParseResult parseCommandLine(QCommandLineParser& parser, const Command& command, const QStringList& arguments)
{
    parser.setApplicationDescription(command.description);
    for (const OptionSpec& option : command.options)
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    parser.addOption(QCommandLineOption(helpOption().names, helpOption().description));
    for (const PositionalSpec& positional : command.positionals) {
        parser.addPositionalArgument(positional.name, positional.description,
                                     positional.optional ? QStringLiteral("[%1]").arg(positional.name)
                                                         : positional.name);
    }

    // parse() reports failure by its return value, where process() would print and end the
    // program.
    if (!parser.parse(negativeNumbersAsPositionals(command, arguments))) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty())
            return {ParseResult::Kind::Error, unknownOptionError(command, unknown.constFirst())};
        return {ParseResult::Kind::Error, lineFromQtError(parser.errorText())};
    }
    // Checked before the counts, so "--help" works without the required arguments, but after the
    // parse, so an unknown option still wins over help.
    if (parser.isSet(helpOption().names.constFirst()))
        return {ParseResult::Kind::Help, {}};

    const QStringList given = parser.positionalArguments();
    const auto required =
        std::count_if(command.positionals.begin(), command.positionals.end(),
                      [](const PositionalSpec& positional) { return !positional.optional; });
    // The index names the first missing argument only while required positionals stand before
    // optional ones in the table.
    if (given.size() < required)
        return {ParseResult::Kind::Error,
                QStringLiteral("missing argument %1").arg(command.positionals.at(given.size()).name)};
    // With one positional declared, the words noon, in, Tokyo typed without quotes give three, and
    // the message names "in", the first one too many.
    if (given.size() > qsizetype(command.positionals.size()))
        return {ParseResult::Kind::Error,
                QStringLiteral("unexpected argument %1").arg(quoted(given.at(command.positionals.size())))};
    return {};
}

} // namespace hourglide::cli
