// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QTimeZone>

namespace hourglide {

// A zone under the name someone gave it: a city, a zone id, an abbreviation.
struct NamedZone {
    QString name;
    QTimeZone zone;
};

} // namespace hourglide
