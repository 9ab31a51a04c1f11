// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <vector>

// Subcommands of `hourglide`. Each lives in its own file; the table in CommandTable.cpp lists them
// all, so main() can pick the application object a command needs before any exists.
namespace hourglide::cli {

enum class AppKind {
    Core, // no display: QCoreApplication
    Gui,  // windows: QApplication
};

struct Command {
    QString name;
    QString summary;
    AppKind app;
    // arguments: the process's arguments with the subcommand's name removed (arguments[0] is the program).
    int (*run)(const QStringList& arguments);
};

// Every command, in the order `hourglide --help` lists them.
const std::vector<Command>& commands();
const Command* findCommand(const QString& name);

// Exit codes.
inline constexpr int exitOk = 0;
inline constexpr int exitFailure = 1;
inline constexpr int exitUsage = 2;

// Prints one line to stderr and returns exitUsage.
int usageError(const QString& line);

// Parses arguments for a subcommand; handles --help. Returns an exit code when the caller should stop
// (help printed: 0; bad arguments: 2), or -1 to go on.
int parseArguments(QCommandLineParser& parser, const QString& command, const QStringList& arguments);

} // namespace hourglide::cli
