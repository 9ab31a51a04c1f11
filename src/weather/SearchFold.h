// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QString>
#include <QStringView>

namespace hourglide {

// The form place names are searched in, the same the place table's keys were made with: accents
// and other marks dropped after canonical decomposition ("São" is "sao", "İ" is "i"), lower case,
// "ß" as "ss" and a few letters without a decomposition spelt out ("ł" as "l", "ø" as "o"),
// apostrophes dropped, any other character that is neither letter nor digit a blank, blanks
// collapsed and trimmed. "St. John's" is "st johns".
QString foldForSearch(QStringView text);

} // namespace hourglide
