// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "CityLines.h"

#include "CityListRows.h"
#include "ClockState.h"

#include <QTextStream>

namespace hourglide::cli {

// Works on its own copy and swaps one character for one, so the length stays the same.
QString singleLineField(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return text;
}

QString tabLine(const QStringList& fields)
{
    // Cleaning must come before joining: a tab inside a name would otherwise add a column.
    QStringList cleaned;
    for (const QString& field : fields)
        cleaned.append(singleLineField(field));
    return cleaned.join(u'\t');
}

QString cityRowLine(const CityRowValues& row)
{
    // A row that is not highlighted keeps an empty first field, so its line starts with a TAB and
    // the other columns stay in place.
    return tabLine({row.highlighted ? QStringLiteral("*") : QString(), statusDotName(row.dot), row.flag,
                    row.name, row.dayText, row.time24, row.time12, row.zoneID, row.offsetText});
}

void printCityList(const ClockState& state)
{
    QTextStream out(stdout);
    const QList<CityRowValues> rows = cityListRows(state);
    // This line has no TAB, so it cannot be mistaken for a row.
    if (rows.isEmpty())
        out << "No cities yet\n";
    for (const CityRowValues& row : rows)
        out << cityRowLine(row) << '\n';
}

} // namespace hourglide::cli
