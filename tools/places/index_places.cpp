// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

// Adds the k-d tree to the place table tools/make-place-table.mjs wrote, giving the uncompressed
// table that is installed and that programs map and read in place:
//   hourglide_index_places PLACES_BIN OUTPUT

#include "PlaceTable.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLACES_BIN OUTPUT\n", argv[0]);
        return 2;
    }
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(in.errorString()));
        return 1;
    }
    const std::optional<hourglide::PlaceTable> table = hourglide::PlaceTable::fromCompressed(in.readAll());
    if (!table) {
        std::fprintf(stderr, "%s: not a place table, or a damaged one\n", argv[1]);
        return 1;
    }
    QSaveFile out(QFile::decodeName(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(table->data()) != table->data().size() ||
        !out.commit()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
