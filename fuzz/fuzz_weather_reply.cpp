// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "OpenMeteoResponse.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A forecast reply body as a server may send it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto response = hourglide::OpenMeteoResponse::decode(body);
    // What decodes is a temperature the panel can print.
    if (response && !std::isfinite(response->current.temperature_2m))
        std::abort();
    return 0;
}
