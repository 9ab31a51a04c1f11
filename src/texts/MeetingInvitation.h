// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The calendar file "Add to calendar" opens and `hourglide meeting --ics` prints: one event in
// iCalendar (RFC 5545).
namespace hourglide {

struct Invitation {
    QString uid;         // unique for each file made ("…@app.hourglide.Hourglide")
    QDateTime stamp;     // when the file was made
    QDateTime start;     // the meeting's start; it lasts 30 minutes
    QString summary;     // "Meeting"
    QString description; // the "Copy times for my cities" text
};

// An invitation for a 30-minute "Meeting" at start, described by description, made at stamp with
// a fresh uid.
Invitation meetingInvitation(const QDateTime& start, const QString& description, const QDateTime& stamp);

// The file, as libical writes it: lines ending in CR LF, folded at 75 octets without splitting a
// character, TEXT values escaped, times in UTC.
QByteArray invitationCalendar(const Invitation& invitation);

// A file name for it, such as "meeting-20270330T140000Z.ics".
QString invitationFileName(const Invitation& invitation);

} // namespace hourglide
