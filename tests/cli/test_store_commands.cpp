// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "BuildConfig.h"
#include "Preferences.h"
#include "SettingsFile.h"
#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace hourglide;

namespace {

struct Result {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the program while this process's event loop goes on, so it can answer the program too.
// A program that has not ended after a few seconds hangs: it is killed and reported as such.
Result runHourglide(const QStringList& arguments)
{
    QProcess process;
    QSignalSpy finished(&process, &QProcess::finished);
    process.start(QStringLiteral(HOURGLIDE_BINARY), arguments);
    Result result;
    result.finished = finished.wait(10000);
    if (!result.finished) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void removeSettingsFile()
{
    const QString file = prefs::filePath();
    if (QFileInfo(file).isDir())
        QDir(file).removeRecursively();
    else
        QFile::remove(file);
}

} // namespace

// Runs in Europe/Zagreb with its own preferences and runtime folder.
class TestStoreCommands final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        removeSettingsFile();
        QVERIFY(QDir().mkpath(QFileInfo(prefs::filePath()).absolutePath()));
    }
    void cleanup() { removeSettingsFile(); }

    // Opening any of the first four for reading blocks or never ends, and a save over the last would
    // drop what is not a setting; every command must carry on with the default list, say why in one
    // line, and leave the thing where it is as it is.
    void somethingElseInPlaceOfTheSettingsFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("arguments");
        const QStringList kinds{"fifo", "link to a fifo", "link to an endless device", "folder",
                                "not settings"};
        const QList<QStringList> commands{
            {"cities", "--at", "2026-03-06T13:05:00Z"},
            {"meeting", "--at", "2026-03-06T13:05:00Z"},
            {"overlap", "--at", "2026-03-06T13:05:00Z"},
        };
        for (const QString& kind : kinds) {
            for (const QStringList& arguments : commands)
                QTest::addRow("%s, %s", qPrintable(kind), qPrintable(arguments.first())) << kind << arguments;
        }
    }
    void somethingElseInPlaceOfTheSettingsFile()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, arguments);
        const QString file = prefs::filePath();
        const QString fifo = file + QStringLiteral(".fifo");
        QFile::remove(fifo);
        if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else if (kind == u"link to a fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
            QVERIFY(QFile::link(fifo, file));
        } else if (kind == u"link to an endless device") {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            garbage.write("savedCities_v1=[]\nthese are my notes\n");
        }
        const QFileInfo before(file);
        const QString reason = kind == u"not settings" ? QStringLiteral("not a settings file")
                                                       : QStringLiteral("not a regular file");

        const Result result = runHourglide(arguments);
        QVERIFY2(result.finished, "the command hangs");
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!result.out.isEmpty());
        QCOMPARE(result.err,
                 QStringLiteral("hourglide: %1: cannot read the settings file '%2': %3; using the "
                                "default cities\n")
                     .arg(arguments.first(), file, reason));
        if (arguments.first() == u"cities")
            QCOMPARE(result.out.count(u'\n'), 14); // the default list

        const QFileInfo after(file);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
        if (kind == u"not settings") {
            QFile garbage(file);
            QVERIFY(garbage.open(QIODevice::ReadOnly));
            QCOMPARE(garbage.readAll(), QByteArray("savedCities_v1=[]\nthese are my notes\n"));
        }
        QFile::remove(fifo);
    }

    void readableSettingsSayNothing()
    {
        const Result result = runHourglide({"cities", "--at", "2026-03-06T13:05:00Z"});
        QVERIFY(result.finished);
        QCOMPARE(result.err, QString());
        QCOMPARE(result.exitCode, 0);
    }

    // One list has one writer: with the panel clock running, `window` opens its popover and ends
    // instead of showing a second copy of the list.
    void windowOpensTheRunningInstance()
    {
        platform::SingleInstance instance(QString::fromLatin1(build::appID));
        QCOMPARE(instance.becomePrimaryOrSend(platform::InstanceMessage::Verb::Open),
                 platform::SingleInstance::Role::Primary);
        QSignalSpy received(&instance, &platform::SingleInstance::received);

        const Result result = runHourglide({"window"});
        QVERIFY2(result.finished, "window started a second instance");
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QString());
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.first().first().value<platform::InstanceMessage::Verb>(),
                 platform::InstanceMessage::Verb::Open);
    }
};

QTEST_GUILESS_MAIN(TestStoreCommands)
#include "test_store_commands.moc"
