// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QStringView>

namespace hourglide::time {

// Whether the text is exactly the name of a zone or link of the time-zone database
// ("Europe/Zagreb", "Europe/Kiev", "Etc/GMT+3"). Qt alone also takes any text shaped like a POSIX
// TZ rule ("Mars", "ABC-3") as a zone, and its own list leaves out the database's links, so the
// names come from both: Qt's list and the database's source listing. The text is only compared
// with those names; it never becomes part of a path.
bool isDatabaseZoneName(QStringView identifier);

} // namespace hourglide::time
