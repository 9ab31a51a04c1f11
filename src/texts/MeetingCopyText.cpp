// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingCopyText.h"

#include "TimeServices.h"
#include "WorkingHours.h"

#include <QStringList>

namespace hourglide {

namespace {

constexpr int nameWidth = 16;

// A saved name may hold line breaks, tabs or terminal escapes; each city stays one line.
QString singleLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
            c.category() == QChar::Separator_Paragraph)
            c = u' ';
    }
    return text;
}

// The name padded to the column, or cut so that at least one space parts it from the date (a name
// of the user's own list can be long), never cutting a character written as two UTF-16 units.
QString nameColumn(const QString& name)
{
    QString text = singleLine(name);
    if (text.size() >= nameWidth) {
        qsizetype cut = nameWidth - 1;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    return text.leftJustified(nameWidth, u' ');
}

} // namespace

const QList<City>& copyCities()
{
    static constexpr BuiltInCity rows[] = {
        {u"San Francisco", u"America/Los_Angeles", u"🇺🇸"},
        {u"Chicago", u"America/Chicago", u"🇺🇸"},
        {u"New York", u"America/New_York", u"🇺🇸"},
        {u"London", u"Europe/London", u"🇬🇧"},
        {u"Lviv", u"Europe/Kyiv", u"🇺🇦"},
        {u"Zagreb", u"Europe/Zagreb", u"🇭🇷"},
        {u"Bangalore", u"Asia/Kolkata", u"🇮🇳"},
    };
    static const QList<City> cities = builtInCities(rows);
    return cities;
}

QString meetingCopyText(const QList<City>& cities, const QDateTime& meeting)
{
    QStringList lines{QStringLiteral("Meeting at:")};
    for (const City& city : sortedByOffset(cities, meeting)) {
        QString line = singleLine(city.flag) + QStringLiteral("  ") + nameColumn(city.name) +
                       time::format(meeting, time::Pattern::WeekdayMonthDayTime, city.timeZone) +
                       QStringLiteral("  ") + time::abbreviation(city.timeZone, meeting).value_or(QString());
        if (isDayOff(meeting, city.timeZone, city.workingHours()))
            line += QStringLiteral("  (weekend)");
        lines.append(line);
    }
    return lines.join(u'\n');
}

QString meetingCopyText(const QDateTime& meeting)
{
    return meetingCopyText(copyCities(), meeting);
}

} // namespace hourglide
