// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Pieces of the one-line messages the commands print.
namespace hourglide::cli {

// text in single quotes, safe to echo on a terminal: line breaks, tabs and other control characters
// become escapes (\n, \t, \x1b, \u{2028}), as do a quote and a backslash, so the message stays one
// line and nothing in it reaches the terminal as a command.
QString quoted(const QString& text);

// The candidate nearest to word within two edits (insertions, deletions, substitutions, swaps of
// neighbours), for "did you mean"; none when no candidate is that close or word is one of them.
std::optional<QString> closestName(const QString& word, const QStringList& candidates);

// " (did you mean 'x'?)" for the nearest candidate, or nothing.
QString didYouMean(const QString& word, const QStringList& candidates, const QString& prefix = {});

} // namespace hourglide::cli
