// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QDir>
#include <QString>

// Pictures for people to look at are saved with zlib's fastest compression: a few times faster to
// write than the default, and still far smaller than raw.
inline constexpr int fastPngQuality = 80;

// Where pictures for people to look at go.
inline QString screenshotDir()
{
    QString dir = qEnvironmentVariable("HOURGLIDE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(HOURGLIDE_TEST_SCREENSHOT_DIR);
    QDir().mkpath(dir);
    return dir;
}
