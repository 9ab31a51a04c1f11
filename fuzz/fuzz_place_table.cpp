// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// A place table file as it is installed and as programs map it (PlaceTableFile), with its tree and
// districts: whatever loads must answer every lookup from inside its own bytes. The bytes are not
// copied, so a read past them is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto table = hourglide::PlaceTable::fromIndexed(bytes);
    if (!table)
        return 0;
    for (int i = 0; i < table->size(); ++i) {
        if (table->name(i).isNull() || table->countryName(i).isNull() || table->countryCode(i).isNull() ||
            table->timeZoneID(i).isNull() || (table->divisionName(i) && table->divisionName(i)->isNull()))
            std::abort();
        const auto city = table->cityOf(i);
        if (city &&
            (!table->isDistrict(i) || *city < 0 || *city >= table->size() || table->isDistrict(*city)))
            std::abort();
    }
    for (int key = 0; key < table->keyCount(); ++key) {
        if (table->keyPlace(key) >= table->size())
            std::abort();
    }
    const auto range = table->keysStartingWith("a");
    if (range.begin < 0 || range.begin > range.end || range.end > table->keyCount())
        std::abort();
    const auto nearest = table->nearest(10.0, 20.0);
    if (nearest && (nearest->index < 0 || nearest->index >= table->size()))
        std::abort();
    if (table->size() > 0 && !nearest)
        std::abort();
    return 0;
}
