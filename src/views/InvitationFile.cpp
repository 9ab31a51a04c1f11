// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "InvitationFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace hourglide {

// Puts an invitation into a subfolder of the cache as an .ics file and hands back its path; each
// failure on the way returns an empty string.
QString saveInvitation(const Invitation& invitation)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/invitations");
    // With no cache location the folder would begin at the file system's root, so that case is
    // refused.
    if (folder.startsWith(QStringLiteral("/invitations")) || !QDir().mkpath(folder))
        return QString();
    QDir dir(folder);
    const QDateTime dayAgo = QDateTime::currentDateTimeUtc().addDays(-1);
    for (const QFileInfo& old : dir.entryInfoList({QStringLiteral("meeting-*.ics")}, QDir::Files)) {
        if (old.lastModified() < dayAgo)
            dir.remove(old.fileName());
    }
    const QString path = dir.filePath(invitationFileName(invitation));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(invitationCalendar(invitation));
    // commit() also fails after a failed write, and a previous file of that name then stays whole.
    if (!file.commit())
        return QString();
    return path;
}

} // namespace hourglide
