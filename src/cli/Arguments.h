// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Command.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class QCommandLineParser;

namespace hourglide::cli {

// What a command was given, as its table entry read it from the command line: the options by
// their Option, and the positional arguments.
class Arguments final {
public:
    // parser has parsed command's arguments without an error.
    Arguments(const Command& command, const QCommandLineParser& parser);

    // The command's name, for its messages.
    const QString& command() const { return m_command; }
    bool isSet(Option option) const;
    // The value of an option that takes one, as given last; empty when the option is not set.
    QString value(Option option) const;
    const QStringList& positionals() const { return m_positionals; }

private:
    QString m_command;
    std::vector<std::pair<Option, QString>> m_given;
    QStringList m_positionals;
};

} // namespace hourglide::cli
