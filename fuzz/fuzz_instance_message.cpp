// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "InstanceMessage.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using hourglide::platform::InstanceMessage;

// Bytes a local client writes to the running instance's socket, read as they arrive: first the first
// half, then the whole. Reading never crashes, a message is never both read and malformed, and one
// complete in the first half reads the same from the whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype half = bytes.size() / 2;

    QBuffer partial;
    partial.setData(bytes.left(half));
    partial.open(QIODevice::ReadOnly);
    bool malformed = false;
    const auto early = InstanceMessage::read(&partial, &malformed);
    if (early && malformed)
        std::abort();

    QBuffer whole(&bytes);
    whole.open(QIODevice::ReadOnly);
    const auto message = InstanceMessage::read(&whole, &malformed);
    if (message && malformed)
        std::abort();
    // A message complete in the first half reads the same from the whole.
    if (early && (!message || message->verb() != early->verb()))
        std::abort();
    if (message) {
        // What was read is a message that encodes to the bytes it came from.
        const QByteArray encoded = message->encode();
        if (!bytes.startsWith(encoded))
            std::abort();
    }
    return 0;
}
