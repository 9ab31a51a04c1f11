// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include "PlaceTable.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <optional>

namespace hourglide {

// A place table file (PlaceTable's indexed form) mapped read-only: the table reads the file's pages
// where they are, so nothing is copied and only what a lookup touches is read from disk.
class PlaceTableFile final {
public:
    static inline const QString fileName = QStringLiteral("places.bin");

    // Maps the file; table() is null when it cannot be read or is not a sound table, and error()
    // then says why.
    explicit PlaceTableFile(const QString& path);
    PlaceTableFile(const PlaceTableFile&) = delete;
    PlaceTableFile& operator=(const PlaceTableFile&) = delete;

    const PlaceTable* table() const { return m_table ? &*m_table : nullptr; }
    QString error() const { return m_error; }

    // Where the installed table is looked for, in order: the data folder beside the program's own
    // (DATADIR/hourglide under the program's folder or one of the three above it, so both an
    // installed program and one in the build tree find theirs), then hourglide/ in each of the
    // desktop's data folders ($XDG_DATA_HOME, $XDG_DATA_DIRS).
    static QStringList searchPaths();

    // The first of searchPaths that exists, mapped on first use for the rest of the process; null
    // when there is none or it cannot be read, which one line in the log ("hourglide.places") says.
    static const PlaceTable* installed();
    // Makes installed() map this file instead. Only test programs call this, before its first use.
    static void setInstalledPathForTesting(const QString& path);

private:
    QFile m_file;
    std::optional<PlaceTable> m_table;
    QString m_error;
};

} // namespace hourglide
