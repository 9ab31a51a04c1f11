// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "DefaultCities.h"

namespace hourglide {

// Hands out one shared list of starter cities, converted from a constant table on the first call
// and returned by reference afterwards.
const QList<City>& defaultCities()
{
    // The zone id need not name the city itself: Krakow goes by Europe/Warsaw and Lviv by
    // Europe/Kyiv.
    static constexpr BuiltInCity rows[] = {
        {u"San Francisco", u"America/Los_Angeles", u"🇺🇸"},
        {u"Chicago", u"America/Chicago", u"🇺🇸"},
        {u"New York", u"America/New_York", u"🇺🇸"},
        {u"UTC", u"UTC", u"🌐"},
        {u"Lisbon", u"Europe/Lisbon", u"🇵🇹"},
        {u"Dublin", u"Europe/Dublin", u"🇮🇪"},
        {u"London", u"Europe/London", u"🇬🇧"},
        {u"Krakow", u"Europe/Warsaw", u"🇵🇱"},
        {u"Zagreb", u"Europe/Zagreb", u"🇭🇷"},
        {u"Stockholm", u"Europe/Stockholm", u"🇸🇪"},
        {u"Helsinki", u"Europe/Helsinki", u"🇫🇮"},
        {u"Lviv", u"Europe/Kyiv", u"🇺🇦"},
        {u"Bangalore", u"Asia/Kolkata", u"🇮🇳"},
        {u"Manila", u"Asia/Manila", u"🇵🇭"},
    };
    // Being static, the list outlives the call, so the returned reference stays valid.
    static const QList<City> cities = builtInCities(rows);
    return cities;
}

} // namespace hourglide
