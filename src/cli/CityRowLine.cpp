// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityRowLine.h"

#include <QStringList>

namespace hourglide::cli {

namespace {

// Takes the text by value, so the row's own strings stay as they are.
QString singleLineField(QString text)
{
    for (QChar& c : text) {
        // A space rather than nothing, so that words parted by a line break do not run together.
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

} // namespace

QString cityRowLine(const CityRowValues& row)
{
    // The order is the output format: scripts pick columns by position. Empty values stay in as
    // empty fields, which keeps the count at nine.
    const QStringList fields{row.highlighted ? QStringLiteral("*") : QString(),
                             statusDotName(row.dot),
                             row.flag,
                             row.name,
                             row.dayText,
                             row.time24,
                             row.time12,
                             row.zoneID,
                             row.offsetText};
    QStringList cleaned;
    for (const QString& field : fields)
        cleaned.append(singleLineField(field));
    return cleaned.join(u'\t');
}

} // namespace hourglide::cli
