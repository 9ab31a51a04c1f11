// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "SavedCityStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A stored list as any process or editor may have left it. What decodes must encode and decode again
// to the same list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray document(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto cities = hourglide::SavedCityStore::decode(document);
    if (!cities)
        return 0;
    const auto again = hourglide::SavedCityStore::decode(hourglide::SavedCityStore::encode(*cities));
    if (!again || *again != *cities)
        std::abort();
    return 0;
}
