// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

namespace hourglide::platform {

// What a second `hourglide` (or `hourglide open` / `quit`) says to the running one, and the answer.
// Both sides frame it the same way: a QDataStream with a fixed version holding a magic number and
// the verb as text, so a stray or foreign connection is told apart from a real request.
class InstanceMessage final {
public:
    enum class Verb {
        Open,        // open the popover
        Quit,        // end the running instance
        Location,    // read the location set by hand again: the command line changed it
        Acknowledge, // the answer: the request was carried out
    };

    explicit InstanceMessage(Verb verb) : m_verb(verb) {}
    Verb verb() const { return m_verb; }

    QByteArray encode() const;
    // Reads one whole message from device if it has arrived; nullopt while incomplete. Sets
    // *malformed (when given) if the bytes cannot be a message, and then consumes nothing.
    static std::optional<InstanceMessage> read(QIODevice* device, bool* malformed = nullptr);

    static QString verbName(Verb verb);

private:
    Verb m_verb;
};

} // namespace hourglide::platform
