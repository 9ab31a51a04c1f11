// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "City.h"
#include "TimePhrase.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace hourglide;

// A phrase typed into the planner's field, as UTF-8. Reading it never crashes; what it answers is
// an instant or a message that is one line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QList<City> cities{
        City::make(QStringLiteral("Zagreb"), QTimeZone("Europe/Zagreb"), fallbackFlag),
        City::make(QStringLiteral("Portland"), QTimeZone("America/Los_Angeles"), fallbackFlag),
        City::make(QStringLiteral("Portland"), QTimeZone("America/New_York"), fallbackFlag)};
    PhraseContext context;
    context.now = QDateTime::fromSecsSinceEpoch(1774519200, QTimeZone::utc()); // a Thursday in March 2026
    context.cities = cities;
    context.systemZone = QTimeZone("Europe/Zagreb");
    const QString phrase = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const PhraseReading reading = readTimePhrase(phrase, context);
    if (reading.instant && !reading.message.isEmpty())
        std::abort();
    for (const QChar c : reading.message) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            std::abort();
    }
    return 0;
}
