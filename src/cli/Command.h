// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Subcommands of `hourglide`. Each lives in its own file; the table in CommandTable.cpp lists them
// all with their options and arguments, so main() can pick the application object a command needs
// before any exists, the parser and the help are built from one description, and the manual page
// and shell completions can be generated from it.
namespace hourglide::cli {

// Every option of the command line. The table gives each its names, value and description once;
// commands ask for what was given by these (Arguments::value(Option::At)), never by name.
enum class Option {
    Help,
    Version,
    Anchor,
    At,
    Coordinate,
    Days,      // a city's work days
    DaysAhead, // how far `changes` looks
    Default,
    Follow,
    Genmon,
    Ics,
    Idle,
    Json,
    LocationZone,
    Mine,
    Name,
    On,
    Places,
    Planning,
};

enum class AppKind {
    Core,    // no display, no network nor bus: QCoreApplication, in `hourglide` itself
    Connect, // the network, the location service, the panel clock or the bus: QCoreApplication, in
             // the connecting program, which `hourglide` hands the command to
    Gui,     // windows: QApplication, in the panel program, which `hourglide` hands the command to
};

struct OptionSpec {
    Option option;
    QStringList names;   // without dashes; one letter is a short option ("h"), longer a long one
    QString valueName;   // empty for a switch, else what the value is ("INSTANT")
    QString description; // one sentence for the help
};

struct PositionalSpec {
    QString name; // as the help shows it ("LAT,LON")
    QString description;
    bool optional = false;
};

class Arguments;

struct Command {
    QString name;
    QString summary;     // one line for `hourglide --help`
    QString description; // the paragraph at the top of `hourglide COMMAND --help`
    AppKind app;
    std::vector<OptionSpec> options; // helpOption() comes on top of these for every command
    std::vector<PositionalSpec> positionals;
    // Runs the command on what its table entry read from the command line. Null for AppKind::Connect
    // and AppKind::Gui: the program that runs those has its own list (runConnectCommand, and the
    // panel program's main.cpp), so `hourglide` does not link them.
    int (*run)(const Arguments& arguments);
};

// Every command, in the order `hourglide --help` lists them.
const std::vector<Command>& commands();
const Command* findCommand(const QString& name);

// Every option as the table declares it.
const OptionSpec& optionSpec(Option option);
// The option as messages name it: its long name with dashes ("--at").
QString typedName(Option option);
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

} // namespace hourglide::cli
