// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Linked into every test: the test runs in the zone its CMake entry names (HOURGLIDE_TEST_TZ), also
// when it is started by hand or from an IDE with another TZ, not only under ctest.

#include <QCoreApplication>

#include <ctime>

namespace {

void useTheTestZone()
{
    qputenv("TZ", HOURGLIDE_TEST_TZ);
    tzset();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(useTheTestZone)
