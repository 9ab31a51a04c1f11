// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingInvitation.h"

#include "BuildConfig.h"
#include "TimeServices.h"

#include <QUuid>

#include <libical/ical.h>

#include <cstdlib>

namespace hourglide {

namespace {

// Makes an iCalendar file holding one half-hour event. meetingInvitation gathers the values under
// a new uid, invitationCalendar turns them into a libical component tree and then into bytes, and
// invitationFileName builds a name from the start. Writing the same Invitation again keeps its uid
// and stamp. The end is not stored: it is worked out from the start with this constant.
constexpr int meetingMinutes = 30;

// TEXT values may hold no control characters but tabs and line breaks (which the library writes
// as "\n"); any other becomes a space.
QByteArray textValue(const QString& text)
{
    QString clean = text;
    // The pair must become one line break before the loop, which would otherwise turn the leftover
    // carriage return into a second one.
    clean.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& c : clean) {
        if (c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u'\n';
        else if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t')
            c = u' ';
    }
    return clean.toUtf8();
}

icaltimetype utcTime(const QDateTime& t)
{
    // The 0 asks for a date with a time, not a bare date. Fractions of a second are dropped.
    return icaltime_from_timet_with_zone(time_t(t.toSecsSinceEpoch()), 0, icaltimezone_get_utc_timezone());
}

} // namespace

Invitation meetingInvitation(const QDateTime& start, const QString& description, const QDateTime& stamp)
{
    // A random UUID each time makes two invitations for the same start separate events to a
    // calendar program.
    const QString uid =
        QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + QLatin1String(build::appID);
    return Invitation{uid, stamp, start, QStringLiteral("Meeting"), description};
}

QByteArray invitationCalendar(const Invitation& invitation)
{
    // libical writes the lines, escapes the values and folds them; it owns what it makes until freed.
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    const QByteArray product = "-//Hourglide//Hourglide " + QByteArray(build::version) + "//EN";
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid(product.constData()));
    icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));

    icalcomponent* event = icalcomponent_new_vevent();
    // The temporary byte array lives until the end of this statement, which is enough because
    // libical copies the string.
    icalcomponent_add_property(event, icalproperty_new_uid(textValue(invitation.uid).constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(utcTime(invitation.stamp)));
    icalcomponent_add_property(event, icalproperty_new_dtstart(utcTime(invitation.start)));
    icalcomponent_add_property(
        event, icalproperty_new_dtend(utcTime(invitation.start.addSecs(meetingMinutes * 60))));
    icalcomponent_add_property(event, icalproperty_new_summary(textValue(invitation.summary).constData()));
    icalcomponent_add_property(event,
                               icalproperty_new_description(textValue(invitation.description).constData()));
    // From here the calendar owns the event along with its properties, so the single
    // icalcomponent_free below releases the whole tree; the event must not be freed separately.
    icalcomponent_add_component(calendar, event);

    // The _r form hands over a buffer that the caller must free, so the text is copied into out
    // first. A null result gives an empty array.
    char* text = icalcomponent_as_ical_string_r(calendar);
    QByteArray out(text ? text : "");
    free(text);
    icalcomponent_free(calendar);
    return out;
}

QString invitationFileName(const Invitation& invitation)
{
    // Formatting in UTC makes the name independent of the machine's zone: a start at 16:00 in
    // UTC+2 gives 140000Z.
    return QStringLiteral("meeting-") +
           time::format(invitation.start, time::Pattern::BasicUtc, QTimeZone::utc()) + QStringLiteral(".ics");
}

} // namespace hourglide
