// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace hourglide::test {

// The path of a file in the tests' data folder, e.g. testDataPath(u"weather/paris-walk.nmea"_s).
inline QString testDataPath(const QString& relativePath)
{
    return QStringLiteral(HOURGLIDE_TEST_DATA_DIR "/") + relativePath;
}

// The bytes of a file in the tests' data folder. A missing file stops the test program at once, with
// its path, rather than failing every check after it for a reason they do not name.
inline QByteArray readTestData(const QString& relativePath)
{
    QFile file(testDataPath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test data %s: %s", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return file.readAll();
}

} // namespace hourglide::test
