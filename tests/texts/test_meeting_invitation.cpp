// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "MeetingCopyText.h"
#include "MeetingInvitation.h"
#include "TestInstants.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <libical/ical.h>

using namespace hourglide;

using hourglide::test::utc;

namespace {

// A description with everything TEXT escapes and long lines of flags, which take four bytes a
// character: folding must not split one.
QString awkwardDescription()
{
    // The first part is the copy text for the instant the invitation starts at. The 15 flags take
    // two code points each, so 15 × 8 = 120 bytes without a break, more than the 75 a line may
    // hold: at least one fold has to fall among them.
    return meetingCopyText(utc("2027-03-30T14:00:00Z")) +
           QStringLiteral("\nA; B, C \\ D\r\n🇺🇸🇬🇧🇺🇦🇭🇷🇮🇳🇺🇸🇬🇧🇺🇦🇭🇷🇮🇳🇺🇸🇬🇧🇺🇦🇭🇷🇮🇳🇺🇸🇬🇧🇺🇦🇭🇷🇮🇳 end\x1b[2J");
}

// The description as it should read back: CR LF as one line break, control characters as spaces.
QString expectedDescription()
{
    // Semicolon, comma and backslash stay as they are, since a reader undoes their escaping. Only
    // the escape byte is replaced, so its harmless tail remains and the text ends in "end [2J".
    QString text = awkwardDescription();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(0x1b), QChar(u' '));
    return text;
}

// The instants are fixed so that tests can compare exact stamps; the last one comes out as
// DTSTAMP. The uid differs from call to call, so a test that compares it must keep one Invitation
// and write the file from that.
Invitation sample()
{
    return meetingInvitation(utc("2027-03-30T14:00:00Z"), awkwardDescription(), utc("2026-12-18T21:00:00Z"));
}

// Returns the path, or a null string when opening or writing fails. The QFile is destroyed on
// return, which flushes and closes it before another process reads the path. The folder goes with
// its QTemporaryDir, so the caller must keep dir alive while the path is in use.
QString writeFile(const QTemporaryDir& dir, const Invitation& invitation)
{
    const QString path = dir.filePath(invitationFileName(invitation));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(invitationCalendar(invitation)) < 0)
        return QString();
    return path;
}

// Blocks for up to 20 seconds. A program that cannot start, hangs or crashes gives -1, so callers
// need only compare the exit code with 0.
QString run(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    // With both channels merged, an error message is part of the returned text, which callers show
    // when the exit code is not 0.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        exitCode = -1;
        return QStringLiteral("did not finish");
    }
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is mapped to -1
    // here.
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

} // namespace

// Checks the calendar bytes directly first, then through independent readers: libical in this
// process, Python's icalendar and khal as separate programs working on a file. A missing program
// fails its test rather than skipping it.
class TestMeetingInvitation final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void linesAreFoldedAndEndInCrLf()
    {
        const QByteArray file = invitationCalendar(sample());
        QVERIFY(file.endsWith("END:VCALENDAR\r\n"));
        QVERIFY(!file.contains("\n\n"));
        // Dropping the final LF keeps split from giving an empty last element, and the CR stays on
        // each piece for the check below: "A\r\nB\r\n" becomes "A\r" and "B\r".
        const QList<QByteArray> lines = file.chopped(1).split(QLatin1Char(0x0a).toLatin1());
        for (const QByteArray& line : lines) {
            QVERIFY2(line.endsWith('\r'), line.constData());
            const QByteArray content = line.chopped(1);
            // The iCalendar limit of 75 counts bytes, not characters, and leaves out the line
            // break. The space that opens a continuation line counts too.
            QVERIFY2(content.size() <= 75, content.constData());
            // Each physical line is whole UTF-8 by itself.
            QVERIFY2(QString::fromUtf8(content).toUtf8() == content, content.constData());
            // The line's own CR is already off, so one found here would be the description's CR LF
            // written out raw instead of as an escaped line break.
            QVERIFY(!content.contains('\r'));
        }
        // The line breaks on both sides make each search match a whole unfolded line. The end is
        // 30 minutes after the start.
        QVERIFY(file.contains("\r\nDTSTART:20270330T140000Z\r\n"));
        QVERIFY(file.contains("\r\nDTEND:20270330T143000Z\r\n"));
        QVERIFY(file.contains("\r\nDTSTAMP:20261218T210000Z\r\n"));
        QVERIFY(file.contains("\r\nSUMMARY:Meeting\r\n"));
    }

    // Both invitations have the same start, description and stamp, so the uid cannot be derived
    // from the content alone. The file name does come from the start, written in UTC.
    void eachInvitationHasItsOwnUid()
    {
        const Invitation a = sample();
        const Invitation b = sample();
        QVERIFY(a.uid != b.uid);
        QVERIFY(a.uid.endsWith(QStringLiteral("@app.hourglide.Hourglide")));
        QCOMPARE(invitationFileName(a), QStringLiteral("meeting-20270330T140000Z.ics"));
    }

    void libicalReadsItBack()
    {
        const Invitation invitation = sample();
        const QByteArray file = invitationCalendar(invitation);
        icalcomponent* calendar = icalparser_parse_string(file.constData());
        QVERIFY(calendar);
        // libical records a line it cannot parse as an error property in the tree and carries on,
        // so a non-null result alone does not prove the file well formed.
        QCOMPARE(icalcomponent_count_errors(calendar), 0);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        QVERIFY(event);
        // The strings libical returns belong to the component; fromUtf8 copies them while the tree
        // still exists.
        QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(event)), invitation.uid);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(event)), QStringLiteral("Meeting"));
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)), expectedDescription());
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // icaltime_as_timet reads the fields as UTC whatever their zone, so a start without its Z
        // would pass the next comparison. This check tells the two apart.
        QVERIFY(icaltime_is_utc(start));
        QCOMPARE(qint64(icaltime_as_timet(start)), invitation.start.toSecsSinceEpoch());
        QCOMPARE(qint64(icaltime_as_timet(icalcomponent_get_dtend(event))),
                 invitation.start.toSecsSinceEpoch() + 1800);
        // Frees the whole tree, event included, so it has to follow the last use of either
        // pointer.
        icalcomponent_free(calendar);
    }

    void pythonIcalendarReadsItBack()
    {
        // Debian's own Python, which has Debian's python3-icalendar, before any other on the path.
        QString python =
            QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (python.isEmpty())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        QVERIFY2(!python.isEmpty(), "python3 and python3-icalendar are needed (make deps)");
        QTemporaryDir dir;
        const Invitation invitation = sample();
        const QString path = writeFile(dir, invitation);
        QVERIFY(!path.isEmpty());
        const QString script = QStringLiteral(R"(
import icalendar, json, sys
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
events = [c for c in cal.walk('VEVENT')]
e = events[0]
print(json.dumps({'events': len(events), 'uid': str(e['UID']), 'summary': str(e['SUMMARY']),
  'description': str(e['DESCRIPTION']), 'start': e.decoded('DTSTART').isoformat(),
  'end': e.decoded('DTEND').isoformat(), 'version': str(cal['VERSION'])}))
)");
        int exitCode = 0;
        const QString output = run(python, {QStringLiteral("-c"), script, path}, exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        // Output that is not valid JSON gives an empty object, and the comparison of the event
        // count then fails with 0 against 1.
        const QJsonObject read = QJsonDocument::fromJson(output.toUtf8()).object();
        QCOMPARE(read.value(u"events").toInt(), 1);
        QCOMPARE(read.value(u"version").toString(), QStringLiteral("2.0"));
        QCOMPARE(read.value(u"uid").toString(), invitation.uid);
        QCOMPARE(read.value(u"summary").toString(), QStringLiteral("Meeting"));
        QCOMPARE(read.value(u"description").toString(), expectedDescription());
        QCOMPARE(read.value(u"start").toString(), QStringLiteral("2027-03-30T14:00:00+00:00"));
        QCOMPARE(read.value(u"end").toString(), QStringLiteral("2027-03-30T14:30:00+00:00"));
    }

    void khalImportsIt()
    {
        const QString khal = QStandardPaths::findExecutable(QStringLiteral("khal"));
        QVERIFY2(!khal.isEmpty(), "khal is needed (make deps)");
        QTemporaryDir dir;
        const Invitation invitation = sample();
        const QString path = writeFile(dir, invitation);
        QVERIFY(!path.isEmpty());
        // A calendar of its own in the test's folders.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("calendar"))));
        QFile config(dir.filePath(QStringLiteral("khal.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // This configuration is passed with -c, so the import goes to the temporary folder and
        // leaves the user's own calendars alone.
        config.write(QStringLiteral("[calendars]\n[[meetings]]\npath = %1\ntype = calendar\n[locale]\n"
                                    "local_timezone = Europe/Zagreb\ndefault_timezone = Europe/Zagreb\n")
                         .arg(dir.filePath(QStringLiteral("calendar")))
                         .toUtf8());
        // Closing flushes the buffered text; khal, a separate process, could otherwise read an
        // incomplete file.
        config.close();
        int exitCode = 0;
        // With --batch khal asks nothing. A prompt would leave it waiting for input until run
        // gives up.
        const QString output =
            run(khal,
                {QStringLiteral("-c"), config.fileName(), QStringLiteral("import"), QStringLiteral("--batch"),
                 QStringLiteral("-a"), QStringLiteral("meetings"), path},
                exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        const QStringList stored =
            QDir(dir.filePath(QStringLiteral("calendar"))).entryList({QStringLiteral("*.ics")});
        // Besides proving a single import, this makes first() on the next line valid, as it needs
        // a list that is not empty.
        QCOMPARE(stored.size(), 1);
        QFile imported(dir.filePath(QStringLiteral("calendar/") + stored.first()));
        QVERIFY(imported.open(QIODevice::ReadOnly));
        // The temporary byte array lives until the end of this statement, long enough for the
        // parser to read through the pointer.
        icalcomponent* calendar = icalparser_parse_string(imported.readAll().constData());
        QVERIFY(calendar);
        icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
        QVERIFY(event);
        QCOMPARE(QString::fromUtf8(icalcomponent_get_uid(event)), invitation.uid);
        QCOMPARE(qint64(icaltime_as_timet(icalcomponent_get_dtstart(event))),
                 invitation.start.toSecsSinceEpoch());
        QCOMPARE(QString::fromUtf8(icalcomponent_get_description(event)), expectedDescription());
        icalcomponent_free(calendar);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display. The .moc file is
// included because a class with Q_OBJECT is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestMeetingInvitation)
#include "test_meeting_invitation.moc"
