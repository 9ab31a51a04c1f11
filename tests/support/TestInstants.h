// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDateTime>
#include <QString>

namespace hourglide::test {

// An instant from ISO 8601 text with Z or an offset, read by Qt itself rather than by the code
// under test.
inline QDateTime utc(const char* iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

} // namespace hourglide::test
