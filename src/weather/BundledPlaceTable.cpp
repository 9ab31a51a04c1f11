// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTable.h"

#include <QResource>

// The table is a resource of this static library, so it is registered by name before it is read
// (outside any namespace, where the resource's own function is).
static void registerPlaceResource()
{
    Q_INIT_RESOURCE(places);
}

namespace hourglide {

const PlaceTable* PlaceTable::bundled()
{
    static const std::optional<PlaceTable> table = [] {
        registerPlaceResource();
        // The resource is stored uncompressed, with its tree, so it is read in place: nothing is
        // copied or built, and only the pages a lookup touches are read from the program file.
        const QResource resource(QStringLiteral(":/hourglide/places/places.bin"));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return std::optional<PlaceTable>();
        return fromIndexed(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                   qsizetype(resource.size())));
    }();
    return table ? &*table : nullptr;
}

} // namespace hourglide
