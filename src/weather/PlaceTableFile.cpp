// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "PlaceTableFile.h"

#include "BuildConfig.h"
#include "WeatherLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace hourglide {

namespace {

// Finds the installed place table, maps it into memory and keeps it for the life of the process.
// installed() takes the test path or else the first existing file from searchPaths, and the
// constructor maps that file and has PlaceTable check it. The outcome of the first call is final,
// failure included, so a test path must be set before it.
const QString subfolder = QStringLiteral("hourglide");

QString& pathForTesting()
{
    static QString path;
    return path;
}

} // namespace

// The table reads the mapping, which ends when m_file is destroyed, so neither the table nor a
// copy of it may outlive this object.
PlaceTableFile::PlaceTableFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = m_file.errorString();
        return;
    }
    const qint64 size = m_file.size();
    // An empty file cannot be mapped, and is no table either.
    uchar* bytes = size > 0 ? m_file.map(0, size) : nullptr;
    if (!bytes) {
        m_error = size > 0 ? m_file.errorString() : QStringLiteral("the file is empty");
        return;
    }
    // Wraps the mapped bytes without copying or owning them.
    m_table = PlaceTable::fromIndexed(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size)));
    if (!m_table)
        m_error = QStringLiteral("not a place table, or a damaged one");
}

QStringList PlaceTableFile::searchPaths()
{
    QStringList paths;
    const QString dataDir = QString::fromUtf8(build::installDataDir);
    if (QDir::isAbsolutePath(dataDir)) {
        // An absolute data folder gives one path. A relative one is tried from the program's
        // folder upwards, which needs the application object: for "share" and a program in
        // /usr/bin, the second try is under /usr/share.
        paths << QDir(dataDir).filePath(subfolder + u'/' + fileName);
    } else if (QCoreApplication::instance()) {
        QDir dir(QCoreApplication::applicationDirPath());
        for (int up = 0; up <= 3; ++up) {
            paths << QDir::cleanPath(dir.filePath(dataDir + u'/' + subfolder + u'/' + fileName));
            if (!dir.cdUp())
                break;
        }
    }
    for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        paths << QDir(folder).filePath(subfolder + u'/' + fileName);
    // Keeps the first of equal paths, so the order of preference stands.
    paths.removeDuplicates();
    return paths;
}

const PlaceTable* PlaceTableFile::installed()
{
    // Kept for the whole process: the tables handed out read the mapping.
    static const PlaceTableFile* const file = []() -> const PlaceTableFile* {
        QString path = pathForTesting();
        if (path.isEmpty()) {
            const QStringList candidates = searchPaths();
            for (const QString& candidate : candidates) {
                // Existence alone decides: if this file turns out damaged, later candidates are
                // not tried.
                if (QFileInfo::exists(candidate)) {
                    path = candidate;
                    break;
                }
            }
            if (path.isEmpty()) {
                qCWarning(lcPlaces).noquote()
                    << "no place table installed (looked for" << candidates.join(QStringLiteral(", "))
                    << "): place search finds no places and locations have no place names";
                return nullptr;
            }
        }
        const auto* mapped = new PlaceTableFile(path);
        if (!mapped->table()) {
            qCWarning(lcPlaces).noquote()
                << "the place table" << path << "cannot be read:" << mapped->error()
                << "- place search finds no places and locations have no place names";
        }
        // Returned even without a table, so the failure is remembered and logged once.
        return mapped;
    }();
    return file ? file->table() : nullptr;
}

void PlaceTableFile::setInstalledPathForTesting(const QString& path)
{
    pathForTesting() = path;
}

const PlaceTable* PlaceTable::bundled()
{
    return PlaceTableFile::installed();
}

} // namespace hourglide
