// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "Command.h"

#include <QString>

#include <vector>

// Completion scripts for bash, zsh and fish, written from the command table that the parser and
// --help are built from, so a new command or option completes as soon as it exists.
namespace hourglide::completions {

QString bashScript(const std::vector<cli::Command>& commands,
                   const std::vector<cli::OptionSpec>& programOptions);
QString zshScript(const std::vector<cli::Command>& commands,
                  const std::vector<cli::OptionSpec>& programOptions);
QString fishScript(const std::vector<cli::Command>& commands,
                   const std::vector<cli::OptionSpec>& programOptions);

} // namespace hourglide::completions
