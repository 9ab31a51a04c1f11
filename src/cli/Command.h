// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

// Subcommands of `hourglide`. Each lives in its own file; the table in CommandTable.cpp lists them
// all with their options and arguments, so main() can pick the application object a command needs
// before any exists, the parser and the help are built from one description, and the manual page
// and shell completions can be generated from it.
namespace hourglide::cli {

enum class AppKind {
    Core, // no display: QCoreApplication
    Gui,  // windows: QApplication
};

struct OptionSpec {
    QStringList names;   // without dashes; one letter is a short option ("h"), longer a long one
    QString valueName;   // empty for a switch, else what the value is ("INSTANT")
    QString description; // one sentence for the help
};

struct PositionalSpec {
    QString name; // as the help shows it ("LAT,LON")
    QString description;
    bool optional = false;
};

struct Command {
    QString name;
    QString summary;     // one line for `hourglide --help`
    QString description; // the paragraph at the top of `hourglide COMMAND --help`
    AppKind app;
    std::vector<OptionSpec> options; // helpOption() comes on top of these for every command
    std::vector<PositionalSpec> positionals;
    // arguments: the process's arguments with the subcommand's name removed (arguments[0] is the program).
    int (*run)(const QStringList& arguments);
};

// Every command, in the order `hourglide --help` lists them.
const std::vector<Command>& commands();
const Command* findCommand(const QString& name);

// -h, --help: every command has it.
const OptionSpec& helpOption();
// The options of `hourglide` itself, without a command.
const std::vector<OptionSpec>& programOptions();

// Exit codes.
inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Prints "hourglide: COMMAND: what" (or "hourglide: what" with no command) as one line on stderr.
void printError(const QString& command, const QString& what);
// When the settings file cannot be read, says so in one line: the list shown is then the default one.
void reportUnreadableSettings(const QString& command);
// printError, then exitUsage.
int usageError(const QString& command, const QString& what);

// Parses arguments for the named command from its table entry, checks the number of positional
// arguments and handles --help. Returns an exit code when the caller should stop (help printed: 0;
// bad arguments: 2, one line printed), or -1 to go on.
int parseArguments(QCommandLineParser& parser, const QString& command, const QStringList& arguments);

} // namespace hourglide::cli
